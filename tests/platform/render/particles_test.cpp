// Particle effects: the same seed gives the same particles, bursts, gravity, the end of a play.
#include "platform/render/particles.hpp"
#include "platform/core/random.hpp"
#include "render_fixture.hpp"

namespace pf::test {
namespace {

class ParticlesTest : public RenderTest {
  protected:
    ParticleSystem* Make(ParticlePreset p, Vector3 at = {1, 2, 0}) {
        SceneObject* o = CreateObject("fx");
        o->transform().SetPosition(at);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->ApplyPreset(p);
        return ps;
    }
    // The world is emptied and the generator seeded before the effect is made, so that numbers
    // drawn earlier cannot shift the result. Positions are copied out, since the next call's reset
    // takes the particles away.
    std::vector<Vector2> Run(uint64_t seed, int frames) {
        Engine::Reset();
        Random::Seed(seed);
        auto* ps = Make(ParticlePreset::Splash);
        Frames(frames);
        std::vector<Vector2> out;
        for (auto& p : ps->particles()) out.push_back(p.pos);
        return out;
    }
};

TEST_F(ParticlesTest, SameSeedSameParticles) {
    auto a = Run(7, 20), b = Run(7, 20), c = Run(8, 20);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    bool differs = a.size() != c.size();
    // Skipped when the sizes differ, so c is not read past its end. One particle out of place is
    // enough.
    for (size_t i = 0; !differs && i < a.size(); ++i) differs = a[i] != c[i];
    EXPECT_TRUE(differs);
}

TEST_F(ParticlesTest, BurstPlaysOnStartFallsAndEnds) {
    auto* ps = Make(ParticlePreset::Splash);
    ps->destroyWhenDone = true;
    Frames(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), ps->burstCount);
    // Thrown up in a cone, then pulled down by gravity.
    for (auto& p : ps->particles()) EXPECT_GT(p.vel.y, 0);
    Frames(25);
    for (auto& p : ps->particles()) EXPECT_LT(p.vel.y, 2.0f);
    Frames(60);  // longer than any lifetime
    // 86 frames have run, about 1.43 s. The object has removed itself, so it is looked up by name;
    // ps must not be used from here on.
    EXPECT_EQ(Find("fx"), nullptr);
}

TEST_F(ParticlesTest, TrailEmitsWhilePlayingAndStopEndsIt) {
    auto* ps = Make(ParticlePreset::Trail);
    Frames(30);
    EXPECT_GT(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    // World space: particles stay behind when the object moves on.
    ps->transform().SetPosition({-3, 2, 0});
    Frames(1);
    int behind = 0;
    // These were emitted around x = 1 and the object now stands at x = -3, so a positive x marks a
    // particle that did not follow it.
    for (auto& p : ps->particles()) behind += p.pos.x > 0;
    EXPECT_GT(behind, 5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int n = ps->particleCount();
    Frames(1);
    // Stop ends emission only; particles already out age away by themselves, hence no more than n
    // rather than none.
    EXPECT_LE(ps->particleCount(), n);
    Frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticlesTest, DrawsAroundItsPlace) {
    Camera* cam = MakeCamera();
    auto* ps = Make(ParticlePreset::Burst, {0, 0, 0});
    ps->playOnAwake = false;
    ps->startColor = ps->endColor = Color::green();
    // With no speed, gravity or radius the three particles stay on the origin, so the pixel to
    // test is known.
    ps->speedMin = ps->speedMax = 0;
    ps->gravity = 0;
    ps->emitRadius = 0;
    ps->Emit(3);
    auto out = CreateSoftwareBackend(720, 1280);
    Image pic = Render(*out);
    int x, y;
    PixelOf(*cam, {0, 0, 0}, 720, 1280, x, y);
    EXPECT_GT(At(pic, x, y).g, 0.5f);
    EXPECT_TRUE(Near(At(pic, x + 60, y), Color::black()));
}

}  // namespace
}  // namespace pf::test
