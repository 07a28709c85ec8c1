#pragma once
// The device's date and time. In the window it is the system clock; in `sim` it starts at
// --clock and advances with game time (and `away`), so runs are deterministic.
#include <cstdint>
#include <string>

namespace pf {

class DeviceClock {
  public:
    // Seconds since 1970-01-01 UTC, with fractions.
    static double Now();
    // Fixes the clock at `unixSeconds` for the current game time; from then on it advances
    // with game time only.
    static void SetSimulated(double unixSeconds);
    static bool simulated();
    // Moves the simulated clock forward (the device was away); ignored for the system clock.
    static void Advance(double seconds);
    static void UseSystemClock();
    // "2026-12-23T08:00:00Z" or with an offset "+01:00", or without zone (taken as UTC);
    // seconds may carry a fraction. Returns false for anything else and for a time that does
    // not exist (February 31, second 60) or lies, in UTC, before 1970 or after 9999.
    static bool ParseIso(const std::string& text, double* unixSeconds);
    static std::string FormatIso(double unixSeconds);  // UTC, "YYYY-MM-DDTHH:MM:SSZ"
};

}  // namespace pf
