// The program's command line: its own options, "--", and the line that starts a second copy
// of the program on a chart.

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Each case parses a line and checks all three results. Options count anywhere before the first
// "--", even after a chart name, and "--screenshot" takes the next word as its file. For example,
// {"--no-splash", "--screenshot", "s.png", "plan.org"} leaves only "plan.org" as an argument, with
// Splash false and Screenshot "s.png".
TEST(CommandLine, OptionsCountOnlyBeforeTheSeparator) {
    struct Case {
        const char *Name;
        QStringList Line;
        QStringList Arguments;
        bool Splash;
        QString Screenshot;
    };
    // Only the first "--" is consumed. Everything after it, a second "--" included, is passed
    // through unchanged as an argument, and Splash and Screenshot keep their defaults.
    for (const Case &C : {
             Case{"chart", {"plan.org"}, {"plan.org"}, true, ""},
             Case{"user and password", {"ann", "secret"}, {"ann", "secret"}, true, ""},
             Case{"options",
                  {"--no-splash", "--screenshot", "s.png", "plan.org"},
                  {"plan.org"},
                  false,
                  "s.png"},
             Case{"options after the chart", {"plan.org", "--no-splash"}, {"plan.org"}, false, ""},
             Case{"after the separator", {"--", "--no-splash"}, {"--no-splash"}, true, ""},
             Case{"screenshot name after it",
                  {"--", "--screenshot", "x"},
                  {"--screenshot", "x"},
                  true,
                  ""},
             Case{"a second separator is an argument", {"--", "--"}, {"--"}, true, ""},
         }) {
        const CommandLine Parsed = CommandLine::Parse(C.Line);
        EXPECT_EQ(Parsed.Arguments, C.Arguments) << C.Name;
        EXPECT_EQ(Parsed.Splash, C.Splash) << C.Name;
        EXPECT_EQ(Parsed.Screenshot, C.Screenshot) << C.Name;
    }
}

// Whatever a chart link names, the second copy gets exactly one argument that is that file.
TEST(CommandLine, ASecondCopyTakesAChartAsAFile) {
    struct Case {
        const char *Chart;
        const char *Argument;
    };
    for (const Case &C :
         {Case{"/charts/plan.org", "/charts/plan.org"}, Case{"plan.org", "plan.org"},
          Case{"-reverse.org", "./-reverse.org"}, Case{"--no-splash.org", "./--no-splash.org"},
          Case{"-style=fusion.org", "./-style=fusion.org"}, Case{"--", "./--"}}) {
        // The line must open with "--" so that Parse in the second copy treats the chart as an
        // argument. A relative name starting with '-' also gains "./", so "-style=fusion.org"
        // becomes "./-style=fusion.org" and even "--" becomes "./--". Absolute and plain names are
        // kept as they are.
        const QStringList Line = CommandLine::ForChart(C.Chart);
        EXPECT_EQ(Line.first(), "--") << C.Chart;
        const CommandLine Parsed = CommandLine::Parse(Line);
        EXPECT_EQ(Parsed.Arguments, QStringList{C.Argument}) << C.Chart;
        // A chart named like an option, such as "--no-splash.org", must not turn the splash off in
        // the copy.
        EXPECT_TRUE(Parsed.Splash) << C.Chart;
    }
}

} // namespace
