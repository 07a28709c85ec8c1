#include "platform/core/clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/time.hpp"

namespace pf {

namespace {
struct ClockState {
    bool simulated = false;
    double base = 0;  // unix seconds at gameTimeAtBase
    double gameTimeAtBase = 0;
    double away = 0;
};
ClockState& C() {
    static ClockState c;
    return c;
}
// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
}  // namespace

double DeviceClock::Now() {
    auto& c = C();
    if (c.simulated) return c.base + (Time::time() - c.gameTimeAtBase) + c.away;
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

void DeviceClock::SetSimulated(double unixSeconds) {
    auto& c = C();
    c.simulated = true;
    c.base = unixSeconds;
    c.gameTimeAtBase = Time::time();
    c.away = 0;
}

bool DeviceClock::simulated() {
    return C().simulated;
}

void DeviceClock::Advance(double seconds) {
    if (C().simulated && seconds > 0) C().away += seconds;
}

void DeviceClock::UseSystemClock() {
    C() = ClockState{};
}

bool DeviceClock::ParseIso(const std::string& text, double* out) {
    int y, mo, d, h, mi, n = 0;
    double s;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%lf%n", &y, &mo, &d, &h, &mi, &s, &n) != 6)
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s < 0 || s >= 61 || h < 0 ||
        mi < 0)
        return false;
    std::string rest = text.substr(static_cast<size_t>(n));
    double offset = 0;
    if (rest == "Z" || rest.empty()) {
    } else {
        int oh, om, m = 0;
        char sign;
        if (std::sscanf(rest.c_str(), "%c%2d:%2d%n", &sign, &oh, &om, &m) != 3 ||
            m != static_cast<int>(rest.size()) || (sign != '+' && sign != '-') || oh > 23 ||
            om > 59)
            return false;
        offset = (oh * 3600.0 + om * 60.0) * (sign == '+' ? 1 : -1);
    }
    long long days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    *out = static_cast<double>(days) * 86400.0 + h * 3600.0 + mi * 60.0 + s - offset;
    return true;
}

std::string DeviceClock::FormatIso(double unixSeconds) {
    std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace pf
