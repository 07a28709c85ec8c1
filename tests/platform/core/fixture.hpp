/*
 * Gives tests an engine to run in and a record of what it does. EngineTest supplies a new world
 * and fixed frames, and Recorder is a component that writes the hooks called on it into a Journal.
 * A test adds Recorders with a pointer to the fixture's journal, runs Frames and reads back what
 * was called, how often and in what order.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace pf::test {

// Writes every lifecycle call into a shared journal as "<name>.<Hook>".
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    bool has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
    int count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
    // Gives the first match, or -1. An order check such as indexOf(a) < indexOf(b) therefore also
    // holds when a never happened; has(a) rules that out.
    int indexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

// A fresh world per test, and frames of exactly 1/60 s as in `sim`.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    // Outlives the world: Reset in TearDown still calls OnDisable/OnDestroy.
    Journal j;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Tick(1.0 / 60.0);
    }
};

class Recorder : public Component {
  public:
    explicit Recorder(Journal* j) : j_(j) {}
    void Awake() override { j_->add(name() + ".Awake"); }
    void OnEnable() override { j_->add(name() + ".OnEnable"); }
    void Start() override { j_->add(name() + ".Start"); }
    void Update() override { j_->add(name() + ".Update"); }
    void FixedUpdate() override { j_->add(name() + ".FixedUpdate"); }
    void LateUpdate() override { j_->add(name() + ".LateUpdate"); }
    void OnDisable() override { j_->add(name() + ".OnDisable"); }
    void OnDestroy() override { j_->add(name() + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { j_->add(name() + (p ? ".Pause" : ".Resume")); }

  private:
    // Not owned: the journal must live until OnDestroy has run.
    Journal* j_;
};

}  // namespace pf::test
