/*
 * Turns script text into a list of commands. Each line loses its comment and outer white space, is
 * split into words, and has its first word looked up in a table; a switch on the result then
 * checks the arguments with small local helpers and fills one Command. Commands are appended as
 * their lines pass, so after a failure the output still holds those from before the bad line, and
 * it is not cleared at the start either.
 */
#include "app/sim/script.hpp"

#include <cstdio>
#include <map>
#include <sstream>

#include "app/options.hpp"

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

const std::map<std::string, Op>& Ops() {
    // Built on the first call and shared afterwards, so iterators into it stay valid. Names match
    // exactly, including case.
    static const std::map<std::string, Op> m = {
        {"wait", Op::Wait},
        {"frames", Op::Frames},
        {"until", Op::Until},
        {"ready", Op::Ready},
        {"press", Op::Press},
        {"drag", Op::Drag},
        {"release", Op::Release},
        {"shoot", Op::Shoot},
        {"shoot-cell", Op::ShootCell},
        {"settle", Op::Settle},
        {"tap", Op::Tap},
        {"key", Op::Key},
        {"pause", Op::Pause},
        {"resume", Op::Resume},
        {"away", Op::Away},
        {"crash", Op::Crash},
        {"screenshot", Op::Screenshot},
        {"dump", Op::Dump},
        {"expect", Op::Expect},
        {"tilt", Op::Tilt},
        {"ad-close", Op::AdClose},
        {"ad-event", Op::AdEvent},
    };
    return m;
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

bool ParseScript(const std::string& text, std::vector<Command>* out, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line's place in
        // the text, from 1.
        ++lineNo;
        std::string line = raw;
        // A '#' cuts the line wherever it stands, so no name, file or value can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto words = Split(line);
        if (words.empty()) continue;
        Command c;
        c.line = lineNo;
        c.text = line;
        // Always returns false, so a caller can report and leave in one statement.
        auto fail = [&](const std::string& why) {
            *error = "line " + std::to_string(lineNo) + ": " + why + " (" + ShownText(line) + ")";
            return false;
        };
        auto it = Ops().find(words[0]);
        if (it == Ops().end()) return fail("unknown command '" + ShownText(words[0]) + "'");
        c.op = it->second;
        // The command's own word is not counted, so argument i is words[i] and the last is
        // words[n].
        const size_t n = words.size() - 1;
        auto outOfRange = [&](size_t i, double lo, double hi, const std::string& what) {
            const std::string range = " (" + Num(lo) + " to " + Num(hi) + ")";
            // With a lower limit of 0, "-5" is told it cannot be negative; where negatives are
            // allowed, as for x, "-150" gets the plain range message.
            if (lo == 0 && words[i][0] == '-')
                return fail(what + " cannot be negative, got '" + ShownText(words[i]) + "'" +
                            range);
            return fail("'" + ShownText(words[i]) + "' is out of range for " + what + range);
        };
        auto number = [&](size_t i, double* v, double lo, double hi, const std::string& what) {
            if (!ParseNumber(words[i], v))
                return fail("'" + ShownText(words[i]) + "' is not a number (" + what + ")");
            if (*v < lo || *v > hi) return outOfRange(i, lo, hi, what);
            return true;
        };
        // Checks the form before the size: "1.5" is not a whole number, while 216001 frames is one
        // but out of range.
        auto whole = [&](size_t i, long long* v, long long lo, long long hi, const char* what) {
            if (!IsWholeNumber(words[i]))
                return fail("'" + ShownText(words[i]) + "' is not a whole number of " + what);
            // Too many digits for ParseInt is out of range as well.
            if (!ParseInt(words[i], v) || *v < lo || *v > hi)
                return outOfRange(i, static_cast<double>(lo), static_cast<double>(hi), what);
            return true;
        };
        // Must run before the helpers that index words; the && and || chains below rely on
        // stopping here when an argument is missing.
        auto count = [&](size_t lo, size_t hi) {
            if (n < lo || n > hi) {
                std::string want = lo == hi ? std::to_string(lo)
                                            : std::to_string(lo) + " to " + std::to_string(hi);
                return fail(words[0] + " takes " + want + " argument" + (hi == 1 ? "" : "s") +
                            ", got " + std::to_string(n));
            }
            return true;
        };
        auto optionalLimit = [&](size_t i) {
            // An omitted limit leaves hasA false, which keeps it distinct from an explicit 0.
            if (n < i) return true;
            c.hasA = true;
            return number(i, &c.a, 0, kMaxSeconds, "seconds");
        };
        // There is no default case: an Op added to the table without a case here would be stored
        // with its arguments unchecked.
        switch (c.op) {
            case Op::Wait:
                if (!count(1, 1) || !number(1, &c.a, 0, kMaxSeconds, "seconds")) return false;
                break;
            case Op::Away:
                if (!count(1, 1) || !number(1, &c.a, 0, kMaxAwaySeconds, "seconds away"))
                    return false;
                break;
            case Op::Frames: {
                long long f;
                if (!count(1, 1) || !whole(1, &f, 0, kMaxFrames, "frames")) return false;
                c.a = static_cast<double>(f);
                break;
            }
            case Op::Until:
                if (!count(1, 2)) return false;
                // Any word passes here; only the optional limit after it is checked.
                c.word = words[1];
                if (!optionalLimit(2)) return false;
                break;
            case Op::Ready:
            case Op::Settle:
                if (!count(0, 1) || !optionalLimit(1)) return false;
                break;
            case Op::Press:
            case Op::Drag:
            case Op::Release:
            case Op::Shoot:
                if (!count(2, 2) || !number(1, &c.a, -kMaxCoordinate, kMaxCoordinate, "x") ||
                    !number(2, &c.b, -kMaxCoordinate, kMaxCoordinate, "y"))
                    return false;
                break;
            case Op::Tilt:
                if (!count(2, 2) ||
                    !number(1, &c.a, -kMaxTiltDegrees, kMaxTiltDegrees, "tilt x in degrees") ||
                    !number(2, &c.b, -kMaxTiltDegrees, kMaxTiltDegrees, "tilt y in degrees"))
                    return false;
                break;
            case Op::ShootCell: {
                long long r, col;
                if (!count(2, 2)) return false;
                // The order matters: r and col are compared only once both have parsed. Every
                // failure shares one message.
                if (!ParseInt(words[1], &r) || !ParseInt(words[2], &col) || r < 0 || r > kMaxRow ||
                    col < 0 || col > kMaxColumn)
                    return fail("shoot-cell needs a row from 0 to " + std::to_string(kMaxRow) +
                                " and a column from 0 to " + std::to_string(kMaxColumn) +
                                ", whole numbers from 0");
                c.a = static_cast<double>(r);
                c.b = static_cast<double>(col);
                break;
            }
            case Op::Tap:
            case Op::Screenshot:
                if (n < 1)
                    return fail(words[0] + " needs a " + (c.op == Op::Tap ? "name" : "file"));
                // Takes the rest of the line, not one word, so names and paths may contain spaces
                // without quotes.
                c.word = RestAfter(line, 1);
                break;
            case Op::Key:
                if (!count(1, 1)) return false;
                c.word = words[1];
                if (c.word != "escape" && c.word != "back" && c.word != "w" && c.word != "l" &&
                    c.word != "d" && c.word != "m")
                    return fail("unknown key '" + c.word + "' (escape, back, w, l, d, m)");
                break;
            case Op::AdEvent:
                if (n < 1) return fail("ad-event needs the event's text");
                c.word = RestAfter(line, 1);
                break;
            case Op::AdClose:
            case Op::Pause:
            case Op::Resume:
            case Op::Crash:
            case Op::Dump:
                if (!count(0, 0)) return false;
                break;
            case Op::Expect: {
                // The operator must stand apart: "expect a>=3" has one argument and fails, "expect
                // a >= 3" has three.
                if (n < 3) return fail("expect needs a field, an operator and a value");
                c.word = words[1];
                c.cmp = words[2];
                static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
                bool known = false;
                for (const char* o : ops) known |= c.cmp == o;
                if (!known) return fail("unknown operator '" + c.cmp + "' (==, !=, <, <=, >, >=)");
                // More than three arguments are fine: the value is everything after the operator,
                // inner spaces included.
                c.value = RestAfter(line, 3);
                break;
            }
        }
        out->push_back(std::move(c));
    }
    // A script with only blank lines and comments succeeds and adds nothing.
    return true;
}

}  // namespace popfield::sim
