#include "platform/audio/sdl_mixer_backend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.hpp"

namespace pf {

namespace {
constexpr int kRate = 44100;
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& why) {
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            return nullptr;
        }
        b->ownsSubsystem_ = true;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        if (b->ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        b->ownsSubsystem_ = false;
        return nullptr;
    }
    int channels = 0;
    Mix_QuerySpec(&b->freq_, &b->format_, &channels);
    b->outChannels_ = channels;
    if (const char* d = SDL_GetCurrentAudioDriver()) b->driver_ = d;
    b->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)));
    return b;
}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(clip.id());
    if (it != chunks_.end()) return it->second.chunk;
    const ClipData& d = clip.data();
    if (d.samples.empty()) return nullptr;
    if (d.sampleRate <= 0) {
        Log("audio", "clip '" + clip.name() + "' has no sample rate; not played");
        return nullptr;
    }
    // Converted through a stream a block at a time, so the only large buffer is the result
    // itself: a whole-clip conversion needs room for several times the clip at once (the music
    // is megabytes), and in a page the heap never gives memory back.
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, d.sampleRate, format_,
                                                 static_cast<Uint8>(outChannels_), freq_);
    if (!stream) {
        Log("audio", "clip '" + clip.name() + "' cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    const size_t outFrameBytes = static_cast<size_t>(deviceFrameBytes());
    const double ratio = static_cast<double>(freq_) / d.sampleRate;
    Cached c;
    c.bytes.reserve(static_cast<size_t>(static_cast<double>(d.samples.size()) * ratio + 4096) *
                    outFrameBytes);
    auto drain = [&] {
        while (const int avail = SDL_AudioStreamAvailable(stream)) {
            const size_t at = c.bytes.size();
            c.bytes.resize(at + static_cast<size_t>(avail));
            const int got = SDL_AudioStreamGet(stream, c.bytes.data() + at, avail);
            c.bytes.resize(at + static_cast<size_t>(std::max(got, 0)));
            if (got <= 0) break;
        }
    };
    // The last sample goes in on its own: SDL 2.26 flushes the resampler's tail only when its
    // small staging buffer holds something, and a block that large skips it.
    constexpr size_t kBlock = 16384;  // samples
    const size_t total = d.samples.size();
    bool ok = true;
    for (size_t at = 0; ok && at < total;) {
        const size_t n = at + 1 == total ? 1 : std::min(kBlock, total - 1 - at);
        ok = SDL_AudioStreamPut(stream, d.samples.data() + at,
                                static_cast<int>(n * sizeof(int16_t))) == 0;
        drain();
        at += n;
    }
    ok = ok && SDL_AudioStreamFlush(stream) == 0;
    if (ok) drain();
    SDL_FreeAudioStream(stream);
    if (!ok) {
        Log("audio", "clip '" + clip.name() + "' cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    const size_t outBytes = c.bytes.size();
    if (outBytes == 0) return nullptr;
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(outBytes));
    if (!c.chunk) {
        Log("audio", "clip '" + clip.name() + "' cannot be loaded: " + Mix_GetError());
        return nullptr;
    }
    // Moving the vector keeps its heap buffer, so the chunk's pointer stays good.
    return chunks_.emplace(clip.id(), std::move(c)).first->second.chunk;
}

int SdlMixerBackend::deviceFrameBytes() const {
    return SDL_AUDIO_BITSIZE(format_) / 8 * outChannels_;
}

int SdlMixerBackend::FreeChannel() {
    // Channels only start when we start them, so an idle one stays idle until we use it.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    if (channels_.size() >= static_cast<size_t>(kMaxChannels)) return -1;
    int first = static_cast<int>(channels_.size());
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(first * 2)));
    return static_cast<int>(channels_.size()) > first ? first : -1;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) return -1;
    return channels_[static_cast<size_t>(it->second)].voice == voice ? it->second : -1;
}

void SdlMixerBackend::ApplyVolume(int channel) {
    float v = std::clamp(channels_[static_cast<size_t>(channel)].volume * master_, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

VoiceId SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int ch = FreeChannel();
    if (ch < 0) return 0;  // every channel busy: this sound is dropped
    Channel& c = channels_[static_cast<size_t>(ch)];
    if (c.voice) voiceChannel_.erase(c.voice);
    c.voice = NewVoiceId();
    c.volume = volume;
    ApplyVolume(ch);  // before starting, so the first samples are already at the right level
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        c.voice = 0;
        return 0;
    }
    voiceChannel_[c.voice] = ch;
    return c.voice;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    voiceChannel_.erase(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<size_t>(ch)].voice = 0;
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    channels_[static_cast<size_t>(ch)].volume = volume;
    ApplyVolume(ch);
}

VoiceState SdlMixerBackend::State(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0 || !Mix_Playing(ch)) {
        voiceChannel_.erase(voice);
        return VoiceState::Stopped;
    }
    return Mix_Paused(ch) ? VoiceState::Paused : VoiceState::Playing;
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    master_ = volume;
    for (size_t i = 0; i < channels_.size(); ++i) ApplyVolume(static_cast<int>(i));
}

void SdlMixerBackend::ReleaseClip(uint64_t clipId) {
    auto it = chunks_.find(clipId);
    if (it == chunks_.end()) return;
    Mix_FreeChunk(it->second.chunk);  // halts the channels still playing it
    chunks_.erase(it);
}

}  // namespace pf
