#pragma once

// Adds the player record to the `sim` snapshot: lives, gems, the boost stock,
// and the stored stars and best score of the chosen level.
void RegisterRecordSimFields();
