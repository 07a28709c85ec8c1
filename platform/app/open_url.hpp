#pragma once
// Opening a web page (privacy policy, store page) with the system's opener.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pf {

// Hands the address as one argument to xdg-open (open on macOS) via posix_spawnp, never a
// shell. Only web pages are opened: "https://" or "http://" followed by a host. Returns false,
// with an "app: ..." log line, for any other address (file:, javascript:, mailto:, a bare
// path), one holding spaces or control characters, or when the opener cannot start.
bool OpenUrl(const std::string& url);

// When set, OpenUrl calls this instead of starting the opener; an empty function restores it.
void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener);

// Headless runs never reach outside: while set, an address OpenUrl would open is only kept
// (the last kKeptUrls of them) and counts as opened. Setting it either way forgets the kept ones.
inline constexpr size_t kKeptUrls = 8;
void KeepUrlsInsteadOfOpening(bool keep);
// The addresses kept since then, oldest first.
const std::vector<std::string>& KeptUrls();

}  // namespace pf
