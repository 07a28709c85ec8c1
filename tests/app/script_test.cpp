#include <gtest/gtest.h>

#include "app/options.hpp"
#include "app/sim/script.hpp"

namespace popfield::sim {

TEST(SimScript, ReadsEveryCommandWithCommentsAndBlankLines) {
    const char* text =
        "# a scenario\n"
        "wait 1.5\n"
        "frames 10   # trailing comment\n"
        "\n"
        "until Playing 30\n"
        "ready\n"
        "shoot -1.25 3\n"
        "shoot-cell 4 7\n"
        "tap MenuPlay\n"
        "key escape\n"
        "away 900\n"
        "screenshot out/field one.png\n"
        "expect balls.red >= 3\n"
        "expect popups == [\"MenuPlay\"]\n";
    std::vector<Command> cmds;
    std::string err;
    ASSERT_TRUE(ParseScript(text, &cmds, &err)) << err;
    ASSERT_EQ(cmds.size(), 12u);
    EXPECT_EQ(cmds[0].op, Op::Wait);
    EXPECT_DOUBLE_EQ(cmds[0].a, 1.5);
    EXPECT_EQ(cmds[1].line, 3);
    EXPECT_EQ(cmds[2].word, "Playing");
    EXPECT_TRUE(cmds[2].hasA);
    EXPECT_FALSE(cmds[3].hasA);
    EXPECT_DOUBLE_EQ(cmds[4].a, -1.25);
    EXPECT_DOUBLE_EQ(cmds[5].b, 7);
    EXPECT_EQ(cmds[6].word, "MenuPlay");
    EXPECT_EQ(cmds[9].word, "out/field one.png");
    EXPECT_EQ(cmds[10].cmp, ">=");
    EXPECT_EQ(cmds[11].value, "[\"MenuPlay\"]");
}

TEST(SimScript, RefusesBadLinesNamingThem) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"jump 1", "line 1: unknown command 'jump'"},
        {"wait\n", "wait takes 1 argument, got 0"},
        {"frames 1\nwait soon", "line 2: 'soon' is not a number"},
        {"wait -1", "cannot be negative"},
        {"wait 0x10", "'0x10' is not a number"},
        {"wait inf", "'inf' is not a number"},
        {"frames 2.5", "not a whole number of frames"},
        {"shoot 1", "shoot takes 2 arguments, got 1"},
        {"shoot-cell -1 2", "whole numbers from 0"},
        {"key q", "unknown key 'q'"},
        {"expect moves ~ 3", "unknown operator '~'"},
        {"expect moves ==", "expect needs a field, an operator and a value"},
        {"dump now", "dump takes 0 arguments"},
        {"tap", "tap needs a name"},
    };
    for (auto& c : cases) {
        std::vector<Command> cmds;
        std::string err;
        EXPECT_FALSE(ParseScript(c.text, &cmds, &err)) << c.text;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.text << " -> " << err;
    }
}

TEST(Options, ReadsTheSimOptionsAndRefusesBadValues) {
    Options o;
    std::string err;
    ASSERT_TRUE(ParseOptions({"sim", "--level", "12", "--seed", "42", "--clock",
                              "2026-12-23T08:00:00Z", "--dev", "script.sim"},
                             &o, &err))
        << err;
    EXPECT_TRUE(o.sim);
    EXPECT_EQ(o.level.value_or(0), 12);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.clock.has_value());
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.script, "script.sim");
    for (auto bad : std::vector<std::vector<std::string>>{{"--level", "1.5"},
                                                          {"--level"},
                                                          {"--seed", "-3"},
                                                          {"sim", "a.sim", "b.sim"},
                                                          {"--data-dir", ""}}) {
        Options x;
        EXPECT_FALSE(ParseOptions(bad, &x, &err)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
}

}  // namespace popfield::sim
