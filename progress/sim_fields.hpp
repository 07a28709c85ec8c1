#pragma once

// Adds the player record to the `sim` snapshot: lives, gems, the boost stock,
// the stored stars and best score of the chosen level, and whether saving fails.
void RegisterRecordSimFields();
