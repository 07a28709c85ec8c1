#include "app/options.hpp"

#include <sys/stat.h>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/core/clock.hpp"

namespace popfield {

bool ParseInt(const std::string& text, long long* out) {
    if (text.empty() || text.size() > 18) return false;
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    *out = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

bool ParseNumber(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    // strtod also takes hex and "inf"; a script means plain decimals.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    *out = v;
    return true;
}

std::string Usage() {
    return "usage: popfield [--level N] [--levels-dir DIR] [--data-dir DIR] [--seed S] [--dev] "
           "[--fullscreen]\n"
           "       popfield sim [--level N] [--levels-dir DIR] [--data-dir DIR] [--seed S] "
           "[--clock ISO-TIME]\n"
           "                    [--dev] [SCRIPT | -]\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options* o, std::string* error) {
    size_t i = 0;
    if (!args.empty() && args[0] == "sim") {
        o->sim = true;
        i = 1;
    }
    auto value = [&](const std::string& flag, std::string* v) {
        if (i + 1 >= args.size()) {
            *error = flag + " needs a value";
            return false;
        }
        *v = args[++i];
        return true;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            o->help = true;
        } else if (a == "--level") {
            if (!value(a, &v)) return false;
            long long n;
            if (!ParseInt(v, &n) || n < 1 || n > 1000000) {
                *error = "--level needs a whole number from 1, got '" + v + "'";
                return false;
            }
            o->level = static_cast<int>(n);
        } else if (a == "--levels-dir") {
            if (!value(a, &v)) return false;
            struct stat st {};
            if (::stat(v.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                *error = "--levels-dir '" + v + "' is not a folder";
                return false;
            }
            o->levelsDir = v;
        } else if (a == "--data-dir") {
            if (!value(a, &v)) return false;
            if (v.empty()) {
                *error = "--data-dir needs a folder";
                return false;
            }
            o->dataDir = v;
        } else if (a == "--seed") {
            if (!value(a, &v)) return false;
            long long n;
            if (!ParseInt(v, &n) || n < 0) {
                *error = "--seed needs a whole number from 0, got '" + v + "'";
                return false;
            }
            o->seed = static_cast<uint64_t>(n);
        } else if (a == "--clock") {
            if (!value(a, &v)) return false;
            double t;
            if (!pf::DeviceClock::ParseIso(v, &t)) {
                *error = "--clock needs a time like 2026-12-23T08:00:00Z, got '" + v + "'";
                return false;
            }
            o->clock = t;
        } else if (a == "--dev") {
            o->dev = true;
        } else if (a == "--fullscreen" && !o->sim) {
            o->fullscreen = true;
        } else if (o->sim && (a == "-" || (a.rfind("--", 0) != 0 && o->script.empty()))) {
            o->script = a;
        } else {
            *error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace popfield
