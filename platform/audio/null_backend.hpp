#pragma once
// Silence that keeps time: a voice lasts its clip's length in game time unless it loops, so
// `sim`, tests and machines without a sound device see the same isPlaying as real playback.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.hpp"

namespace pf {

class NullAudioBackend final : public AudioBackend {
  public:
    struct Voice {
        VoiceId id = 0;
        uint64_t clipId = 0;
        std::string clipName;
        double length = 0;
        bool loop = false;
        bool paused = false;
        float volume = 1;
        double startedAt = 0;     // game time of the last start or resume
        double playedBefore = 0;  // seconds played before the last pause
    };

    std::string_view name() const override { return "null"; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    VoiceState State(VoiceId voice) override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    void ReleaseClip(uint64_t clipId) override;

    // What would be heard now (finished voices dropped), in start order; for tests.
    std::vector<Voice> voices();
    float masterVolume() const { return master_; }

  private:
    bool Finished(const Voice& v) const;
    void DropFinished();

    std::unordered_map<VoiceId, Voice> voices_;
    float master_ = 1;
};

}  // namespace pf
