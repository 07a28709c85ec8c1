#pragma once
// Real playback through SDL_mixer. Each clip becomes one chunk in the device's format the
// first time it plays; every voice is one mixer channel, and channels are added when all are busy.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio.hpp"

struct Mix_Chunk;

namespace pf {

class SdlMixerBackend final : public AudioBackend {
  public:
    // Null with the reason in `why` when SDL audio or the device cannot be opened.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& why);
    ~SdlMixerBackend() override;

    std::string_view name() const override { return "sdl_mixer"; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    VoiceState State(VoiceId voice) override;
    void SetMasterVolume(float volume) override;
    void ReleaseClip(uint64_t clipId) override;

    const std::string& driver() const { return driver_; }
    int channelCount() const { return static_cast<int>(channels_.size()); }
    size_t cachedClipCount() const { return chunks_.size(); }
    // Bytes of the clip in the device's format (0 until first played), and that format.
    size_t cachedBytes(uint64_t clipId) const {
        auto it = chunks_.find(clipId);
        return it == chunks_.end() ? 0 : it->second.bytes.size();
    }
    int deviceRate() const { return freq_; }
    int deviceFrameBytes() const;

  private:
    struct Channel {
        VoiceId voice = 0;
        float volume = 1;
    };
    struct Cached {
        std::vector<uint8_t> bytes;  // the chunk points into these
        Mix_Chunk* chunk = nullptr;
    };

    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;
    void ApplyVolume(int channel);

    bool ownsSubsystem_ = false;
    int freq_ = 0;
    uint16_t format_ = 0;
    int outChannels_ = 0;
    std::string driver_;
    float master_ = 1;
    std::vector<Channel> channels_;
    std::unordered_map<VoiceId, int> voiceChannel_;
    std::unordered_map<uint64_t, Cached> chunks_;
};

}  // namespace pf
