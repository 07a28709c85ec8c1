#pragma once
// Sound playback: named clips, a backend that plays them, and the global switch between the
// SDL_mixer device and silence. Game code plays sounds through AudioSource (audio_source.hpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/clip_data.hpp"

namespace pf {

// A sound shared by every source that plays it. The backend keeps its own copy in the device's
// format, made on first use and dropped when the clip goes.
class AudioClip {
  public:
    AudioClip(std::string name, ClipData data);
    // Made by `make` the first time anything asks for the samples or the length, so a sound
    // that is never played costs nothing.
    AudioClip(std::string name, std::function<ClipData()> make);
    // The same, with the length known beforehand, so timing a sound (the silent backend) never
    // makes its samples.
    AudioClip(std::string name, std::function<ClipData()> make, double seconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const ClipData& data() const {
        if (make_) {
            data_ = make_();
            make_ = nullptr;
        }
        return data_;
    }
    double length() const { return knownSeconds_ >= 0 ? knownSeconds_ : data().seconds(); }
    // Unique for the whole run (addresses may be reused, these are not).
    uint64_t id() const { return id_; }

  private:
    std::string name_;
    mutable ClipData data_;
    mutable std::function<ClipData()> make_;
    double knownSeconds_ = -1;
    uint64_t id_;
};

// Clips by name, so content makes each sound once and the game looks it up.
class AudioLibrary {
  public:
    // A second clip under the same name replaces the first.
    static std::shared_ptr<AudioClip> Register(const std::string& name, ClipData data);
    static std::shared_ptr<AudioClip> RegisterLazy(const std::string& name,
                                                   std::function<ClipData()> make,
                                                   double seconds = -1);
    // Null (with a log line) for a name never registered.
    static std::shared_ptr<AudioClip> Get(const std::string& name);
    static bool Has(const std::string& name);
    static void Clear();
};

// One sound being played; 0 is none.
using VoiceId = uint64_t;
enum class VoiceState { Stopped, Playing, Paused };

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    // Volumes are 0..1 before the master volume. Returns 0 when the clip cannot play.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual VoiceState State(VoiceId voice) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // The clip is gone: drop what was made from it (its voices stop).
    virtual void ReleaseClip(uint64_t /*clipId*/) {}

  protected:
    static VoiceId NewVoiceId();
};

class Audio {
  public:
    // headless: silence at once. Otherwise the SDL_mixer device; without a usable device, one
    // log line and silence. Calling it again replaces the backend (playing sounds stop).
    static void Init(bool headless);
    static void Shutdown();
    // The current backend; silence if Init was never called.
    static AudioBackend& backend();
    static bool hasDevice();
    static void SetMasterVolume(float volume);
    static float masterVolume();
};

}  // namespace pf
