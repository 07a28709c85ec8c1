#pragma once
// `SoundBase`: the bank of sound clips every subsystem plays its effects from, as one-shots
// through the audio source on the bank's own object. One per run; it survives scene loads.
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
    // Plays the bank's clip of that name (a piece's sound, named by the piece table); nothing
    // for "" or a name the bank lacks.
    void PlayNamed(std::string_view name);
    // Plays `swish` entry `i` (0 opens a popup, 1 closes it) when the bank has it.
    void PlaySwish(size_t i);
    // One-shots asked of any bank this run, by clip name (also at volume 0: the player
    // switched the sound off, the game still plays its effects).
    static const std::map<std::string, int>& played();

    void Awake() override;
};
