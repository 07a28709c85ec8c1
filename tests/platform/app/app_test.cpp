#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/open_url.hpp"
#include "platform/app/paths.hpp"
#include "platform/core/log.hpp"

namespace fs = std::filesystem;

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvGuard {
  public:
    // A null value clears the variable. The old state is saved before the change, so a test has to
    // go through here, not through setenv, for anything that must be restored.
    void Set(const char* name, const char* value) {
        Remember(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    // Keeps just the first state seen for a name, so that after several Sets of one variable the
    // destructor still returns to what was there before the first.
    void Remember(const char* name) {
        for (auto& s : saved_)
            if (s.first == name) return;
        const char* v = std::getenv(name);
        // An empty optional means the variable was not set, which is not the same as set but
        // empty. The value is copied because a later setenv may overwrite what getenv points to.
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class OpenUrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::SetLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        pf::SetUrlOpenerForTests(nullptr);
        pf::KeepUrlsInsteadOfOpening(false);
        pf::SetLogSink(nullptr);
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string TempDir() {
        char tmpl[] = "/tmp/pf_app_test_XXXXXX";
        EXPECT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        return dir_;
    }
    static bool NoChildrenLeft() {
        int status = 0;
        return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
    }

    std::vector<std::string> logs_;
    std::string dir_;
};

TEST_F(OpenUrlTest, RefusesUnsafeAddressesBeforeTheOpener) {
    std::vector<std::string> seen;
    pf::SetUrlOpenerForTests([&](const std::string& u) {
        seen.push_back(u);
        return true;
    });
    // The entry with the NUL needs its explicit length: 21 characters of address, the NUL and the
    // x make 23. Built from the pointer alone, it would end at the NUL and be a valid address.
    const std::vector<std::string> bad = {"",
                                          "-",
                                          "--help",
                                          "-https://example.test",
                                          "https://example.test/a b",
                                          " https://example.test",
                                          "https://example.test/\t",
                                          "https://example.test/\nsecond",
                                          "https://example.test/\r",
                                          std::string("https://example.test/\0x", 23),
                                          "https://example.test/\x1b[31m",
                                          "https://example.test/\x7f"};
    for (const std::string& url : bad) {
        logs_.clear();
        EXPECT_FALSE(pf::OpenUrl(url)) << url;
        ASSERT_EQ(logs_.size(), 1u) << url;
        // rfind with position 0 is a starts-with test.
        EXPECT_EQ(logs_[0].rfind("app: ", 0), 0u) << logs_[0];
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(OpenUrlTest, ValidAddressReachesTheOpenerUnchanged) {
    std::vector<std::string> seen;
    bool answer = true;
    // answer is captured by reference, so changing it further down changes what the installed
    // opener returns.
    pf::SetUrlOpenerForTests([&](const std::string& u) {
        seen.push_back(u);
        return answer;
    });
    const std::vector<std::string> good = {
        "https://example.test/privacy", "https://example.test/a;b&c=$(reboot)`id`|'\"<>*?~!#%^{}\\",
        "http://example.test/?subject=hi%20there",
        "https://\xE4\xBE\x8B\xE3\x81\x88.test/\xE3\x83\x91\xE3\x82\xB9",
        "https://example.test/-dash-inside-is-fine"};
    for (const std::string& url : good) EXPECT_TRUE(pf::OpenUrl(url)) << url;
    EXPECT_EQ(seen, good);
    answer = false;
    EXPECT_FALSE(pf::OpenUrl(good[0]));  // the opener's failure is passed on
    EXPECT_TRUE(logs_.empty());
}

// Only web pages reach the opener; xdg-open would as happily run a file, a script handler
// or a mail client.
TEST_F(OpenUrlTest, OnlyHttpsAndHttpPagesAreOpened) {
    std::vector<std::string> seen;
    pf::SetUrlOpenerForTests([&](const std::string& u) {
        seen.push_back(u);
        return true;
    });
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.test/privacy", true},
        {"http://example.test", true},
        {"HTTPS://example.test/", true},
        {"Http://example.test/a", true},
        {"file:///etc/passwd", false},
        {"FILE:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"mailto:someone@example.test", false},
        {"x-y:-dash-inside", false},
        {"ftp://example.test/", false},
        {"/etc/passwd", false},
        {"example.test/page", false},
        {"./page.html", false},
        {"https:example.test", false},
        {"https:/example.test", false},
        {"https:///etc/passwd", false},
        {"https://", false},
        {"http:", false},
        {"httpsx://example.test", false},
        {"xhttps://example.test", false},
    };
    for (const Case& c : cases) {
        logs_.clear();
        seen.clear();
        EXPECT_EQ(pf::OpenUrl(c.url), c.opened) << c.url;
        EXPECT_EQ(seen.size(), c.opened ? 1u : 0u) << c.url;
        if (!c.opened) {
            ASSERT_EQ(logs_.size(), 1u) << c.url;
            EXPECT_NE(logs_[0].find("not an https: or http: web page"), std::string::npos)
                << logs_[0];
        }
    }
}

#if defined(__linux__)
// A stand-in xdg-open on PATH records its arguments: shows what the real spawn hands over.
TEST_F(OpenUrlTest, SpawnsTheOpenerWithTheAddressAsOneArgument) {
    std::string dir = TempDir();
    std::string out = dir + "/args";
    {
        // The block closes the stream before the script is run; Linux can refuse to execute a file
        // that is still open for writing.
        std::ofstream script(dir + "/xdg-open");
        // Prints the number of arguments and then the arguments, with a bar after each. The rename
        // makes the result appear under its final name only once it is complete.
        script << "#!/bin/sh\n"
               << "printf '%s|' \"$#\" \"$@\" > '" << out << ".tmp'\n"
               << "mv '" << out << ".tmp' '" << out << "'\n";
    }
    ASSERT_EQ(chmod((dir + "/xdg-open").c_str(), 0755), 0);
    EnvGuard env;
    // The temporary folder comes first so that its xdg-open wins; the system folders stay because
    // the script needs mv.
    env.Set("PATH", (dir + ":/usr/bin:/bin").c_str());

    // Adopt the orphaned opener ourselves (this sandbox's init does not reap), so the test
    // can see that OpenUrl reaped its middle child and leaves only the opener behind.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // Were a shell to read this address, ${IFS} would turn into the space that OpenUrl refuses,
    // and touch would create the file "owned".
    const std::string url = "https://example.test/a;b&c=$(touch${IFS}" + dir + "/owned)`id`";
    bool opened = pf::OpenUrl(url);
    int status = 0;
    // Blocks until the opener has ended, so its output is complete when read below. The waiting
    // and the prctl reset come before the assertions, because a failed ASSERT leaves the test at
    // once and the subreaper setting would stay on.
    pid_t first = waitpid(-1, &status, 0);
    bool onlyOne = NoChildrenLeft();
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_TRUE(opened) << (logs_.empty() ? "" : logs_[0]);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stand-in opener failed";
    EXPECT_TRUE(onlyOne);
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, "1|" + url + "|");
    EXPECT_FALSE(fs::exists(dir + "/owned"));
    EXPECT_TRUE(logs_.empty());
}

TEST_F(OpenUrlTest, MissingOpenerFailsWithALogLine) {
    std::string dir = TempDir();
    EnvGuard env;
    // The folder is empty, so no opener can be found.
    env.Set("PATH", dir.c_str());
    EXPECT_FALSE(pf::OpenUrl("https://example.test/"));
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0].rfind("app: ", 0), 0u);
    EXPECT_NE(logs_[0].find("xdg-open"), std::string::npos) << logs_[0];
    // The failing path has to reap what it started, too.
    EXPECT_TRUE(NoChildrenLeft());
}
#endif

// Headless runs: nothing is started (PATH holds no opener, so starting one would fail with a log
// line); the safety checks still apply, and only the latest addresses are kept.
TEST_F(OpenUrlTest, KeptAddressesAreNotOpened) {
    EnvGuard env;
    env.Set("PATH", TempDir().c_str());
    pf::KeepUrlsInsteadOfOpening(true);
    EXPECT_FALSE(pf::OpenUrl("file:///etc/passwd"));
    ASSERT_EQ(logs_.size(), 1u);
    std::vector<std::string> want;
    for (size_t i = 0; i < pf::kKeptUrls + 2; ++i) {
        const std::string url = "https://example.test/" + std::to_string(i);
        EXPECT_TRUE(pf::OpenUrl(url)) << url;
        if (i >= 2) want.push_back(url);
    }
    EXPECT_EQ(pf::KeptUrls(), want);
    EXPECT_EQ(logs_.size(), 1u);
    EXPECT_TRUE(NoChildrenLeft());
    pf::KeepUrlsInsteadOfOpening(true);  // a new run starts with none kept
    EXPECT_TRUE(pf::KeptUrls().empty());
}

TEST(DefaultDataDir, FollowsXdgThenHomeThenWorkingFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    // An absolute XDG_DATA_HOME wins, then HOME, then the working folder. Trailing slashes are
    // dropped before the rest is joined on, so a HOME of / gives a single slash at the front.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/popfield"},
        {"/data/xdg//", "/home/p", "/data/xdg/popfield"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/popfield"},  // XDG ignores relative
        {"", "/home/p", "/home/p/.local/share/popfield"},
        {nullptr, "/home/p/", "/home/p/.local/share/popfield"},
        {nullptr, "/", "/.local/share/popfield"},
        {nullptr, "", "./popfield-data"},
        {nullptr, nullptr, "./popfield-data"},
    };
    for (const Case& c : cases) {
        // Made inside the loop, so each case is undone before the next one sets its own values.
        EnvGuard env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(pf::DefaultDataDir(), c.want) << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
                                                << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
