/*
 * Maps clip names to the functions that synthesise them. A single table drives both the list of
 * names and the lookup, so a new row shows up in both. Nothing is cached: each request renders its
 * clip again.
 */
#include "content/sound/sound.hpp"

#include "content/sound/clips.hpp"
#include "platform/core/log.hpp"

namespace popfield::sound {

namespace {

struct Entry {
    const char* name;
    pf::ClipData (*make)();
};

// Wraps a parameterless effect in Finish as a plain function that fits the table's pointer. The
// swishes need arguments, so they use captureless lambdas, which convert to the same pointer type.
template <Buf (*F)()>
pf::ClipData Fx() {
    return Finish(F());
}
template <int N>
pf::ClipData ComboFx() {
    return Finish(Combo(N));
}

const Entry kClips[] = {
    {"click", Fx<Click>},
    {"swish0", [] { return Finish(Swish(500, 3200, 0.34, 5)); }},
    {"swish1", [] { return Finish(Swish(2800, 450, 0.4, 6)); }},
    {"hit", Fx<Hit>},
    {"gameOver", Fx<GameOver>},
    {"alert", Fx<Alert>},
    {"coins", Fx<Coins>},
    {"winSound", Fx<WinSound>},
    {"aplauds", Fx<Applause>},
    {"OutOfMoves", Fx<OutOfMoves>},
    {"combo1", ComboFx<1>},
    {"combo2", ComboFx<2>},
    {"combo3", ComboFx<3>},
    {"combo4", ComboFx<4>},
    {"combo5", ComboFx<5>},
    {"combo6", ComboFx<6>},
    {"combo7", ComboFx<7>},
    {"bug", Fx<Bug>},
    {"bugDissapier", Fx<BugGone>},
    {"pops", Fx<Pop>},
    {"boiling", Fx<Boiling>},
    {"kreakWheel", Fx<CreakWheel>},
    {"spark", Fx<Spark>},
    {"scoringStar", Fx<ScoringStar>},
    {"scoring", Fx<Scoring>},
    {"Boom", Fx<Boom>},
    {"black_hole", Fx<BlackHole>},
    {"music", Music},
};

}  // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Entry& e : kClips) v.emplace_back(e.name);
        return v;
    }();
    return names;
}

pf::ClipData Make(const std::string& name) {
    // Names must match exactly, including case. An unknown one is logged and yields an empty clip.
    for (const Entry& e : kClips)
        if (name == e.name) return e.make();
    pf::Log("sound", "no clip named '" + name + "'");
    return {};
}

}  // namespace popfield::sound
