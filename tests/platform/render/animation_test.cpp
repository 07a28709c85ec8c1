// Animation clips: keys applied at the right time, events firing once per pass, wrap modes,
// and events that change the world under the animation.
#include "platform/render/animation.hpp"
#include "platform/core/time.hpp"
#include "platform/render/text_mesh.hpp"
#include "render_fixture.hpp"

namespace pf::test {
namespace {

// Tests how an animation plays clips on one object, and how clip events reach bound methods by
// name. Most tests build a clip, add it to the animation, play it, and then move time on. Frames
// steps the engine at 60 frames a second, so events and the clock run as in the program, while
// Advance moves the animation alone by an exact amount, which suits checks of single poses. The
// counter set up for each test shares its tally with the test body, so a missing event and a
// repeated one both show as a wrong count.
class AnimationTest : public RenderTest {
  protected:
    // An object whose component counts calls of "Hit" and records when they came.
    struct Counter : Component {
        int hits = 0;
        std::vector<double> at;
        void Awake() override {
            // A clip event carries only a name, so this binding is what connects it to the tally.
            // The lambda captures this and must not outlive the component.
            BindMethod("Hit", [this] {
                ++hits;
                at.push_back(Time::time());
            });
        }
    };
    SceneObject* obj = nullptr;
    Counter* counter = nullptr;
    Animation* anim = nullptr;
    void SetUp() override {
        RenderTest::SetUp();
        obj = CreateObject("animated");
        counter = obj->AddComponent<Counter>();
        anim = obj->AddComponent<Animation>();
    }
};

TEST_F(AnimationTest, EventFiresOnceAtItsTime) {
    auto clip = std::make_shared<AnimationClip>("pop", 1.0f);
    clip->Event(0.5f, "Hit");
    anim->AddClip(clip);
    ASSERT_TRUE(anim->Play("pop"));
    Frames(29);  // 0.483 s
    EXPECT_EQ(counter->hits, 0);
    // 31 frames make 0.517 s. Going one frame beyond 0.5 s keeps the result independent of how the
    // sum of 30 steps rounds.
    Frames(2);
    ASSERT_EQ(counter->hits, 1);
    // An event comes in the first frame that reaches its time, so it may be up to one frame late.
    // Comparing with 0.5 directly relies on the clock standing near zero when the clip starts.
    EXPECT_NEAR(counter->at[0], 0.5, 1.0 / 60 + 1e-9);
    // Two more seconds run well past the end of the clip, which must then stop by itself.
    Frames(120);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_FALSE(anim->isPlaying());
    // A new play is a new pass.
    anim->Play("pop");
    Frames(40);
    EXPECT_EQ(counter->hits, 2);
}

TEST_F(AnimationTest, EventsAtTheEndAndAfterALongFrameStillFireOnce) {
    auto clip = std::make_shared<AnimationClip>("c", 0.4f);
    // The second event lies exactly on the clip's end, where a range test that leaves out its
    // upper bound would lose it.
    clip->Event(0.1f, "Hit").Event(0.4f, "Hit");
    anim->AddClip(clip);
    anim->Play("c");
    Engine::Get().Tick(1.0);  // past the whole clip in one step
    EXPECT_EQ(counter->hits, 2);
    Frames(10);
    EXPECT_EQ(counter->hits, 2);
}

TEST_F(AnimationTest, LoopingClipFiresOncePerLoop) {
    auto clip = std::make_shared<AnimationClip>("spin", 1.0f, WrapMode::Loop);
    clip->Event(0.25f, "Hit");
    anim->AddClip(clip);
    anim->Play("spin");
    // The 10 extra frames stop the count well clear of both 2.25 s and 3.25 s, so rounding can't
    // change it.
    Frames(60 * 3 + 10);  // 3.17 s: passes at 0.25, 1.25, 2.25, 3.25 -> three so far
    EXPECT_EQ(counter->hits, 3);
    EXPECT_TRUE(anim->IsPlaying("spin"));
}

TEST_F(AnimationTest, KeysInterpolateAndTheClipEndsOnItsLastKeys) {
    // Keys that name "Star" act on this child, and keys without a name act on the animated object
    // itself.
    SceneObject* child = CreateObject("Star", &obj->transform());
    auto* sr = child->AddComponent<SpriteRenderer>();
    auto a = Sprite::Create(Solid(2, 2, Color::red()), "a"),
         b = Sprite::Create(Solid(2, 2, Color::blue()), "b");
    auto clip = std::make_shared<AnimationClip>("show", 1.0f);
    clip->ScaleKey(0, {0, 0, 1}).ScaleKey(1, {2, 2, 1});
    // The last position key comes halfway through the clip, so the second half shows that a
    // finished track holds its value.
    clip->PositionKey(0, {0, 0, 0}).PositionKey(0.5f, {4, 0, 0});
    clip->ColorKey(0, {1, 1, 1, 0}, "Star").ColorKey(1, {1, 1, 1, 1}, "Star");
    clip->SpriteKey(0, a, "Star").SpriteKey(0.75f, b, "Star");
    anim->AddClip(clip);
    anim->Play("show");
    // The first pose shows at once.
    EXPECT_EQ(obj->transform().localScale(), Vector3(0, 0, 1));
    EXPECT_EQ(sr->sprite, a);
    // A quarter of the way: scale is 0.25 * 2 = 0.5, alpha is 0.25, and position is half way to
    // its key at 0.5 s, so 2.
    anim->Advance(0.25f);
    EXPECT_NEAR(obj->transform().localScale().x, 0.5f, 1e-5f);
    EXPECT_NEAR(obj->transform().localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(sr->color.a, 0.25f, 1e-5f);
    anim->Advance(0.25f);
    EXPECT_EQ(sr->sprite, a);  // sprites hold until their next key
    EXPECT_NEAR(obj->transform().localPosition().x, 4.0f, 1e-5f);
    // Now at 0.8 s, just past the sprite key at 0.75 s.
    anim->Advance(0.3f);
    EXPECT_EQ(sr->sprite, b);
    EXPECT_NEAR(obj->transform().localPosition().x, 4.0f, 1e-5f);  // after the last key it stays
    // Far beyond the end, the values must rest on the last keys and not run on past them.
    anim->Advance(5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(obj->transform().localScale(), Vector3(2, 2, 1));
    EXPECT_NEAR(sr->color.a, 1.0f, 1e-5f);
}

TEST_F(AnimationTest, PingPongRunsBack) {
    auto clip = std::make_shared<AnimationClip>("pulse", 1.0f, WrapMode::PingPong);
    clip->ScaleKey(0, {1, 1, 1}).ScaleKey(1, {3, 3, 1});
    anim->AddClip(clip);
    anim->Play();
    anim->Advance(0.5f);
    EXPECT_NEAR(obj->transform().localScale().x, 2.0f, 1e-4f);
    // Time 1.25 folds back to 2 - 1.25 = 0.75, giving 1 + 2 * 0.75 = 2.5. A loop would give 1.5
    // here and a clip held at its end 3.
    anim->Advance(0.75f);  // 1.25: on the way back
    EXPECT_NEAR(obj->transform().localScale().x, 2.5f, 1e-4f);
}

TEST_F(AnimationTest, EventThatDestroysOrReplacesTheClipIsSafe) {
    auto clip = std::make_shared<AnimationClip>("die", 1.0f);
    // Two events share 0.2 s and must fire in the order they were added: one hit is counted before
    // "Die" changes the clip.
    clip->Event(0.2f, "Hit").Event(0.2f, "Die").Event(0.3f, "Hit");
    auto other = std::make_shared<AnimationClip>("other", 1.0f);
    // This calls Play while the animation is still handing out the events of "die".
    counter->BindMethod("Die", [this] { anim->Play("other"); });
    anim->AddClip(clip);
    anim->AddClip(other);
    anim->Play("die");
    // Half a second is past the event at 0.3 s, so a leftover hit would show, yet "other" is still
    // short of its end.
    Frames(30);
    EXPECT_EQ(counter->hits, 1);  // the rest of "die" never fires
    EXPECT_TRUE(anim->IsPlaying("other"));

    // The same event now removes the object that owns the animation, again from inside the event
    // call.
    counter->BindMethod("Die", [this] { Destroy(obj); });
    anim->Play("die");
    Frames(30);
    // Looked up by name, because obj, counter and anim must not be used once the object is
    // destroyed.
    EXPECT_EQ(Find("animated"), nullptr);

    LogCapture log;
    SceneObject* lone = CreateObject("lone");
    auto* a = lone->AddComponent<Animation>();
    auto c = std::make_shared<AnimationClip>("x", 0.1f);
    // Nothing on this object binds "Nobody"; the event must leave a message with the name in the
    // log.
    c->Event(0.05f, "Nobody");
    a->AddClip(c);
    EXPECT_FALSE(a->Play("missing"));
    EXPECT_TRUE(log.Has("no clip 'missing'"));
    a->Play("x");
    Frames(10);
    EXPECT_TRUE(log.Has("'Nobody'"));
}

TEST_F(AnimationTest, PlaysAutomaticallyWhenShownAndDrivesWorldTextColour) {
    auto* text = obj->AddComponent<TextMesh>();
    auto clip = std::make_shared<AnimationClip>("fade", 1.0f);
    clip->ColorKey(0, {1, 0, 0, 1}).ColorKey(1, {0, 0, 1, 1});
    anim->AddClip(clip);
    // The clip was added after the component, so hiding and showing the object gives automatic
    // play a start with a clip to find.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("fade"));
    Frames(30);
    // Red falls from 1 to 0 in one second, so one frame is worth about 0.017; the tolerance allows
    // just over one frame.
    EXPECT_NEAR(text->color.r, 0.5f, 0.02f);
    anim->playAutomatically = false;
    // Both steps matter: Stop ends the run under way, and the cleared flag keeps the next showing
    // from starting another.
    anim->Stop();
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_FALSE(anim->isPlaying());
}

}  // namespace
}  // namespace pf::test
