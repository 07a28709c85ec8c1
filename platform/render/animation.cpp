/*
 * Stores keyframed tracks and timed events in clips, and plays one clip at a time on a scene
 * object and its children. The key methods keep times and values sorted side by side, so sampling
 * can find the segment around a time by binary search and write the blended pose straight into
 * transforms and graphics. Starting a clip resets the clock and the fired flags and poses the
 * object at once; each update then advances the clock, samples, and fires the events that have
 * come due. Event handlers may restart, stop or destroy the animation, so a play counter tells the
 * code that called them whether it may go on.
 */
#include "platform/render/animation.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/drawable.hpp"

namespace pf {

AnimationClip::AnimationClip(std::string n, float len, WrapMode wrap)
    : name(std::move(n)), length(len), wrapMode(wrap) {}

// Returns a reference into tracks_, so the key methods finish with it before another track can be
// added.
AnimationClip::Track& AnimationClip::TrackFor(Property p, const std::string& path) {
    for (Track& t : tracks_)
        if (t.prop == p && t.path == path) return t;
    tracks_.push_back(Track{p, path, {}, {}, {}});
    return tracks_.back();
}

size_t AnimationClip::InsertTime(Track& t, float time) {
    // upper_bound puts a key after those with the same time. With A and then B both keyed at 1,
    // sampling at 1 gives B, which allows a sudden jump. The caller must insert its value at the
    // returned index, or times and values fall out of step.
    size_t i = static_cast<size_t>(std::upper_bound(t.times.begin(), t.times.end(), time) -
                                   t.times.begin());
    t.times.insert(t.times.begin() + static_cast<long>(i), time);
    return i;
}

AnimationClip& AnimationClip::ScaleKey(float time, Vector3 v, const std::string& path) {
    Track& t = TrackFor(Property::LocalScale, path);
    size_t i = InsertTime(t, time);
    // Vectors travel in a Color's r, g and b so that one blend serves scale, position and color.
    t.values.insert(t.values.begin() + static_cast<long>(i), Color(v.x, v.y, v.z, 0));
    return *this;
}
AnimationClip& AnimationClip::PositionKey(float time, Vector3 v, const std::string& path) {
    Track& t = TrackFor(Property::LocalPosition, path);
    size_t i = InsertTime(t, time);
    t.values.insert(t.values.begin() + static_cast<long>(i), Color(v.x, v.y, v.z, 0));
    return *this;
}
AnimationClip& AnimationClip::ColorKey(float time, Color c, const std::string& path) {
    Track& t = TrackFor(Property::Color, path);
    size_t i = InsertTime(t, time);
    t.values.insert(t.values.begin() + static_cast<long>(i), c);
    return *this;
}
AnimationClip& AnimationClip::SpriteKey(float time, std::shared_ptr<Sprite> s,
                                        const std::string& path) {
    Track& t = TrackFor(Property::Sprite, path);
    size_t i = InsertTime(t, time);
    t.sprites.insert(t.sprites.begin() + static_cast<long>(i), std::move(s));
    return *this;
}
AnimationClip& AnimationClip::Event(float time, std::string method) {
    EventKey e{time, std::move(method)};
    // Sorted insertion keeps events of equal time in the order they were added, which is also the
    // order they fire in.
    auto it = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const EventKey& k) { return t < k.time; });
    events_.insert(it, std::move(e));
    return *this;
}

void AnimationClip::SampleInto(SceneObject& root, float time) const {
    for (const Track& t : tracks_) {
        if (t.times.empty()) continue;
        SceneObject* target = &root;
        if (!t.path.empty()) {
            Transform* tr = root.transform().Find(t.path);
            // A path that finds no child skips just this track; the others still apply.
            if (!tr) continue;
            target = &tr->sceneObject();
        }
        // Key segment around the time.
        size_t hi = static_cast<size_t>(std::upper_bound(t.times.begin(), t.times.end(), time) -
                                        t.times.begin());
        // With keys at 0 and 1, time 0.25 gives lo 0 and hi 1. Before the first key both are 0,
        // and from the last key on both are the last, so the end values hold.
        size_t lo = hi == 0 ? 0 : hi - 1;
        if (hi >= t.times.size()) hi = t.times.size() - 1;
        // Sprites can't be blended: the key at lo shows until the next one is reached.
        if (t.prop == Property::Sprite) {
            if (auto* g = target->GetComponent<AnimatedGraphic>())
                g->SetGraphicSprite(t.sprites[lo]);
            continue;
        }
        float f = 0;
        if (hi != lo && t.times[hi] > t.times[lo])
            f = (time - t.times[lo]) / (t.times[hi] - t.times[lo]);
        f = Mathf::Clamp01(f);
        // Smooth eases in and out: f 0.25 becomes 0.0625 * 2.5 = 0.156, while 0, 0.5 and 1 stay
        // put.
        if (interpolation == KeyInterpolation::Smooth) f = f * f * (3 - 2 * f);
        if (interpolation == KeyInterpolation::Step) f = 0;
        if (hi == 0 && time < t.times[0]) f = 0;
        const Color& a = t.values[lo];
        const Color& b = t.values[hi];
        Color v{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                a.a + (b.a - a.a) * f};
        switch (t.prop) {
            case Property::LocalScale:
                target->transform().SetLocalScale({v.r, v.g, v.b});
                break;
            case Property::LocalPosition:
                target->transform().SetLocalPosition({v.r, v.g, v.b});
                break;
            case Property::Color:
                if (auto* g = target->GetComponent<AnimatedGraphic>()) g->SetGraphicColor(v);
                break;
            case Property::Sprite:
                break;
        }
    }
}

// ---- Animation ----------------------------------------------------------------------------

void Animation::AddClip(std::shared_ptr<AnimationClip> c) {
    if (!c) return;
    for (auto& existing : clips_)
        if (existing->name == c->name) {
            // A clip of the same name replaces the old one, also as the default. One already
            // playing runs on, since playing_ holds its own reference.
            if (clip == existing) clip = c;
            existing = c;
            return;
        }
    clips_.push_back(c);
    if (!clip) clip = c;
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& n) const {
    for (auto& c : clips_)
        if (c->name == n) return c;
    // The default clip may have been assigned without being in the list.
    if (clip && clip->name == n) return clip;
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    return PlayClip(clip);
}

bool Animation::Play(const std::string& n) {
    auto c = GetClip(n);
    if (!c) {
        Log("render", "animation on '" + name() + "' has no clip '" + n + "'");
        return false;
    }
    return PlayClip(c);
}

bool Animation::PlayClip(const std::shared_ptr<AnimationClip>& c) {
    playing_ = c;
    time_ = 0;
    pass_ = 0;
    fired_.assign(c->events().size(), false);
    // A new id makes a FireEvents loop still running further up the stack give up.
    ++playId_;
    // The first pose shows at once, not a frame late.
    c->SampleInto(sceneObject(), 0);
    return true;
}

// Leaves the object in its last sampled pose.
void Animation::Stop() {
    playing_.reset();
    ++playId_;
}

bool Animation::IsPlaying(const std::string& n) const {
    return playing_ && playing_->name == n;
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

void Animation::Update() {
    Advance(Time::deltaTime() * speed);
}

// Fires the unfired events up to the given time. False means nothing is playing or a handler
// changed the playback or destroyed the object, so the caller must return without touching its
// state.
bool Animation::FireEvents(float upTo) {
    if (!playing_) return false;
    const auto c = playing_;  // an event may replace the clip
    const uint64_t id = playId_;
    Ref<Animation> self(this);
    const auto& ev = c->events();
    for (size_t i = 0; i < ev.size(); ++i) {
        if (fired_[i] || ev[i].time > upTo) continue;
        // Marked before sending, so a handler that advances the animation can't fire the same
        // event again.
        fired_[i] = true;
        if (!sceneObject().SendMessage(ev[i].method))
            Log("render",
                "animation event '" + ev[i].method + "' on '" + name() + "' has no receiver");
        // self comes first, because the other two checks read members of an object that may be
        // gone.
        if (!self || sceneObject().isDestroying() || playId_ != id) return false;
    }
    return true;
}

void Animation::Advance(float dt) {
    if (!playing_) return;
    const auto c = playing_;
    // The minimum length keeps the fmod below from dividing by zero.
    const float len = std::max(c->length, 1e-4f);
    // A negative step, as from a negative speed, counts as zero; time never runs backwards.
    time_ += std::max(dt, 0.0f);
    switch (c->wrapMode) {
        case WrapMode::Once:
        case WrapMode::ClampForever:
            if (time_ >= len) {
                time_ = len;
                c->SampleInto(sceneObject(), len);
                if (!FireEvents(len)) return;
                // Reached only if no handler started another clip, which this reset would
                // otherwise drop. ClampForever stays playing and holds the end pose, with fired_
                // keeping its events from repeating.
                if (c->wrapMode == WrapMode::Once) playing_.reset();
                return;
            }
            c->SampleInto(sceneObject(), time_);
            FireEvents(time_);
            return;
        case WrapMode::Loop:
        case WrapMode::PingPong: {
            // Passes completed in this step first (at most a few even after a long frame).
            int guard = 0;
            // Each pass fires its remaining events before the flags are cleared for the next. With
            // length 1 and time_ 2.5, two passes finish and time_ ends at 0.5.
            while (time_ >= len && guard++ < 4) {
                if (!FireEvents(len)) return;
                time_ -= len;
                ++pass_;
                std::fill(fired_.begin(), fired_.end(), false);
            }
            // Whole passes beyond the four are dropped without firing their events.
            if (time_ >= len) time_ = std::fmod(time_, len);
            // Ping-pong runs every other pass backwards.
            const float t = c->wrapMode == WrapMode::PingPong && (pass_ % 2) ? len - time_ : time_;
            // On a backward pass of length 2, time_ 0.5 samples the pose at 1.5, while events
            // still go by time_.
            c->SampleInto(sceneObject(), t);
            FireEvents(time_);
            return;
        }
    }
}

}  // namespace pf
