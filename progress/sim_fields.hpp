#pragma once

// Adds the player record to the `sim` snapshot: lives, gems, the boost stock,
// the stored stars and best score of the chosen level, whether saving fails, the map's locks
// and stars, and the life countdown.
void RegisterRecordSimFields();
