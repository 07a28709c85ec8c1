#pragma once
// The `popfield sim` script: one command a line, '#' starts a comment, coordinates in world
// units. The whole script is checked before anything runs.
#include <string>
#include <vector>

namespace popfield::sim {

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
};

struct Command {
    int line = 0;
    Op op = Op::Dump;
    std::string text;     // the line as written, for messages
    double a = 0, b = 0;  // numbers: seconds, x/y, row/column
    bool hasA = false;    // an optional number was given
    std::string word;     // state, key, name, file or expect path
    std::string cmp;      // expect: the operator
    std::string value;    // expect: the value as written
};

// Returns false on the first bad line, with "line N: ..." in `error`.
bool ParseScript(const std::string& text, std::vector<Command>* out, std::string* error);

}  // namespace popfield::sim
