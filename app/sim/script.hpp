#pragma once
// The `popfield sim` script: one command a line, '#' starts a comment, coordinates in world
// units. The whole script is checked before anything runs.
#include <cstddef>
#include <string>
#include <vector>

namespace popfield::sim {

// The range of every number a script holds; a value outside it is a bad line.
constexpr double kMaxSeconds = 3600;                // wait, and the limits of until/ready/settle
constexpr long long kMaxFrames = 216000;            // frames: one hour
constexpr double kMaxCoordinate = 100;              // |x|, |y| of a pointer or shot
constexpr long long kMaxRow = 70, kMaxColumn = 10;  // shoot-cell: the cells of the field
constexpr double kMaxAwaySeconds = 10 * 365.25 * 86400;  // away: ten years
constexpr double kMaxTiltDegrees = 90;                   // tilt: |x|, |y| of the device
constexpr double kDefaultLimit = 60;  // until, ready, settle without a limit; shoot's ready

enum class Op {
    Wait,
    Frames,
    Until,
    Ready,
    Press,
    Drag,
    Release,
    Shoot,
    ShootCell,
    Settle,
    Tap,
    Key,
    Pause,
    Resume,
    Away,
    Crash,
    Screenshot,
    Dump,
    Expect,
    Tilt,
    AdClose,
    AdEvent,
};

struct CommandDef;

struct Command {
    int line = 0;
    Op op = Op::Dump;
    std::string text;     // the line as written, for messages
    double a = 0, b = 0;  // numbers: seconds, x/y, row/column
    bool hasA = false;    // an optional number was given
    std::string word;     // state, key, name, file, expect path or ad event
    std::string cmp;      // expect: the operator
    std::string value;    // expect: the value as written

    const CommandDef* def = nullptr;  // its row of the command table
};

// Script text as messages show it: on one line (control characters as '?') and cut short.
std::string ShownText(const std::string& s, size_t max = 80);

// Returns false on the first bad line, with "line N: ..." in `error`.
bool ParseScript(const std::string& text, std::vector<Command>* out, std::string* error);

}  // namespace popfield::sim
