/*
 * Two small per-frame behaviours: one polls the network state, the other turns by elapsed time.
 */
#include "ads/side_panels.hpp"

#include "platform/adsdk/local_networks.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"

void OfflineNotice::Update() {
    pf::SceneObject* p = panel.get();
    if (!p) return;
    const bool offline = !pf::adsdk::LocalNetworks::Get().online();
    // SetActive is called only when the state changes.
    if (p->activeSelf() != offline) p->SetActive(offline);
}

void TurningWheel::Update() {
    // Scaled by frame time: 30 degrees per second over 0.1 s gives 3 degrees.
    transform().Rotate({0, 0, -degreesPerSecond * pf::Time::deltaTime()});
}
