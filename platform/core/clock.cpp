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
    // The year is counted from March, so a leap day falls at its end; January and February belong
    // to the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March 1 gives day 0 and January 1 gives day 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01 the year is 1969, era 4, doe 135080: 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
}  // namespace

double DeviceClock::Now() {
    auto& c = C();
    // Set to 1000 at game time 5 and read at game time 8 after Advance(60), this gives 1000 + 3 +
    // 60 = 1063.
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

namespace {
// 10000-01-01T00:00:00Z: the first moment a four-digit year cannot write.
constexpr double kEndOfYear9999 = 253402300800.0;
// Exactly `n` digits at `*pos`, no sign and no spaces.
bool Digits(const std::string& t, size_t* pos, int n, int* out) {
    // On failure neither the cursor nor `out` changes.
    if (*pos + static_cast<size_t>(n) > t.size()) return false;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        char c = t[*pos + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *pos += static_cast<size_t>(n);
    *out = v;
    return true;
}
bool Char(const std::string& t, size_t* pos, char c) {
    if (*pos >= t.size() || t[*pos] != c) return false;
    ++*pos;
    return true;
}
// `m` must be 1 to 12 because it indexes the table; ParseIso tests the month before it calls this.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}
}  // namespace

bool DeviceClock::ParseIso(const std::string& text, double* out) {
    // YYYY-MM-DDTHH:MM:SS[.fraction][Z|+HH:MM|-HH:MM], each field its exact digits, and a
    // date and time that exist: no February 31, no second 60, no year before 1970.
    size_t p = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!Digits(text, &p, 4, &y) || !Char(text, &p, '-') || !Digits(text, &p, 2, &mo) ||
        !Char(text, &p, '-') || !Digits(text, &p, 2, &d) || !Char(text, &p, 'T') ||
        !Digits(text, &p, 2, &h) || !Char(text, &p, ':') || !Digits(text, &p, 2, &mi) ||
        !Char(text, &p, ':') || !Digits(text, &p, 2, &sec))
        return false;
    double fraction = 0;
    if (Char(text, &p, '.')) {
        double scale = 0.1;
        const size_t first = p;
        for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p, scale /= 10)
            fraction += (text[p] - '0') * scale;
        if (p == first) return false;
    }
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        sec > 59)
        return false;
    double offset = 0;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        const bool plus = text[p++] == '+';
        int oh, om;
        if (!Digits(text, &p, 2, &oh) || !Char(text, &p, ':') || !Digits(text, &p, 2, &om) ||
            oh > 23 || om > 59)
            return false;
        offset = (oh * 3600.0 + om * 60.0) * (plus ? 1 : -1);
    } else {
        Char(text, &p, 'Z');
    }
    if (p != text.size()) return false;
    long long days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    const double t =
        static_cast<double>(days) * 86400.0 + h * 3600.0 + mi * 60.0 + sec + fraction - offset;
    // The years are bounded in UTC, after the offset: 9999-12-31T23:59:59-14:00 is in the
    // year 10000, which no date written back (FormatIso, the stored dates) can hold.
    if (t < 0 || t >= kEndOfYear9999) return false;
    *out = t;
    return true;
}

std::string DeviceClock::FormatIso(double unixSeconds) {
    // Floor, not truncation, keeps times before 1970 right: -0.5 becomes -1, the last second of
    // 1969.
    std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

}  // namespace pf
