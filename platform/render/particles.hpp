#pragma once
// Simple particle effects: a burst (pops), a trail (a flying ball) and a splash (a pot).
// Random draws come from pf::Random, so a run is the same for a seed.
#include <memory>
#include <vector>

#include "platform/render/drawable.hpp"
#include "platform/render/sprite.hpp"

namespace pf {

enum class ParticlePreset { Burst, Trail, Splash };

class ParticleSystem : public Drawable {
  public:
    std::shared_ptr<Sprite> sprite;  // none: a soft round dot
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float startSize = 0.25f, endSize = 0.05f;  // world units
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
    float speedMin = 1.0f, speedMax = 3.0f;  // world units per second
    float gravity = 0;                       // world units per second squared, downward
    float damping = 0;                       // share of the speed lost per second
    float direction = 90;                    // degrees, 90 = up, turned with the object
    float spread = 360;                      // degrees around `direction`
    float emitRadius = 0;                    // start within this distance of the object
    float spin = 0;                          // largest turn speed, degrees per second
    int burstCount = 20;                     // emitted when played
    float rate = 0;                          // particles per second while emitting
    float duration = 1;                      // emitting time of one play
    bool loop = false;
    bool playOnAwake = true;
    bool worldSpace = true;        // particles stay where they were emitted
    bool destroyWhenDone = false;  // destroy the object when a play is over
    int maxParticles = 400;

    void ApplyPreset(ParticlePreset p);
    void Play();
    // Ends emitting; with clear the live particles go too.
    void Stop(bool clear = false);
    void Emit(int count);
    void Clear() { particles_.clear(); }
    // From Play until Stop, or until a play without loop has emitted and every particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    struct Particle {
        Vector2 pos, vel;
        float age = 0, life = 1, angle = 0, spin = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Start() override;
    void Update() override;
    void Draw(const DrawContext& ctx) override;

  private:
    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float elapsed_ = 0, emitDebt_ = 0;
};

}  // namespace pf
