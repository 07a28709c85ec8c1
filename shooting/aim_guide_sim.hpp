#pragma once
// The sim snapshot field "guide": {"drawing", "dots": [first leg, second leg] as last placed,
// "visible": dots shown now, "waypoints": [[x, y] x 3], "color": [r, g, b]}.
void RegisterAimGuideSimFields();
