#include <gtest/gtest.h>

#include <sstream>

#include "app/options.hpp"
#include "app/sim/commands.hpp"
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
    // Fourteen lines less the comment and the blank one.
    ASSERT_EQ(cmds.size(), 12u);
    EXPECT_EQ(cmds[0].op, Op::Wait);
    EXPECT_DOUBLE_EQ(cmds[0].a, 1.5);
    EXPECT_EQ(cmds[1].line, 3);
    EXPECT_EQ(cmds[2].word, "Playing");
    // `hasA` tells a time limit that was given, as after "until Playing", from one left out, as
    // after "ready".
    EXPECT_TRUE(cmds[2].hasA);
    EXPECT_FALSE(cmds[3].hasA);
    EXPECT_DOUBLE_EQ(cmds[4].a, -1.25);
    EXPECT_DOUBLE_EQ(cmds[5].b, 7);
    EXPECT_EQ(cmds[6].word, "MenuPlay");
    // The path runs to the end of the line, so the space in it is kept.
    EXPECT_EQ(cmds[9].word, "out/field one.png");
    EXPECT_EQ(cmds[10].cmp, ">=");
    EXPECT_EQ(cmds[11].value, "[\"MenuPlay\"]");
}

// Covers wrong names, wrong argument counts and malformed numbers. Hexadecimal and "inf" are
// listed because the C library's strtod accepts both, while a script must not. The row with two
// lines checks that the message names the line at fault and not the first one.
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

// Some values are chosen to overflow on conversion: 3000000000 does not fit a signed 32-bit
// integer, and the longest frame count does not fit 64 bits. They must get the same range message
// as a near miss such as 216001, not wrap round to something acceptable. The frame limit matches
// the limit on seconds: 3600 s at 60 frames a second is 216000.
TEST(SimScript, EveryNumberHasARangeAndTheMessageStatesIt) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"wait 1e300", "line 1: '1e300' is out of range for seconds (0 to 3600)"},
        {"wait 1e17", "out of range for seconds (0 to 3600)"},
        {"wait 3600.01", "out of range for seconds"},
        {"frames 999999999999999999", "out of range for frames (0 to 216000)"},
        {"frames 99999999999999999999999", "out of range for frames (0 to 216000)"},
        {"frames 216001", "out of range for frames"},
        {"frames -1", "frames cannot be negative, got '-1' (0 to 216000)"},
        {"ready 1e300", "out of range for seconds (0 to 3600)"},
        {"ready -1", "seconds cannot be negative"},
        {"settle 1e300", "out of range for seconds"},
        {"settle -0.5", "seconds cannot be negative"},
        {"until Playing 1e300", "out of range for seconds"},
        {"until Playing -2", "seconds cannot be negative"},
        {"shoot 1e30 1e30", "'1e30' is out of range for x (-100 to 100)"},
        {"shoot 0 -100.5", "'-100.5' is out of range for y (-100 to 100)"},
        {"press 101 0", "out of range for x"},
        {"drag 0 1e9", "out of range for y"},
        {"release -1e300 0", "out of range for x"},
        {"shoot-cell 3000000000 0", "a row from 0 to 70 and a column from 0 to 10"},
        {"shoot-cell 71 0", "a row from 0 to 70"},
        {"shoot-cell 0 11", "a column from 0 to 10"},
        {"shoot-cell 0 99999999999999999999", "a column from 0 to 10"},
        {"away 1e300", "out of range for seconds away (0 to 315576000)"},
        {"away 315576001", "out of range for seconds away"},
        {"away -5", "seconds away cannot be negative"},
    };
    for (auto& c : cases) {
        std::vector<Command> cmds;
        std::string err;
        EXPECT_FALSE(ParseScript(c.text, &cmds, &err)) << c.text;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.text << " -> " << err;
    }
    // The ends of each range are accepted.
    const char* edges =
        "wait 0\nwait 3600\nframes 0\nframes 216000\nready 3600\nsettle 0\nuntil Win 3600\n"
        "shoot -100 100\npress 100 -100\nshoot-cell 0 0\nshoot-cell 70 10\naway 0\n"
        "away 315576000\n";
    std::vector<Command> cmds;
    std::string err;
    ASSERT_TRUE(ParseScript(edges, &cmds, &err)) << err;
    EXPECT_EQ(cmds.size(), 13u);
    // Index 3 is "frames 216000" and index 10 is "shoot-cell 70 10", the upper ends of their
    // ranges.
    EXPECT_DOUBLE_EQ(cmds[3].a, 216000);
    EXPECT_DOUBLE_EQ(cmds[10].a, 70);
    EXPECT_DOUBLE_EQ(cmds[10].b, 10);
}

TEST(SimScript, AnyWhiteSpaceMakesABlankLineAndMessagesStayOnOneLine) {
    std::vector<Command> cmds;
    std::string err;
    ASSERT_TRUE(ParseScript("\v\n\f\n \v\f\t\r\nwait\v1\f\n\vdump\n", &cmds, &err)) << err;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].op, Op::Wait);
    EXPECT_DOUBLE_EQ(cmds[0].a, 1);
    EXPECT_EQ(cmds[1].line, 5);

    for (std::string bad :
         {std::string("jump\x1b[2J\f1"), std::string("jump ") + std::string(5000, 'x'),
          std::string("wait \x01")}) {
        EXPECT_FALSE(ParseScript(bad, &cmds, &err));
        // Messages quote the script, so its control characters must not come through raw: an
        // escape byte could steer the terminal, and a line break would split the message.
        EXPECT_EQ(err.find_first_of(std::string("\n\r\x1b\x01", 4)), std::string::npos) << err;
        // The word of 5000 characters has to be shortened when quoted.
        EXPECT_LT(err.size(), 300u);
    }
}

TEST(SimScript, EveryCommandRunsSomethingAndTheHelpShowsItsArgumentsAndRanges) {
    std::vector<std::string> names;
    for (const CommandDef& d : Commands()) {
        SCOPED_TRACE(d.name);
        EXPECT_NE(d.run, nullptr) << "a command that parses but runs nothing";
        EXPECT_EQ(FindCommand(d.name), &d) << "a second row of the same name is never read";
        names.emplace_back(d.name);
    }
    const std::string help = Help();
    for (const std::string& n : names)
        EXPECT_NE(help.find("\n  " + n + " "), std::string::npos) << n << " is not in the help";
    // Ranges that do not fit go on a line of their own; arguments of one range share it.
    for (const char* line : {
             "  until STATE [S]      run until the game state is STATE, at most S seconds\n"
             "                       (S 0 to 3600, default 60)\n",
             "  shoot-cell R C       shoot at the cell of row R, column C as it is then\n"
             "                       (R 0 to 70, whole; C 0 to 10, whole)\n",
             "  drag X Y             the pointer moves to a world point, one frame (X, Y -100 to "
             "100)\n",
             "  expect PATH OP VALUE check a snapshot field; exit 1 if false\n",
         })
        EXPECT_NE(help.find(line), std::string::npos) << line;
}

TEST(Options, ReadsTheSimOptionsAndRefusesBadValues) {
    Options o;
    std::string err;
    ASSERT_TRUE(ParseOptions({"sim", "--level", "12", "--seed", "42", "--clock",
                              "2026-12-23T08:00:00Z", "--dev", "script.sim"},
                             &o, &err))
        << err;
    EXPECT_TRUE(o.sim);
    // An absent level would read as 0 and fail the comparison cleanly.
    EXPECT_EQ(o.level.value_or(0), 12);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.clock.has_value());
    EXPECT_TRUE(o.dev);
    EXPECT_EQ(o.script, "script.sim");
    // In order: a fraction, a missing value, a negative seed, a second script and an empty folder
    // name.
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

TEST(Options, ClockRefusesTimesThatDoNotExist) {
    // Besides impossible dates, the list holds seconds such as nan, inf and 1e1, which a general
    // number reader would accept. 2100 is no leap year because it divides by 100 but not by 400.
    // Half past midnight on 1 January 1970 at +01:00 is 23:30 UTC the day before, so it falls
    // before time 0.
    const char* bad[] = {
        "2026-02-31T00:00:00Z",  // February 31
        "2026-02-29T00:00:00Z",  // not a leap year
        "2100-02-29T00:00:00Z",  // nor is 2100
        "2026-04-31T12:00:00Z",     "2026-12-23T08:00:60Z",      "2026-12-23T08:00:60.9Z",
        "2026-12-23T24:00:00Z",     "2026-12-23T08:60:00Z",      "0000-01-01T00:00:00Z",
        "-999-01-01T00:00:00Z",     "1969-12-31T23:59:59Z",      "1970-01-01T00:30:00+01:00",
        "2026-12-23T08:00:nanZ",    "2026-12-23T08:00:NaNZ",     "2026-12-23T08:00:infZ",
        "2026-12-23T08:00:00.Z",    "2026-12-23T08:00:1e1Z",     "2026-12-23T08:00:-1Z",
        "2026-12-23T08:00: 1Z",     "2026-1-23T08:00:00Z",       "+2026-12-23T08:00:00Z",
        "2026-12-23T08:00:00+1:00", "2026-12-23T08:00:00+01:60", "2026-12-23T08:00:00ZZ",
        "2026-00-10T00:00:00Z",     "2026-12-00T00:00:00Z",
    };
    for (const char* v : bad) {
        Options o;
        std::string err;
        EXPECT_FALSE(ParseOptions({"sim", "--clock", v}, &o, &err)) << v;
        EXPECT_NE(err.find("--clock"), std::string::npos) << v << " -> " << err;
    }
    // Expected values are seconds since 1970 in UTC. 09:00 at +01:00 is 08:00 UTC, 1798012800, and
    // the row with 08:00:59.5 is exactly 59.5 more. A time without a zone is read as UTC, and 2000
    // is a leap year since it divides by 400.
    struct Good {
        const char* text;
        double unix;
    } good[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2024-02-29T00:00:00Z", 1709164800},
        {"2000-02-29T12:00:00", 951825600},
        {"2026-12-23T08:00:59.5Z", 1798012859.5},
        {"2026-12-23T09:00:00+01:00", 1798012800},
        {"9999-12-31T23:59:59Z", 253402300799},
    };
    for (const Good& g : good) {
        Options o;
        std::string err;
        ASSERT_TRUE(ParseOptions({"sim", "--clock", g.text}, &o, &err)) << g.text << ": " << err;
        // The fallback is -1 because 0 is a valid result, the one expected in the first row.
        EXPECT_DOUBLE_EQ(o.clock.value_or(-1), g.unix) << g.text;
    }
}

// The years are bounded in UTC: an offset may carry a time past 9999 or back into it.
TEST(Options, ClockYearsAreBoundedAfterTheOffset) {
    struct Case {
        const char* text;
        bool ok;
        double unix;
    } cases[] = {
        {"9999-12-31T23:59:59-14:00", false, 0},  // 10000-01-01T13:59:59Z
        {"9999-12-31T23:00:00-01:00", false, 0},  // 10000-01-01T00:00:00Z
        {"9999-12-31T23:59:59.5Z", true, 253402300799.5},
        {"9999-12-31T23:59:59+14:00", true, 253402250399},
    };
    for (const Case& c : cases) {
        Options o;
        std::string err;
        EXPECT_EQ(ParseOptions({"sim", "--clock", c.text}, &o, &err), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(o.clock.value_or(-1), c.unix) << c.text;
        else
            EXPECT_NE(err.find("--clock needs a time"), std::string::npos) << c.text << ": " << err;
    }
}

// The "-" takes the script's place, so a name after it is one too many. Without "sim" no script is
// expected, and even a single name is refused. The folder rows cover a path that exists but is no
// folder, and a path below such a file.
TEST(Options, NamesTheUnexpectedArgumentAndTheFileGivenAsDataDir) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"sim", "a.sim", "b.sim"}, "unexpected argument 'b.sim'"},
        {{"sim", "-", "c.sim"}, "unexpected argument 'c.sim'"},
        {{"level.sim"}, "unexpected argument 'level.sim'"},
        {{"--level", "2", "3"}, "unexpected argument '3'"},
        {{"sim", "--fullscreen"}, "--fullscreen is for the window"},
        {{"sim", "--data-dir", "/dev/null"}, "--data-dir '/dev/null' is not a folder"},
        {{"--data-dir", "/etc/passwd"}, "--data-dir '/etc/passwd' is not a folder"},
        {{"--data-dir", "/dev/null/sub"}, "--data-dir '/dev/null/sub' is not a folder"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string err;
        EXPECT_FALSE(ParseOptions(c.args, &o, &err)) << c.args.back();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // A folder not made yet is fine: the record store makes it.
    Options o;
    std::string err;
    EXPECT_TRUE(ParseOptions({"sim", "--data-dir", "/tmp/popfield-not-made-yet/x"}, &o, &err))
        << err;
    EXPECT_TRUE(ParseOptions({"--version"}, &o, &err)) << err;
    EXPECT_TRUE(o.version);
}

TEST(Options, HelpDescribesEveryOption) {
    const std::string help = Help();
    // rfind with position 0 is a test for "starts with".
    EXPECT_EQ(help.rfind(Usage(), 0), 0u) << "help starts with the usage lines";
    std::vector<std::string> lines;
    std::istringstream in(help);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    for (const std::string flag :
         {"--level N", "--levels-dir DIR", "--data-dir DIR", "--seed S", "--clock ISO-TIME",
          "--dev", "--fullscreen", "--help", "--version"}) {
        // The option opens a line of its own ("  --seed S", "  -h, --help"), then says what it
        // does.
        std::string description;
        for (const std::string& l : lines) {
            size_t at = l.find(flag);
            if (at == std::string::npos) continue;
            const std::string before = l.substr(0, at);
            // A flag can also turn up in the usage lines or in another option's text. Only a line
            // that opens with it, after two spaces or after the short form of help, counts as its
            // description.
            if (before != "  " && before != "  -h, ") continue;
            description = l.substr(at + flag.size());
        }
        // The rest of the line includes its padding, so a bare flag gives 0 and fails.
        EXPECT_GT(description.size(), 12u) << flag << " has no description";
    }
    EXPECT_EQ(Version().rfind("popfield ", 0), 0u);
}

}  // namespace popfield::sim
