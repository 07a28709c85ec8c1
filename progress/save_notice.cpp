/*
 * Polls the store's failure flag on each update and keeps the notice object's active state equal
 * to it. nextRetry_ holds the retry's due time, with 0 meaning that none is pending.
 */
#include "progress/save_notice.hpp"

#include "platform/core/time.hpp"
#include "platform/prefs/prefs.hpp"

bool SaveNotice::shown() const {
    pf::SceneObject* n = notice.get();
    return n && n->activeSelf();
}

void SaveNotice::Update() {
    bool failing = pf::Prefs::saveFailing();
    if (!failing) {
        nextRetry_ = 0;
    } else if (nextRetry_ == 0) {
        // The first failing update only sets the timer, so the first Flush comes retryEvery
        // seconds later.
        nextRetry_ = pf::Time::time() + retryEvery;
    } else if (pf::Time::IsDue(pf::Time::time(), nextRetry_)) {
        pf::Prefs::Flush();
        failing = pf::Prefs::saveFailing();
        nextRetry_ = failing ? pf::Time::time() + retryEvery : 0;
    }
    if (pf::SceneObject* n = notice.get())
        if (n->activeSelf() != failing) n->SetActive(failing);
}
