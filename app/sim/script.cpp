#include "app/sim/script.hpp"

#include <cstdio>
#include <sstream>
#include <utility>

#include "app/options.hpp"
#include "app/sim/commands.hpp"

namespace popfield::sim {

namespace {
// The same white space as the word splitter (operator>> uses isspace): a line of only \v or \f
// is blank, not a command without a name.
constexpr const char* kSpace = " \t\r\n\v\f";

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(kSpace);
    // Without this exit a blank string would reach substr with npos, which throws. Past it a last
    // non-space must exist too: for "  ab " b is 2, e is 3 and the length 2.
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(kSpace);
    return s.substr(b, e - b + 1);
}

// Runs of white space count as one gap, so no word is ever empty and callers may read w[0].
std::vector<std::string> Split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The text after the first `n` words.
std::string RestAfter(const std::string& s, int n) {
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        // Skips the gap, then the word. For "tap Level  3" and n = 1, pos stops at 3 and the
        // result is "Level  3" with its inner spaces kept.
        pos = s.find_first_not_of(kSpace, pos);
        pos = s.find_first_of(kSpace, pos);
        // The string ends with the n-th word or earlier, so nothing follows it.
        if (pos == std::string::npos) return "";
    }
    return Trim(s.substr(pos));
}

// Optional sign and digits: a whole number, whatever its size.
bool IsWholeNumber(const std::string& w) {
    // A sign alone fails: i is then 1, which is not below the size.
    size_t i = w[0] == '-' || w[0] == '+' ? 1 : 0;
    return i < w.size() && w.find_first_not_of("0123456789", i) == std::string::npos;
}

std::string Num(double v) {
    char buf[32];
    // Ten significant digits print the largest limit, 315576000 seconds, in full and without
    // trailing zeros.
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

}  // namespace

std::string ShownText(const std::string& s, size_t max) {
    std::string out;
    for (size_t i = 0; i < s.size() && i < max; ++i) {
        // As a signed char, a byte from 0x80 up would be negative and pass for a control
        // character; unsigned, UTF-8 text goes through unchanged. The limit counts bytes.
        unsigned char ch = static_cast<unsigned char>(s[i]);
        out += ch < 0x20 || ch == 0x7f ? '?' : s[i];
    }
    if (s.size() > max) out += "...";
    return out;
}

namespace {
// Reads one line's arguments by its command's row; false (with `error` set) on the first bad one.
class LineReader {
  public:
    LineReader(int lineNo, const std::string& line, std::vector<std::string> words,
               std::string* error)
        : lineNo_(lineNo), line_(line), words_(std::move(words)), error_(error) {}

    bool Read(const CommandDef& def, Command* c) {
        const size_t n = words_.size() - 1;
        size_t required = 0;
        bool rest = false;
        for (const ArgDef& a : def.args) {
            required += a.optional ? 0 : 1;
            rest |= a.kind == ArgDef::Kind::Rest;
        }
        if (def.needs && n < required) return Fail(words_[0] + " needs " + def.needs);
        if (n < required || (!rest && n > def.args.size())) return Count(required, def.args.size());
        for (size_t i = 1; i <= def.args.size() && i <= n; ++i)
            if (!Arg(def, def.args[i - 1], i, c)) return false;
        return true;
    }

  private:
    bool Fail(const std::string& why) {
        *error_ = "line " + std::to_string(lineNo_) + ": " + why + " (" + ShownText(line_) + ")";
        return false;
    }

    bool Count(size_t lo, size_t hi) {
        const size_t n = words_.size() - 1;
        std::string want =
            lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi);
        return Fail(words_[0] + " takes " + want + " argument" + (hi == 1 ? "" : "s") + ", got " +
                    std::to_string(n));
    }

    bool OutOfRange(size_t i, double lo, double hi, const std::string& what) {
        const std::string range = " (" + Num(lo) + " to " + Num(hi) + ")";
        if (lo == 0 && words_[i][0] == '-')
            return Fail(what + " cannot be negative, got '" + ShownText(words_[i]) + "'" + range);
        return Fail("'" + ShownText(words_[i]) + "' is out of range for " + what + range);
    }

    // The one message of a command with cell arguments: every one of them and its range.
    bool BadCell(const CommandDef& def) {
        std::string cells;
        for (const ArgDef& a : def.args) {
            if (a.kind != ArgDef::Kind::Cell) continue;
            cells += (cells.empty() ? "a " : " and a ") + std::string(a.what) + " from 0 to " +
                     Num(a.hi);
        }
        return Fail(std::string(def.name) + " needs " + cells + ", whole numbers from 0");
    }

    // Reads argument i (from 1) by its definition into the command.
    bool Arg(const CommandDef& def, const ArgDef& a, size_t i, Command* c) {
        const std::string& w = words_[i];
        double number = 0;
        std::string text = w;
        switch (a.kind) {
            case ArgDef::Kind::Number:
                if (!ParseNumber(w, &number))
                    return Fail("'" + ShownText(w) + "' is not a number (" + a.what + ")");
                if (number < a.lo || number > a.hi) return OutOfRange(i, a.lo, a.hi, a.what);
                break;
            case ArgDef::Kind::Whole: {
                long long v;
                if (!IsWholeNumber(w))
                    return Fail("'" + ShownText(w) + "' is not a whole number of " + a.what);
                // Too many digits for ParseInt is out of range as well.
                if (!ParseInt(w, &v) || v < a.lo || v > a.hi)
                    return OutOfRange(i, a.lo, a.hi, a.what);
                number = static_cast<double>(v);
                break;
            }
            case ArgDef::Kind::Cell: {
                long long v;
                if (!ParseInt(w, &v) || v < 0 || v > a.hi) return BadCell(def);
                number = static_cast<double>(v);
                break;
            }
            case ArgDef::Kind::Word:
                break;
            case ArgDef::Kind::Choice: {
                bool known = false;
                std::string list;
                for (const std::string& choice : a.choices) {
                    known |= w == choice;
                    list += (list.empty() ? "" : ", ") + choice;
                }
                if (!known)
                    return Fail("unknown " + std::string(a.what) + " '" + w + "' (" + list + ")");
                break;
            }
            case ArgDef::Kind::Rest:
                text = RestAfter(line_, static_cast<int>(i));
                break;
        }
        Keep(a, number, std::move(text), c);
        return true;
    }

    // Where the command keeps an argument read.
    static void Keep(const ArgDef& a, double number, std::string text, Command* c) {
        switch (a.slot) {
            case ArgDef::Slot::A:
                c->a = number;
                c->hasA = a.optional;
                break;
            case ArgDef::Slot::B:
                c->b = number;
                break;
            case ArgDef::Slot::Word:
                c->word = std::move(text);
                break;
            case ArgDef::Slot::Cmp:
                c->cmp = std::move(text);
                break;
            case ArgDef::Slot::Value:
                c->value = std::move(text);
                break;
        }
    }

    int lineNo_;
    const std::string& line_;
    std::vector<std::string> words_;
    std::string* error_;
};
}  // namespace

bool ParseScript(const std::string& text, std::vector<Command>* out, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto words = Split(line);
        if (words.empty()) continue;
        const CommandDef* def = FindCommand(words[0]);
        if (!def) {
            *error = "line " + std::to_string(lineNo) + ": unknown command '" +
                     ShownText(words[0]) + "' (" + ShownText(line) + ")";
            return false;
        }
        Command c;
        c.line = lineNo;
        c.text = line;
        c.op = def->op;
        c.def = def;
        if (!LineReader(lineNo, line, std::move(words), error).Read(*def, &c)) return false;
        out->push_back(std::move(c));
    }
    return true;
}

}  // namespace popfield::sim
