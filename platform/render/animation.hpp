#pragma once
// Animation clips on a scene object: keys on local scale, local position, colour and sprite
// (of the object's sprite renderer, world text or UI graphic), and events that call a named
// method on the object (SceneObject::SendMessage) when the clip passes their time.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace pf {

class Sprite;
class SceneObject;

enum class WrapMode { Once, Loop, PingPong, ClampForever };
enum class KeyInterpolation { Linear, Smooth, Step };

class AnimationClip {
  public:
    explicit AnimationClip(std::string name, float length = 1.0f, WrapMode wrap = WrapMode::Once);

    std::string name;
    float length;
    WrapMode wrapMode;
    // Between vector and colour keys; sprite keys always hold until the next key.
    KeyInterpolation interpolation = KeyInterpolation::Linear;

    // `path` names a child below the animated object as Transform::Find does; "" is the object.
    AnimationClip& ScaleKey(float time, Vector3 value, const std::string& path = {});
    AnimationClip& PositionKey(float time, Vector3 value, const std::string& path = {});
    AnimationClip& ColorKey(float time, Color value, const std::string& path = {});
    AnimationClip& SpriteKey(float time, std::shared_ptr<Sprite> value,
                             const std::string& path = {});
    // Each event fires once per pass through the clip (again on every loop).
    AnimationClip& Event(float time, std::string method);

    // Applies the keyed values at time t (seconds into the clip).
    void SampleInto(SceneObject& root, float t) const;

    struct EventKey {
        float time;
        std::string method;
    };
    const std::vector<EventKey>& events() const { return events_; }

  private:
    enum class Property { LocalScale, LocalPosition, Color, Sprite };
    struct Track {
        Property prop;
        std::string path;
        std::vector<float> times;
        std::vector<Color> values;  // x, y, z in r, g, b for vectors
        std::vector<std::shared_ptr<Sprite>> sprites;
    };
    Track& TrackFor(Property p, const std::string& path);
    size_t InsertTime(Track& t, float time);

    std::vector<Track> tracks_;
    std::vector<EventKey> events_;
};

class Animation : public Component {
  public:
    std::shared_ptr<AnimationClip> clip;  // the default clip
    // Plays the default clip whenever the object becomes active.
    bool playAutomatically = true;
    float speed = 1.0f;

    // Adds a clip (the first one also becomes the default); a clip of the same name is replaced.
    void AddClip(std::shared_ptr<AnimationClip> c);
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // Starts from the beginning (also when already playing). False for an unknown name.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const { return playing_ != nullptr; }
    float time() const { return time_; }

    void OnEnable() override;
    void Update() override;
    // Advances by dt seconds (Update calls it with the frame's time).
    void Advance(float dt);

  private:
    bool PlayClip(const std::shared_ptr<AnimationClip>& c);
    // Fires the events up to `upTo` not fired in this pass; false if the animation changed
    // or the object went away meanwhile.
    bool FireEvents(float upTo);

    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::shared_ptr<AnimationClip> playing_;
    float time_ = 0;
    int pass_ = 0;
    std::vector<bool> fired_;
    uint64_t playId_ = 0;
};

}  // namespace pf
