/*
 * Simulates particles on the CPU and draws each one as a quad. Play resets the clock and emits the
 * burst; Update then emits by rate, ages and moves the particles and decides when the play is
 * over. Draw changes no particle: it derives size and colour from age over life. Stored positions
 * are in world space or in the object's own space depending on worldSpace, and Emit and Draw both
 * read that flag, so switching it while particles are alive reinterprets their positions.
 */
#include "platform/render/particles.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace pf {

namespace {
// A soft white dot for systems without a sprite.
const std::shared_ptr<Sprite>& DefaultDot() {
    // Held through a pointer that is never deleted, so no destructor runs for the sprite at exit.
    static auto* dot = new std::shared_ptr<Sprite>([] {
        const int n = 32;
        Image img(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Samples pixel centres mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives
                // 0.96875, so the dot is symmetric.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = Mathf::Clamp01(1.0f - d);
                uint8_t* p = img.at(x, y);
                p[0] = p[1] = p[2] = 255;
                // The smoothstep curve is flat at both ends, so neither the rim nor the centre
                // shows an edge: a = 0.25 gives 0.156, a = 0.5 gives 0.5.
                p[3] = ToByte(a * a * (3 - 2 * a));
            }
        img.pixelsPerUnit = static_cast<float>(n);
        return Sprite::Create(img, "particle_dot");
    }());
    return *dot;
}
}  // namespace

// Leaves sprite, startColor and maxParticles alone. endColor is computed from startColor at the
// time of the call, so set startColor first.
void ParticleSystem::ApplyPreset(ParticlePreset p) {
    switch (p) {
        case ParticlePreset::Burst:
            burstCount = 18, rate = 0, duration = 0.1f, loop = false;
            speedMin = 1.5f, speedMax = 4.0f, lifetimeMin = 0.3f, lifetimeMax = 0.6f;
            startSize = 0.22f, endSize = 0.04f, gravity = 2.0f, damping = 2.5f;
            direction = 90, spread = 360, emitRadius = 0.15f, spin = 180;
            endColor = {startColor.r, startColor.g, startColor.b, 0};
            break;
        case ParticlePreset::Trail:
            // At 60 per second and lives of 0.25 to 0.4 seconds, about 15 to 24 particles are
            // alive at once.
            burstCount = 0, rate = 60, duration = 1, loop = true;
            speedMin = 0.05f, speedMax = 0.3f, lifetimeMin = 0.25f, lifetimeMax = 0.4f;
            startSize = 0.3f, endSize = 0.05f, gravity = 0, damping = 0;
            direction = 90, spread = 360, emitRadius = 0.05f, spin = 0;
            worldSpace = true;
            endColor = {startColor.r, startColor.g, startColor.b, 0};
            break;
        case ParticlePreset::Splash:
            burstCount = 24, rate = 0, duration = 0.1f, loop = false;
            speedMin = 2.5f, speedMax = 5.0f, lifetimeMin = 0.5f, lifetimeMax = 0.9f;
            startSize = 0.18f, endSize = 0.06f, gravity = 9.0f, damping = 0.5f;
            // A spread of 70 around 90 sends particles between 55 and 125 degrees.
            direction = 90, spread = 70, emitRadius = 0.2f, spin = 0;
            endColor = {startColor.r, startColor.g, startColor.b, 0.2f};
            break;
    }
}

// A Play made before Start is left running, not restarted with a second burst.
void ParticleSystem::Start() {
    if (playOnAwake && !playing_) Play();
}

// Particles still alive from an earlier play stay and count toward maxParticles.
void ParticleSystem::Play() {
    playing_ = emitting_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

// Without clear, live particles keep moving until they die. As playing_ is already false by then,
// the end-of-play step in Update, with its destroyWhenDone, does not run.
void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

// Works without Play too. Particles beyond maxParticles are dropped, not postponed, and a count of
// zero or less adds none.
void ParticleSystem::Emit(int count) {
    const Placement2D at = PlacementOf(transform());
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        // In the object's own space its angle is left out, because Draw turns the positions with
        // the transform and would otherwise turn them twice.
        float dirDeg =
            direction + (worldSpace ? at.angle : 0) + Random::Range(-0.5f, 0.5f) * spread;
        float rad = dirDeg * Mathf::Deg2Rad;
        float speed = Random::Range(speedMin, speedMax);
        p.vel = {std::cos(rad) * speed, std::sin(rad) * speed};
        // The square root spreads the starts evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area.
        float r = emitRadius * std::sqrt(Random::value());
        float a = Random::Range(0.0f, 2 * Mathf::PI);
        Vector2 offset{std::cos(a) * r, std::sin(a) * r};
        p.pos = worldSpace ? Vector2(at.position) + offset : offset;
        // The lower bound keeps Draw from dividing age by a zero life.
        p.life = std::max(0.01f, Random::Range(lifetimeMin, lifetimeMax));
        p.angle = spin != 0 ? Random::Range(0.0f, 360.0f) : 0.0f;
        p.spin = spin != 0 ? Random::Range(-spin, spin) : 0.0f;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (emitting_) {
        elapsed_ += dt;
        if (rate > 0) {
            // The fraction is carried over: at rate 60 and dt 0.025 the debt is 1.5, so one is
            // emitted and 0.5 is kept, and the next frame emits two. Without it, a rate below the
            // frame rate would emit nothing.
            emitDebt_ += rate * dt;
            int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
        }
        if (elapsed_ >= duration) {
            if (loop) {
                // Keeps the overshoot, so 1.02 with duration 1 goes on from 0.02. The lower bound
                // avoids fmod by zero, which gives NaN. A long frame spanning several periods
                // still emits one burst.
                elapsed_ = std::fmod(elapsed_, std::max(duration, 1e-3f));
                if (burstCount > 0) Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    // Clamped at zero so that a long frame stops the particles instead of reversing them; damping
    // 2.5 with dt 0.02 keeps 0.95 of the speed.
    const float keep = std::max(0.0f, 1.0f - damping * dt);
    // Survivors are packed to the front in order; w never passes i, so no unread particle is
    // overwritten.
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) continue;
        p.vel.y -= gravity * dt;
        p.vel = p.vel * keep;
        p.pos += p.vel * dt;
        p.angle += p.spin * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);
    // Runs once per play, since it clears playing_. While loop is set, emitting_ stays on and the
    // play does not end by itself.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        if (destroyWhenDone) pf::Destroy(&sceneObject());
    }
}

void ParticleSystem::Draw(const DrawContext& ctx) {
    if (particles_.empty()) return;
    const Sprite& spr = sprite ? *sprite : *DefaultDot();
    const Placement2D at = PlacementOf(transform());
    const Vector2 base = spr.size();
    // The longer side takes the particle's size: a 2 x 1 sprite at size 0.3 is drawn 0.3 x 0.15.
    const float baseMax = std::max(base.x, base.y);
    if (baseMax <= 0) return;
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        float size = Mathf::LerpUnclamped(startSize, endSize, t);
        Placement2D pl;
        if (worldSpace) {
            pl.position = {p.pos.x, p.pos.y, at.position.z};
            pl.scale = {size / baseMax, size / baseMax};
        } else {
            // The object's position, turn and scale act on particles in its own space only;
            // world-space ones take just its z.
            pl.position = transform().TransformPoint({p.pos.x, p.pos.y, 0});
            pl.scale = {size / baseMax * at.scale.x, size / baseMax * at.scale.y};
        }
        // The default dot is round: turning it would only cost time.
        pl.angle = sprite ? p.angle + (worldSpace ? 0 : at.angle) : 0.0f;
        QuadCmd q;
        if (SpriteQuad(ctx, spr, pl, false, false, Color::Lerp(startColor, endColor, t), q))
            ctx.out->DrawQuad(q);
    }
}

}  // namespace pf
