/*
 * Finds a picture by its text name and draws it on request. A single table pairs each name with a
 * function that takes no arguments and returns the finished image; the list of names and the
 * lookup both read that table, so they cannot drift apart. A caller can walk the names and ask for
 * each picture in turn. Nothing is cached here: each request runs the drawing code again and hands
 * the caller a new image.
 */
#include "content/art/art.hpp"

#include "content/art/pictures.hpp"
#include "platform/core/log.hpp"

namespace popfield::art {

namespace {

// One row of the table. The name is a string literal, so the pointer stays valid for the whole
// run. The maker is a plain function pointer, which means a lambda in the table must not capture
// anything.
struct Entry {
    const char* name;
    pf::Image (*make)();
};

// Makers that need an argument are wrapped in a lambda that fixes it, so "star_on" and "star_off"
// share MakeStar with true and false. Names must be unique, because the lookup stops at the first
// match and a second row with the same name would never be drawn. A new picture needs just one row
// here to be both listed and drawable.
const Entry kPictures[] = {
    {"ball_blue", [] { return MakeBall(BallKind::Blue); }},
    {"ball_green", [] { return MakeBall(BallKind::Green); }},
    {"ball_red", [] { return MakeBall(BallKind::Red); }},
    {"ball_violet", [] { return MakeBall(BallKind::Violet); }},
    {"ball_yellow", [] { return MakeBall(BallKind::Yellow); }},
    {"ball_centerball", MakeCenterBall},
    {"ball_colorball", MakeColorBall},
    {"ball_fireball", MakeFireBall},
    {"launcher", MakeLauncher},
    {"wall", MakeWall},
    {"topbar", MakeTopBar},
    {"pot", MakePot},
    {"spider", MakeSpider},
    {"spider_0", [] { return MakeSpiderLevel(0); }},
    {"spider_1", [] { return MakeSpiderLevel(1); }},
    {"spider_2", [] { return MakeSpiderLevel(2); }},
    {"ball_animal", MakeCreature},
    {"butterfly", MakeButterfly},
    {"target_star", MakeTargetStar},
    {"hint_arrow", MakeHintArrow},
    {"star_on", [] { return MakeStar(true); }},
    {"star_off", [] { return MakeStar(false); }},
    {"dot", MakeDot},
    {"cell", MakeCell},
    {"background", MakeBackground},
    {"map_background", MakeMapBackground},
    {"level_button", [] { return MakeLevelButton(false); }},
    {"level_button_locked", [] { return MakeLevelButton(true); }},
    {"map_button_locked", MakeMapButtonLocked},
    {"map_lock", MakeMapLock},
    {"map_marker", MakeMapMarker},
    {"ui_panel", MakePanel},
    {"ui_button", [] { return MakeButton(ButtonColor::Green); }},
    {"ui_button_blue", [] { return MakeButton(ButtonColor::Blue); }},
    {"ui_button_red", [] { return MakeButton(ButtonColor::Red); }},
    {"ui_button_round", MakeRoundButton},
    {"ui_close", MakeClose},
    {"ui_topbar", MakeHudBar},
    {"ui_icon_heart", [] { return MakeIcon(Icon::Heart); }},
    {"ui_icon_gem", [] { return MakeIcon(Icon::Gem); }},
    {"ui_icon_moves", [] { return MakeIcon(Icon::Moves); }},
    {"ui_icon_target", [] { return MakeIcon(Icon::Target); }},
    {"ui_icon_music", [] { return MakeIcon(Icon::Music); }},
    {"ui_icon_sound", [] { return MakeIcon(Icon::Sound); }},
    {"ui_icon_settings", [] { return MakeIcon(Icon::Settings); }},
    {"ui_icon_pause", [] { return MakeIcon(Icon::Pause); }},
    {"ui_icon_plus", [] { return MakeIcon(Icon::Plus); }},
    {"ui_boost_five", [] { return MakeBoost(Boost::Five); }},
    {"ui_boost_color", [] { return MakeBoost(Boost::Color); }},
    {"ui_boost_fire", [] { return MakeBoost(Boost::Fire); }},
    {"ui_star_bar_bg", [] { return MakeStarBar(false); }},
    {"ui_star_bar_fill", [] { return MakeStarBar(true); }},
    {"ui_shadow", MakeShade},
    {"ui_off", MakeOffMarker},
    {"ad_banner", MakeAdBanner},
    {"ad_preview", MakeAdPreview},
    {"ad_wheel", MakeAdWheel},
    {"ad_game_0", [] { return MakeAdGameIcon(0); }},
    {"ad_game_1", [] { return MakeAdGameIcon(1); }},
    {"tutorial_0", [] { return MakeTutorialPicture(0); }},
    {"tutorial_1", [] { return MakeTutorialPicture(1); }},
    {"tutorial_2", [] { return MakeTutorialPicture(2); }},
    {"tutorial_3", [] { return MakeTutorialPicture(3); }},
    {"tutorial_4", [] { return MakeTutorialPicture(4); }},
    {"tutorial_5", [] { return MakeTutorialPicture(5); }},
    {"tutorial_6", [] { return MakeTutorialPicture(6); }},
    {"tutorial_7", [] { return MakeTutorialPicture(7); }},
    {"tutorial_8", [] { return MakeTutorialPicture(8); }},
    {"tutorial_9", [] { return MakeTutorialPicture(9); }},
    {"tutorial_10", [] { return MakeTutorialPicture(10); }},
    {"tutorial_11", [] { return MakeTutorialPicture(11); }},
    {"tutorial_12", [] { return MakeTutorialPicture(12); }},
    {"particle_soft", [] { return MakeParticle(Particle::Soft); }},
    {"particle_spark", [] { return MakeParticle(Particle::Spark); }},
    {"particle_star", [] { return MakeParticle(Particle::Star); }},
    {"particle_bubble", [] { return MakeParticle(Particle::Bubble); }},
    {"particle_drop", [] { return MakeParticle(Particle::Drop); }},
    {"particle_smoke", [] { return MakeParticle(Particle::Smoke); }},
    {"ball_light", MakeLightBall},
    {"ball_cloud", MakeCloudBall},
    {"ball_black_hole", MakeBlackHoleBall},
    {"electric_liana", MakeElectricLiana},
    {"bonus_score", MakeBonusScore},
    {"bonus_liana", MakeBonusLiana},
};

}  // namespace

const std::vector<std::string>& Names() {
    // Built once, on the first call, in table order. Being static, it lives on after the call, so
    // the returned reference stays valid and later calls do no work.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Entry& e : kPictures) v.emplace_back(e.name);
        return v;
    }();
    return names;
}

pf::Image Make(const std::string& name) {
    // A linear search that compares the whole text, case included: "ball_blue" matches,
    // "Ball_blue" does not. The maker runs only for the matching row, so a failed lookup draws
    // nothing.
    for (const Entry& e : kPictures)
        if (name == e.name) return e.make();
    // An unknown name is logged and gives an empty image instead of stopping the program, so
    // callers have to cope with an image without pixels.
    pf::Log("art", "no picture named '" + name + "'");
    return {};
}

}  // namespace popfield::art
