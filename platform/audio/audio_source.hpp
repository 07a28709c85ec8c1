#pragma once
// Plays sounds from its scene object: its own clip (Play/Stop/Pause, optionally looping, e.g.
// music) and any number of overlapping one-shots (effects). Volume and mute apply at once to
// everything it is playing. Disabling or destroying the source stops its sounds.
#include <memory>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/core/component.hpp"

namespace pf {

class AudioSource : public Component {
  public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Takes effect at the next Play.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    // Play the clip when the source first runs (its Start) and whenever it is enabled again.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

    // Starts the clip from the beginning (stopping it if it plays) and resumes paused one-shots.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Holds everything this source plays; UnPause or Play carries on.
    void Pause();
    void UnPause();
    bool isPaused() const { return paused_; }
    // Whether anything from this source is sounding now (paused sounds are not).
    bool isPlaying() const;
    // Plays `clip` once over whatever else plays, at volume * volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Voice {
        VoiceId id;
        float scale;
    };
    float Effective(float scale) const;
    void ApplyVolume();
    void Prune() const;
    bool CanPlay() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool paused_ = false;
    bool started_ = false;
    VoiceId main_ = 0;
    // Spent one-shots are dropped lazily, also from const queries.
    mutable std::vector<Voice> shots_;
};

}  // namespace pf
