#pragma once
// The level start, run when the field's builder wakes on "Creator".
class creatorBall;

// Refuses a scene that lacks a value, or a level file that cannot be loaded (the level does not
// start); otherwise the builder builds the field, and the shot's neighbours, the cells' balls,
// the spiders and the pickups start with it.
void StartLevelOnField(creatorBall& builder);
