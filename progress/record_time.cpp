/*
 * Writes a moment as local date, time and zone offset, and reads it back to Unix seconds.
 * TryParseDateOfExit checks the text by position and converts it, with its own calendar arithmetic
 * when an offset is given and through mktime when not. ParseDateOfExit wraps that and falls back
 * to the present for empty, zero or unreadable text, so its caller then finds no time gone by.
 */
#include "progress/record_time.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"

namespace InitScriptName {

namespace {
// Reads exactly `n` digits. The caller makes sure that `s` reaches to at + n; *out is written only
// on success.
bool Digits(const std::string& s, size_t at, size_t n, int* out) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    *out = v;
    return true;
}

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long DaysFromCivil(int y, int m, int d) {
    // The year is taken to start in March, so the leap day comes last: 1970-01-01 falls in year
    // 1969, which is era 4, year 369 of the era.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Counts from 1 March as day 0; 1 January is day (153 * 10 + 2) / 5 = 306.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. For 1970-01-01: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}
}  // namespace

std::string FormatDateOfExit(double unixSeconds) {
    std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm tm{};
    localtime_r(&t, &tm);
    // The zone offset keeps the hour that repeats when summer time ends unambiguous.
    const long offset = tm.tm_gmtoff / 60;
    // -330 minutes prints as "-05:30"; without the absolute value both parts would carry a minus
    // of their own.
    const long absOffset = offset < 0 ? -offset : offset;
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  offset < 0 ? '-' : '+', absOffset / 60, absOffset % 60);
    return buf;
}

std::string DateOfExitNow() {
    return FormatDateOfExit(pf::DeviceClock::Now());
}

bool TryParseDateOfExit(const std::string& text, double* unixSeconds) {
    // YYYY-MM-DDTHH:MM:SS+HH:MM, or without the offset (taken as the device's local time)
    const bool zoned = text.size() == 25;
    // The length is tested first, which keeps the fixed indexes here and below inside the string.
    if ((text.size() != 19 && !zoned) || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return false;
    int offsetMinutes = 0;
    if (zoned) {
        int oh, om;
        if ((text[19] != '+' && text[19] != '-') || text[22] != ':' || !Digits(text, 20, 2, &oh) ||
            !Digits(text, 23, 2, &om) || oh > 23 || om > 59)
            return false;
        offsetMinutes = (text[19] == '-' ? -1 : 1) * (oh * 60 + om);
    }
    int y, mo, d, h, mi, s;
    if (!Digits(text, 0, 4, &y) || !Digits(text, 5, 2, &mo) || !Digits(text, 8, 2, &d) ||
        !Digits(text, 11, 2, &h) || !Digits(text, 14, 2, &mi) || !Digits(text, 17, 2, &s))
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1970 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59) return false;
    const int monthDays = kDays[mo - 1] + (mo == 2 && LeapYear(y) ? 1 : 0);
    if (d < 1 || d > monthDays) return false;
    if (zoned) {
        // Local time minus the offset: 1970-01-01T02:00:00+02:00 is 7200 - 120 * 60 = 0. The
        // device's own zone plays no part, so the moment survives a change of zone.
        const long long local = DaysFromCivil(y, mo, d) * 86400LL + h * 3600 + mi * 60 + s;
        *unixSeconds = static_cast<double>(local - offsetMinutes * 60LL);
        return true;
    }
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;  // let the zone rules say whether summer time applied then
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    *unixSeconds = static_cast<double>(t);
    return true;
}

double ParseDateOfExit(const std::string& text) {
    const double now = pf::DeviceClock::Now();
    if (text.empty() || text == kZeroDateOfExit) return now;
    double t = 0;
    if (TryParseDateOfExit(text, &t)) return t;
    // Cut short: an edited store may hold anything.
    const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    pf::Log("record", "DateOfExit \"" + shown + "\" is not a date and time, taken as now");
    return now;
}

}  // namespace InitScriptName
