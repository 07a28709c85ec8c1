/*
 * Plays sounds for one scene object by holding voice ids from the shared backend: main_ for its
 * own clip and shots_ for the one-shots. Volume and mute changes are pushed to those voices at
 * once, and finished one-shots are pruned when another is played or isPlaying is asked. Start and
 * OnEnable can begin the clip; OnDisable and OnDestroy stop everything.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"

namespace pf {

void AudioSource::Awake() {}

float AudioSource::Effective(float scale) const {
    // Volume 0.5 with scale 3 gives 1.5, clamped to 1. Mute leaves volume_ alone, so unmuting
    // brings the old level back.
    return mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f);
}

void AudioSource::ApplyVolume() {
    AudioBackend& b = Audio::backend();
    if (main_) b.SetVolume(main_, Effective(1));
    for (const Voice& v : shots_) b.SetVolume(v.id, Effective(v.scale));
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::Prune() const {
    AudioBackend& b = Audio::backend();
    // Only stopped voices go; paused ones stay so that UnPause can reach them.
    shots_.erase(
        std::remove_if(shots_.begin(), shots_.end(),
                       [&b](const Voice& v) { return b.State(v.id) == VoiceState::Stopped; }),
        shots_.end());
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log("audio", "source on '" + name() + "' is disabled; not playing");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    AudioBackend& b = Audio::backend();
    if (main_) b.Stop(main_);
    main_ = 0;
    // main_ is already 0, so this resumes just the one-shots, and it clears paused_ before the new
    // voice starts.
    if (paused_) UnPause();
    if (clip_) main_ = b.Play(*clip_, Effective(1), loop_);
}

void AudioSource::Stop() {
    AudioBackend& b = Audio::backend();
    if (main_) b.Stop(main_);
    main_ = 0;
    for (const Voice& v : shots_) b.Stop(v.id);
    shots_.clear();
    // Otherwise the next one-shot would start held.
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioBackend& b = Audio::backend();
    if (main_) b.SetPaused(main_, true);
    for (const Voice& v : shots_) b.SetPaused(v.id, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& b = Audio::backend();
    if (main_) b.SetPaused(main_, false);
    for (const Voice& v : shots_) b.SetPaused(v.id, false);
}

bool AudioSource::isPlaying() const {
    AudioBackend& b = Audio::backend();
    if (main_ && b.State(main_) == VoiceState::Playing) return true;
    Prune();
    for (const Voice& v : shots_)
        if (b.State(v.id) == VoiceState::Playing) return true;
    return false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    Prune();
    // Negative scales become 0. There is no upper limit here, since Effective clamps the product:
    // volume 0.25 with scale 2 plays at 0.5.
    float scale = std::max(0.0f, volumeScale);
    VoiceId id = Audio::backend().Play(*clip, Effective(scale), false);
    if (!id) return;
    // On a paused source the new sound is held too, and starts with the others at UnPause.
    if (paused_) Audio::backend().SetPaused(id, true);
    shots_.push_back({id, scale});
}

void AudioSource::Start() {
    // From now on OnEnable may play the clip; before this, the first play is left to Start.
    started_ = true;
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnEnable() {
    // The first enable comes before Start, when the clip is usually not set yet.
    if (started_ && playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace pf
