#pragma once
// Makers of the individual pictures, grouped by where they show up; art.cpp names them.
#include "platform/render/image.hpp"

namespace popfield::art {

// A ball picture is 128 px for the 0.67-unit cell.
inline constexpr int kBallPx = 128;
inline constexpr float kBallPpu = kBallPx / 0.67f;
// Other field sprites: twice the 90 px a unit of the 720-wide reference screen, sharp on HiDPI.
inline constexpr float kFieldPpu = 180.0f;
// UI pictures: one pixel per reference pixel.
inline constexpr float kUiPpu = 100.0f;

enum class BallKind { Blue, Green, Red, Violet, Yellow };
pf::Image MakeBall(BallKind kind);
pf::Image MakeCenterBall();
pf::Image MakeColorBall();
pf::Image MakeFireBall();

pf::Image MakeLauncher();
pf::Image MakeWall();
pf::Image MakeTopBar();
pf::Image MakePot();
pf::Image MakeSpider();
// The spider at colour level 0 (plain), 1 (promoted) or 2 (golden); creatures.cpp.
pf::Image MakeSpiderLevel(int level);
// The creature of Animals levels, a ball-sized picture.
pf::Image MakeCreature();
pf::Image MakeButterfly();
pf::Image MakeTargetStar();
pf::Image MakeHintArrow();
pf::Image MakeStar(bool on);
pf::Image MakeDot();
pf::Image MakeCell();
pf::Image MakeBackground();
pf::Image MakeMapBackground();
pf::Image MakeLevelButton(bool locked);
pf::Image MakeMapButtonLocked();
pf::Image MakeMapLock();
pf::Image MakeMapMarker();

pf::Image MakePanel();
enum class ButtonColor { Green, Blue, Red };
pf::Image MakeButton(ButtonColor color);
pf::Image MakeRoundButton();
pf::Image MakeClose();
pf::Image MakeHudBar();
enum class Icon { Heart, Gem, Moves, Target, Music, Sound, Settings, Pause, Plus };
pf::Image MakeIcon(Icon icon);
enum class Boost { Five, Color, Fire };
pf::Image MakeBoost(Boost boost);
pf::Image MakeStarBar(bool fill);
pf::Image MakeShade();

// Help page `page` (0-12): 480x320, what that page's level brings new.
pf::Image MakeTutorialPicture(int page);
pf::Image MakeOffMarker();

// The special pieces and the bonus pickups (pieces.cpp).
pf::Image MakeLightBall();
pf::Image MakeCloudBall();
pf::Image MakeBlackHoleBall();
pf::Image MakeElectricLiana();
pf::Image MakeBonusScore();
pf::Image MakeBonusLiana();
// Our own ad cards and the side panels.
pf::Image MakeAdBanner();
pf::Image MakeAdPreview();
pf::Image MakeAdWheel();
pf::Image MakeAdGameIcon(int game);  // 0 or 1

enum class Particle { Soft, Spark, Star, Bubble, Drop, Smoke };
pf::Image MakeParticle(Particle kind);

}  // namespace popfield::art
