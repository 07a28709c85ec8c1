#pragma once
// Every picture in the game, drawn by code at start-up. World sizes are in field units (the play
// area is 8 wide, a ball 0.67); UI pictures use 100 px a unit, one pixel per reference pixel of the
// 720x1280 layout. Pivots are the picture centre.
//
//  name                        px         world size     what
//  ball_blue                   128x128    0.67           glossy blue ball, ring mark
//  ball_green                  128x128    0.67           green ball, triangle mark
//  ball_red                    128x128    0.67           red ball, square mark
//  ball_violet                 128x128    0.67           violet ball, diamond mark
//  ball_yellow                 128x128    0.67           yellow ball, star mark
//  ball_centerball             128x128    0.67           "Cherry": smiling cherries in a bubble
//  ball_colorball              128x128    0.67           rainbow ball (colour boost)
//  ball_fireball               128x128    0.67           burning ball (fire boost)
//  launcher                    288x216    1.6 x 1.2      catapult cart; the ball sits on the pivot
//  wall                        54x360     0.3 x 2        side wall strip, tiles vertically
//  topbar                      1440x90    8 x 0.5        rail the field hangs from
//  pot                         270x180    1.5 x 1.0      scoring pot, mouth at the top
//  spider                      108x108    0.6            cute spider
//  butterfly                   90x90      0.5            butterfly
//  target_star                 90x90      0.5            gold star flying to the goal counter
//  hint_arrow                  81x108     0.45 x 0.6     glowing up arrow
//  star_on / star_off          128x128    1.28 (UI)      filled gold star / empty star slot
//  dot                         32x32      0.15           white aim-guide dot, tinted in game
//  cell                        1x1        0.67           clear (cells are invisible)
//  background                  720x1278   8 x 14.2       dusk gradient with soft bokeh
//  map_background              720x1278   8 x 14.2       meadow with a winding path; tiles
//                                                        vertically, path centre at MapPathX
//  level_button(_locked)       162x162    0.9            map button (number drawn on top)
//  map_button_locked           162x162    0.9            locked map button, stone, no padlock
//  map_lock                    96x96      0.53           padlock badge of a locked level
//  map_marker                  128x160    0.71 x 0.89    berry pin with a star, the player
//  ui_panel                    600x700    UI             popup card with ribbon header
//  ui_button(_blue, _red)      280x100    UI             green / blue / red pill buttons
//  ui_button_round             96x96      UI             round orange button for icons
//  ui_close                    80x80      UI             round red X button
//  ui_topbar                   720x140    UI             HUD strip (120 bar + shadow)
//  ui_icon_*                   96x96      UI             heart gem moves target music sound
//                                                        settings pause plus
//  ui_boost_five/_color/_fire  96x96      UI             boost badges
//  ui_star_bar_bg / _fill      400x36     UI             progress track / gold fill (crop it)
//  ui_shadow                   8x8        UI             translucent dark dim, stretch it
//  ui_off                      120x120    UI             red slash: a settings toggle is off
//  ad_banner                   560x90     UI             our banner strip (text on top)
//  ad_preview                  420x260    UI             a level's first rows, for the preview card
//  ad_wheel                    220x220    UI             the turning wheel of other games
//  ad_game_0 / ad_game_1       96x96      UI             the two other games' icons
//  tutorial_0 ... tutorial_12  480x320    UI             help pages: what each level brings new
//  ball_light                  128x128    0.67           glowing bulb with a bolt (light piece)
//  ball_cloud                  128x128    0.67           puffy cloud with a "?" (hidden colour)
//  ball_black_hole             128x128    0.67           dark swirl with a violet rim
//  electric_liana              1440x72    8 x 0.4        glowing vine across the field
//  bonus_score / bonus_liana   90x90      0.5            gold "+" coin / leaf with a spark
//  particle_soft/_spark/_star/_bubble/_drop/_smoke
//                              64x64      0.5            white particle sprites, tinted in game
#include <string>
#include <vector>

#include "platform/render/image.hpp"

namespace popfield::art {

// Every picture the game uses, by name.
const std::vector<std::string>& Names();
// Makes the named picture; an empty Image for an unknown name. Same bytes every run.
pf::Image Make(const std::string& name);

// Horizontal centre of the map's path (world units from the picture's centre) at height y
// (world units from the centre, up positive); repeats every 14.2 units like the picture.
float MapPathX(float y);

}  // namespace popfield::art
