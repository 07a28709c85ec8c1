#include "platform/app/open_url.hpp"

#include <errno.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <utility>

#include "platform/core/log.hpp"

extern char** environ;

namespace pf {

namespace {

std::function<bool(const std::string&)>& testOpener() {
    static std::function<bool(const std::string&)> f;
    return f;
}

struct Kept {
    bool on = false;
    std::vector<std::string> urls;
};
Kept& kept() {
    static Kept k;
    return k;
}

#if defined(__APPLE__)
constexpr const char* kOpener = "open";
#elif !defined(__EMSCRIPTEN__)
constexpr const char* kOpener = "xdg-open";
#endif

// Why the address must not reach the opener, or nullptr if it may.
const char* refusal(const std::string& url) {
    if (url.empty()) return "refusing an empty address";
    // The opener would read it as an option.
    if (url[0] == '-') return "refusing an address that starts with '-'";
    for (char ch : url) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return "refusing an address with spaces or control characters";
    }
    // Web pages only: the opener would also run file:, javascript:, other handlers and bare
    // paths. The scheme is case-insensitive; a host must follow it.
    auto startsWith = [&](const char* scheme) {
        const size_t n = std::strlen(scheme);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return url[n] != '/';
    };
    if (!startsWith("https://") && !startsWith("http://"))
        return "refusing an address that is not an https: or http: web page";
    return nullptr;
}

// Starts the opener through a short-lived middle child, so the opener is adopted by init
// and never lingers as our zombie; the middle child's exit code carries posix_spawnp's error.
bool spawnOpener(const std::string& url) {
#if defined(__EMSCRIPTEN__)
    // In a page: a new tab. With 'noopener' the browser answers null even for a tab it opened,
    // so there is nothing to check.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
#else
    pid_t middle = fork();
    if (middle < 0) {
        Log("app", std::string("cannot start ") + kOpener + " (" + std::strerror(errno) + ")");
        return false;
    }
    if (middle == 0) {
        char* argv[] = {const_cast<char*>(kOpener), const_cast<char*>(url.c_str()), nullptr};
        pid_t opener = 0;
        int rc = posix_spawnp(&opener, kOpener, nullptr, nullptr, argv, environ);
        _exit(rc == 0 ? 0 : ((rc & 0xff) != 0 ? (rc & 0xff) : 255));
    }
    int status = 0;
    pid_t r;
    do r = waitpid(middle, &status, 0);
    while (r < 0 && errno == EINTR);
    if (r != middle || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        int err = (r == middle && WIFEXITED(status)) ? WEXITSTATUS(status) : ECHILD;
        Log("app", std::string("cannot start ") + kOpener + " (" + std::strerror(err) + ")");
        return false;
    }
    return true;
#endif
}

}  // namespace

bool OpenUrl(const std::string& url) {
    if (const char* why = refusal(url)) {
        Log("app", why);
        return false;
    }
    if (testOpener()) return testOpener()(url);
    if (kept().on) {
        std::vector<std::string>& urls = kept().urls;
        if (urls.size() == kKeptUrls) urls.erase(urls.begin());
        urls.push_back(url);
        return true;
    }
    return spawnOpener(url);
}

void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener) {
    testOpener() = std::move(opener);
}

void KeepUrlsInsteadOfOpening(bool keep) {
    kept().on = keep;
    kept().urls.clear();
}

const std::vector<std::string>& KeptUrls() {
    return kept().urls;
}

}  // namespace pf
