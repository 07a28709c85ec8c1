/*
 * Simulates playback without making a sound. Voices sit in a map, and how long each has played is
 * worked out from game time when someone asks, not counted every frame. Finished voices leave
 * lazily: a state query erases the one it asks about, while a new voice or a listing sweeps the
 * whole map.
 */
#include "platform/audio/null_backend.hpp"

#include <algorithm>

#include "platform/core/time.hpp"

namespace pf {

namespace {
double Now() {
    return Time::time();
}
}  // namespace

bool NullAudioBackend::Finished(const Voice& v) const {
    if (v.loop) return false;
    // The clock restarts at zero after an engine reset; never count backwards.
    double since = v.paused ? 0.0 : std::max(0.0, Now() - v.startedAt);
    // A 3 s clip that played 2 s, was paused and resumed 1 s ago compares 2 + 1 with 3.
    return Time::IsDue(v.playedBefore + since, v.length);
}

void NullAudioBackend::DropFinished() {
    for (auto it = voices_.begin(); it != voices_.end();)
        it = Finished(it->second) ? voices_.erase(it) : std::next(it);
}

VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // A loop plays until stopped: its length does not matter, so a lazily made clip stays unmade.
    if (!loop && clip.length() <= 0) return 0;
    DropFinished();  // keeps a long `sim` run from piling up spent one-shots
    Voice v;
    v.id = NewVoiceId();
    v.clipId = clip.id();
    v.clipName = clip.name();
    v.length = loop ? 0 : clip.length();
    v.loop = loop;
    v.volume = volume;
    v.startedAt = Now();
    voices_[v.id] = v;
    return v.id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    // Repeats must do nothing: a second pause would add the same stretch to playedBefore again,
    // and a second resume would move startedAt and lose the seconds since the first.
    if (it == voices_.end() || it->second.paused == paused || Finished(it->second)) return;
    Voice& v = it->second;
    if (paused)
        v.playedBefore += std::max(0.0, Now() - v.startedAt);
    else
        v.startedAt = Now();
    v.paused = paused;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

VoiceState NullAudioBackend::State(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return VoiceState::Stopped;
    if (Finished(it->second)) {
        voices_.erase(it);
        return VoiceState::Stopped;
    }
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudioBackend::ReleaseClip(uint64_t clipId) {
    for (auto it = voices_.begin(); it != voices_.end();)
        it = it->second.clipId == clipId ? voices_.erase(it) : std::next(it);
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::voices() {
    DropFinished();
    std::vector<Voice> out;
    for (auto& [id, v] : voices_) out.push_back(v);
    // The hash map has no useful order, so start order comes from sorting by id.
    std::sort(out.begin(), out.end(), [](const Voice& a, const Voice& b) { return a.id < b.id; });
    return out;
}

}  // namespace pf
