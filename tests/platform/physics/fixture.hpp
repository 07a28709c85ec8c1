/*
 * Builds small physics scenes for the tests, advances them and records which contacts they report.
 * A test places objects with the builders, runs frames or steps, then counts lines in a journal
 * that its contact logs share. Colliders made without a body stay static, and only the ball
 * builder adds one.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics.hpp"

namespace pf::test {

// A fresh world and default settings per test; frames of exactly 1/60 s as in `sim`, so a
// second holds 50 physics steps.
class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        RestoreSettings();
        Physics2D::Install();
    }
    void TearDown() override {
        Engine::Reset();
        RestoreSettings();
    }
    // Runs both before and after a test, so a changed setting neither reaches the next test nor
    // comes in from an earlier one.
    static void RestoreSettings() {
        Physics2D::SetGravity({0, -9.81f});
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b) Physics2D::IgnoreLayerCollision(a, b, false);
        Physics2D::queriesHitTriggers = true;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Tick(1.0 / 60.0);
    }
    // Runs frames until exactly `steps` more physics steps have run.
    static void Steps(int steps) {
        // A frame of 1/60 s is shorter than a step of 1/50 s, so some frames run no step and the
        // loop counts steps, not frames: five steps take about six frames.
        long long target = Time::physicsStepCount() + steps;
        while (Time::physicsStepCount() < target) Engine::Get().Tick(1.0 / 60.0);
    }

    static SceneObject* At(const std::string& name, Vector2 pos, Transform* parent = nullptr) {
        SceneObject* o = CreateObject(name, parent);
        // Set after parenting and in world space, so a parent's offset does not shift it.
        o->transform().SetPosition(pos);
        return o;
    }
    static CircleCollider2D* Circle(const std::string& name, Vector2 pos, float radius,
                                    Transform* parent = nullptr) {
        return At(name, pos, parent)->AddComponent<CircleCollider2D>(radius);
    }
    static BoxCollider2D* Box(const std::string& name, Vector2 pos, Vector2 size,
                              Transform* parent = nullptr) {
        return At(name, pos, parent)->AddComponent<BoxCollider2D>(size);
    }
    // A dynamic ball.
    static Rigidbody2D* Ball(const std::string& name, Vector2 pos, float radius = 0.25f) {
        SceneObject* o = At(name, pos);
        o->AddComponent<CircleCollider2D>(radius);
        return o->AddComponent<Rigidbody2D>();
    }
};

// Writes every contact call into a journal as "<object>.<Hook>:<other object>".
struct Journal {
    std::vector<std::string> lines;
    int count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
    int countPrefix(const std::string& prefix) const {
        int n = 0;
        // Matches only at the start: "ball." counts what the ball heard, not
        // "pad.TriggerEnter:ball".
        for (auto& l : lines) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

class ContactLog : public Component {
  public:
    explicit ContactLog(Journal* j) : j_(j) {}
    void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Add("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit", o); }
    void OnCollisionEnter2D(Collision2D& c) override {
        // Copied so a test can read it after the step; stay and exit calls leave it alone.
        lastEnter = c;
        Add("CollisionEnter", *c.collider);
    }
    void OnCollisionStay2D(Collision2D& c) override { Add("CollisionStay", *c.collider); }
    void OnCollisionExit2D(Collision2D& c) override { Add("CollisionExit", *c.collider); }
    Collision2D lastEnter;

  private:
    void Add(const char* hook, Collider2D& other) {
        j_->lines.push_back(name() + "." + hook + ":" + other.name());
    }
    // Not owned: the journal must outlive any contact call. Logs sharing one keep their calls in
    // order across objects.
    Journal* j_;
};

}  // namespace pf::test
