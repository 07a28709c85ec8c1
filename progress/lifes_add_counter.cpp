/*
 * Turns time gone by into lives. Each enable clears startTimer; the next Update with lives missing
 * calls CheckPassedTime to credit the time since DateOfExit, and from then on TimeCount takes off
 * each frame's time. DateOfExit, countdown and lives are static in InitScript, so the stamp one
 * label leaves when disabled serves the next label to appear.
 */
#include "progress/lifes_add_counter.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/clock.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"
#include "progress/init_script.hpp"
#include "progress/record_time.hpp"

namespace {
// The record's operations run on its live instance; lives and the countdown are class-wide.
InitScript* Record() {
    return InitScript::Instance.get();
}
}  // namespace

// Rounds down: 899.5 gives 14 minutes and 59 seconds, "14:59". Zero or less shows "00:00".
std::string LIFESAddCounter::FormatTime(float seconds) {
    const float t = seconds > 0 ? seconds : 0;
    const int m = static_cast<int>(std::floor(t / 60));
    const int s = static_cast<int>(std::floor(t - 60.0f * static_cast<float>(m)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
    return buf;
}

void LIFESAddCounter::Start() {
    if (!text) text = sceneObject().GetComponent<pf::UIText>();
}

void LIFESAddCounter::OnEnable() {
    // The next frame credits the time since the label was last shown.
    startTimer = false;
}

void LIFESAddCounter::OnDisable() {
    InitScript::DateOfExit = InitScriptName::DateOfExitNow();
}

void LIFESAddCounter::OnApplicationPause(bool paused) {
    if (paused)
        InitScript::DateOfExit = InitScriptName::DateOfExitNow();
    else
        startTimer = false;
}

void LIFESAddCounter::ResetTimer() {
    InitScript::RestLifeTimer = TotalTimeForRestLife;
}

void LIFESAddCounter::TimeCount(float tick) {
    // A countdown at 0 starts afresh before the tick is taken off.
    if (InitScript::RestLifeTimer <= 0) ResetTimer();
    InitScript::RestLifeTimer -= tick;
    if (InitScript::RestLifeTimer <= 1 && InitScript::Lifes < InitScript::CapOfLife) {
        if (InitScript* r = Record()) r->AddLife(1);
        // Comes after AddLife, whose sync may reload the countdown from the store and undo an
        // earlier reset.
        ResetTimer();
    }
}

bool LIFESAddCounter::CheckPassedTime() {
    if (InitScript::DateOfExit.empty() || InitScript::DateOfExit == InitScriptName::kZeroDateOfExit)
        InitScript::DateOfExit = InitScriptName::DateOfExitNow();
    double elapsed =
        pf::DeviceClock::Now() - InitScriptName::ParseDateOfExit(InitScript::DateOfExit);
    // A clock set back must not lengthen the wait.
    if (elapsed < 0) elapsed = 0;
    // With 3 of 5 lives and 900 s for each, 2 are missing and the limit is 1800 s: 2000 s away
    // refills all lives and leaves no countdown to run.
    const int missing = InitScript::CapOfLife - InitScript::Lifes;
    if (elapsed <= static_cast<double>(TotalTimeForRestLife) * missing) {
        TimeCount(static_cast<float>(elapsed));
        return true;
    }
    if (InitScript* r = Record()) r->RestoreLifes();
    InitScript::RestLifeTimer = 0;
    return false;
}

void LIFESAddCounter::Update() {
    // Without a record nothing can be credited; the label waits for one.
    if (!Record()) return;
    // The elapsed time is credited once, as startTimer then stays true. A refill leaves it false,
    // but with full lives the check is not made again.
    if (!startTimer && InitScript::Lifes < InitScript::CapOfLife)
        if (CheckPassedTime()) startTimer = true;
    if (startTimer) TimeCount(pf::Time::deltaTime());
    pf::UIText* label = text.get();
    if (!label || !sceneObject().activeInHierarchy()) return;
    if (InitScript::Lifes < InitScript::CapOfLife) {
        label->SetEnabled(true);
        label->text = FormatTime(InitScript::RestLifeTimer);
    } else {
        label->text = "FULL";
    }
}
