#pragma once
// Opening a web page (privacy policy, store page) with the system's opener.
#include <functional>
#include <string>

namespace pf {

// Hands the address as one argument to xdg-open (open on macOS) via posix_spawnp, never a
// shell. Only web pages are opened: "https://" or "http://" followed by a host. Returns false,
// with an "app: ..." log line, for any other address (file:, javascript:, mailto:, a bare
// path), one holding spaces or control characters, or when the opener cannot start.
bool OpenUrl(const std::string& url);

// When set, OpenUrl calls this instead of starting the opener; an empty function restores it.
void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener);

}  // namespace pf
