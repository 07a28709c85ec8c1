#pragma once

// Adds the launcher's fields to the `sim` snapshot and answers `ready`, `settle` and
// `shoot-cell`.
void RegisterShootingSimFields();
