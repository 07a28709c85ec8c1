/*
 * Tests audio playback from sources and clips down to the backend. AudioTest runs on the silent
 * null backend, where a sound's end follows the game time that Frames hands out, so lengths can be
 * checked closely without a sound card. Sources start, pause and stop voices, and Voices shows the
 * backend's side of that, volumes included. One test makes the sound device unavailable to see the
 * fallback, and the last one drives the SDL mixer backend directly, without the engine.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/core/fixture.hpp"
#include "tests/platform/log_capture.hpp"

#include "platform/audio/audio.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_backend.hpp"
#include "platform/audio/sdl_mixer_backend.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace pf::test {

namespace {

// Makes a sawtooth that repeats every 100 samples. Its peak is 99 * 300 = 29700, which fits in 16
// bits. At the default rate half a second is 22050 samples, so the clip's length comes out as
// exactly 0.5.
ClipData Tone(double seconds, int rate = 44100) {
    ClipData d;
    d.sampleRate = rate;
    d.samples.resize(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < d.samples.size(); ++i)
        d.samples[i] = static_cast<int16_t>((i % 100) * 300);
    return d;
}

}  // namespace

class AudioTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The master volume survives a change of backend, so a value left by an earlier test has
        // to be undone here.
        Audio::SetMasterVolume(1);
        // true selects the null backend, which Voices relies on.
        Audio::Init(true);
        AudioLibrary::Clear();
        half = AudioLibrary::Register("half", Tone(0.5));
        music = AudioLibrary::Register("music", Tone(0.5));
    }
    void TearDown() override {
        // The world goes first: sources stop their voices as they are destroyed, so the backend is
        // kept until that is done.
        EngineTest::TearDown();
        Audio::Shutdown();
        AudioLibrary::Clear();
    }
    AudioSource* Source(bool playOnAwake = false) {
        auto* s = CreateObject("speaker")->AddComponent<AudioSource>();
        s->SetPlayOnAwake(playOnAwake);
        return s;
    }
    std::vector<NullAudioBackend::Voice> Voices() {
        // A cast to a reference throws std::bad_cast when another backend is in use, so the test
        // fails instead of reading the wrong type.
        return dynamic_cast<NullAudioBackend&>(Audio::backend()).voices();
    }

    std::shared_ptr<AudioClip> half, music;
};

// The clip lasts 30 frames. The first sound has had 29 of them at the second check and 31 at the
// third. The other starts 15 frames later, so at the end it has had 31 as well. The checks keep a
// frame away from the exact end, where rounding could decide.
TEST_F(AudioTest, OneShotsOverlapAndEachLastsItsClipInGameTime) {
    AudioSource* s = Source();
    Frames(1);
    s->PlayOneShot(half);
    EXPECT_TRUE(s->isPlaying());
    Frames(15);  // 0.25 s
    s->PlayOneShot(half);
    EXPECT_EQ(Voices().size(), 2u);
    Frames(14);  // first at 0.483 s
    EXPECT_EQ(Voices().size(), 2u);
    Frames(2);  // first at 0.517 s: done; second still going
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_TRUE(s->isPlaying());
    Frames(15);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioTest, ClipStopsAtItsEndUnlessLooping) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        AudioSource* s = Source(true);
        s->SetClip(music);
        s->SetLoop(loop);
        EXPECT_FALSE(s->isPlaying());  // plays from its first frame, not on AddComponent
        Frames(1);
        EXPECT_TRUE(s->isPlaying());
        // 29 frames later 0.483 s have passed, just short of the clip's end. The 120 after that
        // take a loop through almost five lengths.
        Frames(29);
        EXPECT_TRUE(s->isPlaying());
        Frames(120);
        EXPECT_EQ(s->isPlaying(), loop);
        s->Stop();
        EXPECT_FALSE(s->isPlaying());
        EXPECT_TRUE(Voices().empty());
        // Removes this pass's speaker, so that the looping pass starts in an empty world.
        Engine::Reset();
    }
}

TEST_F(AudioTest, LazyClipIsMadeOnlyWhenItsSamplesOrLengthAreNeeded) {
    int made = 0;
    // Counts its calls, which shows when the samples are really made.
    auto lazy = AudioLibrary::RegisterLazy("lazy", [&made] {
        ++made;
        return Tone(0.5);
    });
    AudioSource* s = Source();
    s->SetClip(lazy);
    s->SetLoop(true);
    Frames(1);
    s->Play();  // a loop needs no length: still unmade
    Frames(5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(made, 0);
    s->PlayOneShot(lazy);  // a one-shot ends after its length
    EXPECT_EQ(made, 1);
    // length() works from the samples already made, so the count stays at 1.
    EXPECT_NEAR(lazy->length(), 0.5, 1e-3);
    EXPECT_EQ(made, 1);
}

TEST_F(AudioTest, PauseHoldsThePlayedTime) {
    AudioSource* s = Source();
    s->SetClip(half);
    Frames(1);
    s->Play();
    s->PlayOneShot(half);
    Frames(15);  // 0.25 s played
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Two seconds are four times the clip's length: if time counted during a pause, both voices
    // would be gone.
    Frames(120);
    ASSERT_EQ(Voices().size(), 2u);
    EXPECT_TRUE(Voices()[0].paused);
    s->UnPause();
    Frames(12);  // 0.45 s played
    EXPECT_EQ(Voices().size(), 2u);
    Frames(6);  // 0.55 s played
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Voices().empty());
}

// A voice's volume is the source's volume times the scale given when it started, so the one-shot
// plays at 0.8 * 0.5 = 0.4. The scale is kept apart from that product, which is why 0.5 comes back
// after the source has been at 0.
TEST_F(AudioTest, VolumeAndMuteReachSoundsAlreadyPlaying) {
    AudioSource* s = Source();
    s->SetClip(music);
    s->SetLoop(true);
    s->SetVolume(0.8f);
    Frames(1);
    s->Play();
    s->PlayOneShot(half, 0.5f);
    auto volumes = [&] {
        std::vector<float> out;
        for (auto& v : Voices()) out.push_back(v.volume);
        return out;
    };
    EXPECT_EQ(volumes(), (std::vector<float>{0.8f, 0.4f}));
    s->SetVolume(0);  // the settings toggle turning music off
    EXPECT_EQ(volumes(), (std::vector<float>{0, 0}));
    s->SetVolume(1);
    EXPECT_EQ(volumes(), (std::vector<float>{1, 0.5f}));
    s->SetMute(true);
    EXPECT_EQ(volumes(), (std::vector<float>{0, 0}));
    EXPECT_TRUE(s->isPlaying());  // muted, not stopped
    s->SetMute(false);
    // Volumes above 1 are cut to 1.
    s->SetVolume(3);
    EXPECT_FLOAT_EQ(s->volume(), 1);

    Audio::SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(dynamic_cast<NullAudioBackend&>(Audio::backend()).masterVolume(), 0.25f);
    Audio::Init(true);  // a new backend keeps the master volume
    EXPECT_FLOAT_EQ(dynamic_cast<NullAudioBackend&>(Audio::backend()).masterVolume(), 0.25f);
}

TEST_F(AudioTest, DestroyingOrDisablingTheSourceStopsItsSounds) {
    enum class How { DestroyObject, DestroyComponent, DisableComponent, DeactivateObject, Reset };
    for (How how : {How::DestroyObject, How::DestroyComponent, How::DisableComponent,
                    How::DeactivateObject, How::Reset}) {
        SCOPED_TRACE(static_cast<int>(how));
        AudioSource* s = Source();
        s->SetClip(music);
        s->SetLoop(true);
        Frames(1);
        s->Play();
        s->PlayOneShot(half);
        ASSERT_EQ(Voices().size(), 2u);
        switch (how) {
            case How::DestroyObject:
                Destroy(&s->sceneObject());
                break;
            case How::DestroyComponent:
                Destroy(s);
                break;
            case How::DisableComponent:
                s->SetEnabled(false);
                break;
            case How::DeactivateObject:
                s->sceneObject().SetActive(false);
                break;
            case How::Reset:
                Engine::Reset();
                break;
        }
        // Gives Destroy a frame to take effect. s may point to a destroyed source by now, so just
        // the backend is looked at.
        Frames(1);
        EXPECT_TRUE(Voices().empty());
        Engine::Reset();
    }
}

TEST_F(AudioTest, DisabledSourceRefusesToPlayAndEmptyClipsAreSilent) {
    LogCapture log;
    AudioSource* s = Source();
    ClipData noRate = Tone(0.5);
    // Without a rate the samples have no length in time, so the clip has to be treated like an
    // empty one.
    noRate.sampleRate = 0;
    for (auto clip : {std::make_shared<AudioClip>("empty", ClipData{}),
                      std::make_shared<AudioClip>("no rate", noRate)}) {
        s->PlayOneShot(clip);
        s->SetClip(clip);
        s->Play();
        EXPECT_FALSE(s->isPlaying()) << clip->name();
    }
    // A null clip is passed over just as quietly; of the refusals here, the disabled source's is
    // the one that writes a line.
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(Voices().empty());
    EXPECT_TRUE(log.lines.empty());

    s->SetEnabled(false);
    s->PlayOneShot(half);
    EXPECT_TRUE(Voices().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "audio: source on 'speaker' is disabled; not playing");
}

TEST_F(AudioTest, LibraryFindsRegisteredClipsOnly) {
    LogCapture log;
    EXPECT_EQ(AudioLibrary::Get("half"), half);
    EXPECT_EQ(AudioLibrary::Get("half")->length(), 0.5);
    EXPECT_EQ(AudioLibrary::Get("nonexistent"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "audio: no clip named 'nonexistent'");
    // Registering a name again replaces the clip in the library, while the fixture's pointer keeps
    // the old one alive. The ids must differ because the mixer backend looks up its converted
    // samples by clip id.
    auto again = AudioLibrary::Register("half", Tone(0.25));
    EXPECT_EQ(AudioLibrary::Get("half"), again);
    EXPECT_NE(again->id(), half->id());
}

// A machine without a usable sound device plays silently: one line, and the game goes on
// with game-time isPlaying.
TEST_F(AudioTest, MissingSoundDeviceFallsBackToSilence) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may overwrite the string that getenv pointed to; from here on, before
    // is only tested for null.
    std::string restore = before ? before : "";
    // The first driver does not exist. The second one does, but gives no sound, and Audio has to
    // count it as no device as well.
    for (const char* driver : {"nonexistent", "dummy"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        LogCapture log;
        Audio::Init(false);
        EXPECT_FALSE(Audio::hasDevice());
        EXPECT_EQ(Audio::backend().name(), "null");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("audio: no sound device (", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find("); playing silently"), std::string::npos) << log.lines[0];

        AudioSource* s = Source(true);
        s->SetClip(music);
        s->SetLoop(true);
        Frames(1);
        s->PlayOneShot(half);
        Frames(60);
        EXPECT_TRUE(s->isPlaying());
        // After 60 frames the half-second one-shot is long over.
        EXPECT_EQ(Voices().size(), 1u);  // the one-shot ended, the music goes on
        EXPECT_GE(Time::frameCount(), 61);
        Engine::Reset();
    }
    if (before)
        setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// The real mixer, opened on SDL's dummy driver.
TEST(SdlMixerBackend, PlaysConvertedClipsOnGrowingChannelsAndReleasesThem) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto b = SdlMixerBackend::Open(why);
    // Without SDL audio there is nothing to test, which is not a failure.
    if (!b) GTEST_SKIP() << "no SDL audio here: " << why;
    AudioClip low("low", Tone(5, 22050));  // needs resampling and mono to stereo
    AudioClip empty("empty", ClipData{});
    // 0 is what Play returns when no voice was started.
    EXPECT_EQ(b->Play(empty, 1, false), 0u);

    std::vector<VoiceId> voices;
    // Forty voices are more than the eight channels SDL_mixer starts with, so the backend has to
    // add some. Only the first one loops, which keeps it from ending by itself during the pause
    // checks. All forty share one converted copy of the clip.
    for (int i = 0; i < 40; ++i) voices.push_back(b->Play(low, 0.5f, i == 0));
    // The whole clip converted, block by block: its length in the device's format is the same
    // five seconds, to a few samples (a lost resampler tail would shift a loop's seam).
    const double frames = static_cast<double>(b->cachedBytes(low.id())) / b->deviceFrameBytes();
    // The cached bytes divided by the bytes per frame give frames, and those divided by the rate
    // give seconds. At 44100 frames a second the tolerance would be 44 frames.
    EXPECT_NEAR(frames / b->deviceRate(), 5.0, 0.001);
    EXPECT_GE(b->channelCount(), 40);
    EXPECT_EQ(b->cachedClipCount(), 1u);
    for (VoiceId v : voices) ASSERT_EQ(b->State(v), VoiceState::Playing);

    b->SetPaused(voices[0], true);
    EXPECT_EQ(b->State(voices[0]), VoiceState::Paused);
    b->SetPaused(voices[0], false);
    b->SetVolume(voices[0], 0.1f);
    b->SetMasterVolume(0.5f);
    EXPECT_EQ(b->State(voices[0]), VoiceState::Playing);

    b->Stop(voices[1]);
    EXPECT_EQ(b->State(voices[1]), VoiceState::Stopped);
    // A new voice may take the freed channel; the old id must not see it as its own.
    VoiceId next = b->Play(low, 1, false);
    EXPECT_EQ(b->State(next), VoiceState::Playing);
    EXPECT_EQ(b->State(voices[1]), VoiceState::Stopped);

    // Playing voices read the converted samples, so releasing the clip has to end them all, the
    // looping one included.
    b->ReleaseClip(low.id());
    EXPECT_EQ(b->cachedClipCount(), 0u);
    for (VoiceId v : voices) EXPECT_EQ(b->State(v), VoiceState::Stopped);
}

}  // namespace pf::test
