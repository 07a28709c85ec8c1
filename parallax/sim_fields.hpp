#pragma once
// The `parallax` field of the `sim` snapshot: the view direction and the source in use.
void RegisterParallaxSimFields();
