#pragma once
// `SoundBase`: the bank of sound clips every subsystem plays its effects from, as one-shots
// through the audio source on the bank's own object. One per run; it survives scene loads.
#include <memory>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

class SoundBase : public pf::Component {
  public:
    static pf::Ref<SoundBase> Instance;

    std::shared_ptr<pf::AudioClip> click;
    std::vector<std::shared_ptr<pf::AudioClip>> swish;  // 0 opens a popup, 1 closes it
    std::shared_ptr<pf::AudioClip> hit, gameOver, alert, coins;
    std::shared_ptr<pf::AudioClip> winSound, aplauds, OutOfMoves;
    std::vector<std::shared_ptr<pf::AudioClip>> combo;
    std::shared_ptr<pf::AudioClip> bug, bugDissapier, pops, boiling, kreakWheel, spark, scoringStar,
        scoring, Boom, black_hole;

    // Plays through the bank's audio source; nothing for a missing clip.
    void PlayOneShot(const std::shared_ptr<pf::AudioClip>& clip);

    void Awake() override;
};
