#pragma once
// The `sim` script's commands, one row each: the name, the arguments with their ranges, the help
// line and what runs it. The reader, `popfield --help` and the runner all read this one table, so
// a new command is one row and its executor.
#include <string>
#include <vector>

#include "app/sim/script.hpp"

namespace popfield::sim {

class Runner;

// One argument, and where the reader keeps it in the `Command`.
struct ArgDef {
    enum class Kind {
        Number,  // a plain decimal from lo to hi
        Whole,   // a whole number from lo to hi
        Cell,    // a cell index from 0 to hi; a bad one gets one message naming every cell argument
        Word,    // one word as written
        Choice,  // one of `choices`
        Rest,    // the rest of the line as written, inner spaces and all
    };
    enum class Slot { A, B, Word, Cmp, Value };
    Kind kind = Kind::Word;
    Slot slot = Slot::Word;
    const char* shown = "";  // in the usage line: "S", "X", "NAME"
    const char* what = "";   // in messages: "seconds", "tilt x in degrees"; a Choice: "key"
    double lo = 0, hi = 0;
    std::vector<std::string> choices{};
    bool optional = false;  // may be left out (only last); given, it sets `hasA`
};

struct CommandDef {
    const char* name = "";
    Op op = Op::Dump;
    std::vector<ArgDef> args{};
    const char* help = "";  // what it does, one short line
    bool (*run)(Runner&, const Command&) = nullptr;
    // Set for a command whose last argument is the rest of the line: a line with fewer
    // arguments reads "<name> needs <needs>".
    const char* needs = nullptr;
};

// In the order the help lists them.
const std::vector<CommandDef>& Commands();
// The row named `name`, or null.
const CommandDef* FindCommand(const std::string& name);
// The commands for `popfield --help`: one line each, usage, effect and ranges.
std::string CommandsHelp();

}  // namespace popfield::sim
