#pragma once

// Adds the level's fields to the `sim` snapshot and answers `until` and the level-start check.
void RegisterLevelSimFields();
// Adds `totalTargets` to the sim snapshot.
void RegisterGoalSimFields();
