#pragma once
// One-line diagnostics on stderr, prefixed by the subsystem ("prefs: moved aside ...").
#include <functional>
#include <string>
#include <string_view>

namespace pf {

void Log(std::string_view subsystem, std::string_view message);

// Tests capture log lines; an empty sink restores stderr.
using LogSink = std::function<void(const std::string& line)>;
void SetLogSink(LogSink sink);

}  // namespace pf
