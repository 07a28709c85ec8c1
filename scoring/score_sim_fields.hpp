#pragma once
// The sim snapshot's score fields: score, stars, doubleScore.
void RegisterScoreSimFields();
