/*
 * Joins subsystem and message into one line, then hands it to the installed sink, or writes it to
 * stderr when there is none.
 */
#include "platform/core/log.hpp"

#include <cstdio>

namespace pf {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void Log(std::string_view subsystem, std::string_view message) {
    std::string line;
    line.reserve(subsystem.size() + message.size() + 2);
    line.append(subsystem).append(": ").append(message);
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void SetLogSink(LogSink s) {
    sink() = std::move(s);
}

}  // namespace pf
