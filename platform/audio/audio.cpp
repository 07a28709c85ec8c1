/*
 * Keeps the audio state shared by the whole program: the current backend, the master volume, the
 * id counters and the table of named clips. Init chooses between the SDL_mixer device and silence,
 * while backend() creates the silent one on demand. Both hand g_master to the new backend, so a
 * volume set earlier carries over. Clips take an id when built and report it to the backend when
 * destroyed.
 */
#include "platform/audio/audio.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/audio/null_backend.hpp"
#include "platform/audio/sdl_mixer_backend.hpp"
#include "platform/core/log.hpp"

namespace pf {

namespace {

// Plain pointers, never destroyed at exit: clips held by the library die during static
// destruction and still tell the backend, which must then still be there (or be null).
AudioBackend* g_backend = nullptr;
bool g_hasDevice = false;
float g_master = 1;
uint64_t g_nextClipId = 1;
// Starts at 1 because voice id 0 means no voice.
VoiceId g_nextVoiceId = 1;

// Built on first use and never deleted, so it can be used during static initialisation and at
// exit.
std::map<std::string, std::shared_ptr<AudioClip>>& Library() {
    static auto* lib = new std::map<std::string, std::shared_ptr<AudioClip>>();
    return *lib;
}

}  // namespace

AudioClip::AudioClip(std::string name, ClipData data)
    : name_(std::move(name)), data_(std::move(data)), id_(g_nextClipId++) {}

// knownSeconds_ stays at -1 here, so asking for the length makes the samples.
AudioClip::AudioClip(std::string name, std::function<ClipData()> make)
    : name_(std::move(name)), make_(std::move(make)), id_(g_nextClipId++) {}

AudioClip::AudioClip(std::string name, std::function<ClipData()> make, double seconds)
    : name_(std::move(name)), make_(std::move(make)), knownSeconds_(seconds), id_(g_nextClipId++) {}

AudioClip::~AudioClip() {
    // A clip can outlive the backend, for example after Shutdown.
    if (g_backend) g_backend->ReleaseClip(id_);
}

std::shared_ptr<AudioClip> AudioLibrary::Register(const std::string& name, ClipData data) {
    auto clip = std::make_shared<AudioClip>(name, std::move(data));
    // A replaced clip lives on while a source still holds it; otherwise it is destroyed here and
    // released from the backend.
    Library()[name] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioLibrary::RegisterLazy(const std::string& name,
                                                      std::function<ClipData()> make,
                                                      double seconds) {
    auto clip = std::make_shared<AudioClip>(name, std::move(make), seconds);
    Library()[name] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioLibrary::Get(const std::string& name) {
    auto it = Library().find(name);
    if (it != Library().end()) return it->second;
    Log("audio", "no clip named '" + name + "'");
    return nullptr;
}

bool AudioLibrary::Has(const std::string& name) {
    return Library().count(name) != 0;
}

void AudioLibrary::Clear() {
    Library().clear();
}

VoiceId AudioBackend::NewVoiceId() {
    // The counter outlives the backends, so an id handed out before a new Init is not handed out
    // again after it.
    return g_nextVoiceId++;
}

void Audio::Init(bool headless) {
    // Leaves g_backend null, which the fallback to silence below relies on.
    Shutdown();
    if (!headless) {
        std::string why;
        auto sdl = SdlMixerBackend::Open(why);
        // The dummy driver opens but plays nothing and keeps wall-clock time; silence keeps
        // game time, so it is the better stand-in.
        if (sdl && sdl->driver() == "dummy") {
            why = "dummy driver";
            sdl.reset();
        }
        if (sdl) {
            g_backend = sdl.release();
            g_hasDevice = true;
        } else {
            Log("audio", "no sound device (" + why + "); playing silently");
        }
    }
    if (!g_backend) g_backend = new NullAudioBackend();
    g_backend->SetMasterVolume(g_master);
}

void Audio::Shutdown() {
    // The pointer is nulled before the delete, so a clip destroyed meanwhile does not call into a
    // backend being torn down.
    delete std::exchange(g_backend, nullptr);
    g_hasDevice = false;
}

AudioBackend& Audio::backend() {
    if (!g_backend) {
        g_backend = new NullAudioBackend();
        g_backend->SetMasterVolume(g_master);
    }
    return *g_backend;
}

bool Audio::hasDevice() {
    return g_hasDevice;
}

void Audio::SetMasterVolume(float volume) {
    // Stored even with no backend, to be applied when one is created; 1.5 becomes 1.
    g_master = std::clamp(volume, 0.0f, 1.0f);
    if (g_backend) g_backend->SetMasterVolume(g_master);
}

float Audio::masterVolume() {
    return g_master;
}

}  // namespace pf
