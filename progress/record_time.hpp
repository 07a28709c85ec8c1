#pragma once
// The one text form of "DateOfExit": local time with its zone offset,
// "YYYY-MM-DDTHH:MM:SS+HH:MM", whole seconds. It does not depend on the device's language or
// zone, so whatever this build stored it reads back as the same moment.
#include <string>

namespace InitScriptName {

// The text the date-time type gives its zero value; the countdown treats it like "never left".
inline constexpr const char* kZeroDateOfExit = "0001-01-01T00:00:00";

// Local date and time of `unixSeconds` (fractions dropped).
std::string FormatDateOfExit(double unixSeconds);
// The device clock's "now" in that form.
std::string DateOfExitNow();
// Strict: only the form above (or the same without the offset, read as local time), with a
// real calendar date and time. False for anything else.
bool TryParseDateOfExit(const std::string& text, double* unixSeconds);
// What the life countdown uses: the stored moment as seconds since 1970 UTC. Empty text and
// the zero value mean "now"; text that cannot be read is also taken as now, with one log line.
double ParseDateOfExit(const std::string& text);

}  // namespace InitScriptName
