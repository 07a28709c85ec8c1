#pragma once

// The snapshot's `sound` and `music` (the stored 0/1 of the settings toggles) and `sounds`
// (how often each effect was played this run).
void RegisterUiSimFields();
