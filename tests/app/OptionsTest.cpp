// The command line: every option into its field, --help, and the refusals (exit status 2 with a message
// that names the option or value).
#include "app/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "TempDir.h"

namespace {

using app::AppOptions;
using app::ParseCommandLine;

// What one run of the parser gave. An empty exit means that the program should go on and run with
// the options; a value is the status to end with.
struct Parsed {
  std::optional<int> exit;
  AppOptions options;
  std::string out, err;
};

// Runs the parser as main would, with a program name put in as argument 0, and catches both
// streams as strings. The arguments are taken by value so that the name can be inserted.
Parsed Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "flagquiz");
  std::vector<const char*> argv;
  // These pointers lead into the strings of args, so args must not change from here until the
  // parser has returned.
  for (const auto& a : args) argv.push_back(a.c_str());
  Parsed p;
  std::ostringstream out, err;
  p.exit = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.options, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(Options, NoArgumentsRunWithTheDefaults) {
  Parsed p = Parse({});
  EXPECT_FALSE(p.exit);
  EXPECT_FALSE(p.options.headless);
  // 0 can only mean that no count was given, since "--frames 0" is refused by a case below.
  EXPECT_EQ(p.options.frames, 0);
  EXPECT_EQ(p.options.width, 540);
  EXPECT_EQ(p.options.height, 960);
  // The step and the seed are optionals, so "not given" stays distinct from every value, a seed of
  // 0 included.
  EXPECT_FALSE(p.options.fixedDt);
  EXPECT_FALSE(p.options.seed);
  EXPECT_TRUE(p.options.script.empty());
}

TEST(Options, EveryOptionReachesItsField) {
  const TempDir temp("options");
  const std::filesystem::path& dir = temp.Path();
  const auto script = (dir / "steps.txt").string();
  // The script has to exist before parsing, because a missing file is refused. The temporary
  // stream closes at the end of this statement, so the text is on disk by then.
  std::ofstream(script) << "quit\n";
  // Most values follow their option as a separate argument; the height uses the "--name=value"
  // form so that both are covered. The data directory has a space in it, which must come through
  // unsplit.
  Parsed p = Parse({"--headless",
                    "--frames",
                    "30",
                    "--screenshot",
                    "out.png",
                    "--script",
                    script,
                    "--log",
                    "-",
                    "--fixed-dt",
                    "0.02",
                    "--seed",
                    "18446744073709551615",
                    "--data-dir",
                    "/tmp/fq data",
                    "--width",
                    "1080",
                    "--height=1920",
                    "--resources",
                    dir.string(),
                    "--lang",
                    "pt-BR",
                    "--exit-after-scene",
                    "Main",
                    "--ads-fail",
                    "show",
                    "--safe-area",
                    "120,0,60.5,8"});
  ASSERT_FALSE(p.exit) << p.err;
  const AppOptions& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.script, script);
  EXPECT_EQ(o.log, "-");
  // An assertion rather than an expectation, since the next line reads through the optional.
  ASSERT_TRUE(o.fixedDt);
  EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
  ASSERT_TRUE(o.seed);
  // The largest unsigned 64-bit number, 2^64 - 1. One more is refused in the bad command lines.
  EXPECT_EQ(*o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.dataDir, "/tmp/fq data");
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.resources, dir.string());
  EXPECT_EQ(o.lang, "pt-BR");
  EXPECT_EQ(o.exitAfterScene, "Main");
  EXPECT_EQ(o.adsFail, "show");
  // Given as CSS gives them, top first and then round.
  ASSERT_TRUE(o.safeArea);
  // "120,0,60.5,8" is top, right, bottom, left, while Insets is filled left, top, right, bottom,
  // hence {8, 120, 0, 60.5}. Four different numbers make any swap of sides show.
  EXPECT_EQ(*o.safeArea, (engine::Insets{8, 120, 0, 60.5f}));

  // Parsed apart from the long command line above, because full screen together with --headless is
  // refused.
  EXPECT_TRUE(Parse({"--fullscreen"}).options.fullscreen);
  // 29 February exists in 2024, a leap year, so a check that refuses impossible days must still
  // let this one pass.
  EXPECT_EQ(Parse({"--date", "2024-02-29"}).options.date, "2024-02-29");
  // A lone "-" is accepted although no file of that name was made, unlike a path to a missing
  // script.
  EXPECT_EQ(Parse({"--script", "-"}).options.script, "-");
}

TEST(Options, HelpDocumentsEveryOptionAndTheScriptSteps) {
  Parsed p = Parse({"--help"});
  // An empty optional does not equal 0, so this checks both that the program is told to end and
  // that it ends with success.
  ASSERT_EQ(p.exit, 0);
  // The list is kept by hand: a new option has to be added here for its help text to be checked.
  for (const char* option :
       {"--headless", "--frames", "--screenshot", "--script", "--log", "--fixed-dt", "--seed", "--data-dir",
        "--fullscreen", "--width", "--height", "--resources", "--lang", "--exit-after-scene", "--ads-fail",
        "--safe-area", "--date", "--help"}) {
    EXPECT_NE(p.out.find(option), std::string::npos) << option;
  }
  for (const char* step : {"tap X Y", "tapon NAME", "key NAME", "wait SECONDS", "frames N", "shot FILE.png",
                           "dump", "echo TEXT", "safearea T R B L", "quit"}) {
    EXPECT_NE(p.out.find(step), std::string::npos) << step;
  }
  EXPECT_TRUE(p.err.empty());
}

// One refused command line, without the program name, which Parse adds.
struct BadCommandLine {
  std::vector<std::string> args;
  const char* mentions;  // the option or value the message must name
};

// GoogleTest finds this by the argument's type and uses it to show a failing case as its command
// line instead of as raw bytes.
void PrintTo(const BadCommandLine& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}

class BadCommandLines : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(BadCommandLines, ExitWithStatusTwoAndSayWhy) {
  Parsed p = Parse(GetParam().args);
  // Stops here if the line was accepted, since there would be no status to read on the next line.
  ASSERT_TRUE(p.exit);
  EXPECT_EQ(*p.exit, app::ExitUsage);
  EXPECT_NE(p.err.find(GetParam().mentions), std::string::npos) << p.err;
  // Whatever the mistake, the message must also point the user to the help.
  EXPECT_NE(p.err.find("--help"), std::string::npos) << p.err;
}

// Many cases sit just past a limit or fail for one reason only. "2026-02-30" has the right form
// but names no real day, while "25.12.2026" is a real day in the wrong form. The safe areas have
// three sides, five sides, a negative side, an empty side and one that is too large. The last case
// joins two options that are each accepted alone, so it is the pair that is refused.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLines,
    ::testing::Values(
        BadCommandLine{{"--bogus"}, "--bogus"}, BadCommandLine{{"stray"}, "stray"},
        BadCommandLine{{"--frames"}, "--frames"}, BadCommandLine{{"--frames", "ten"}, "ten"},
        BadCommandLine{{"--frames", "0"}, "--frames"}, BadCommandLine{{"--frames", "-5"}, "--frames"},
        BadCommandLine{{"--screenshot", "out.jpg"}, ".png"},
        BadCommandLine{{"--script", "/no/such/script.txt"}, "/no/such/script.txt"},
        BadCommandLine{{"--fixed-dt", "0"}, "--fixed-dt"}, BadCommandLine{{"--fixed-dt", "2"}, "--fixed-dt"},
        BadCommandLine{{"--fixed-dt", "fast"}, "--fixed-dt"}, BadCommandLine{{"--seed", "-1"}, "--seed"},
        // A step that is 0 as a float (or so small that "wait 1" would take for ever), a seed past 64 bits.
        BadCommandLine{{"--fixed-dt", "1e-300"}, "--fixed-dt"},
        BadCommandLine{{"--fixed-dt", "0.00001"}, "--fixed-dt"},
        BadCommandLine{{"--seed", "18446744073709551616"}, "--seed"},
        BadCommandLine{{"--seed", "99999999999999999999999"}, "--seed"},
        BadCommandLine{{"--width", "0"}, "--width"}, BadCommandLine{{"--height", "100000"}, "--height"},
        BadCommandLine{{"--resources", "/no/such/dir"}, "/no/such/dir"},
        BadCommandLine{{"--lang", "xx"}, "xx"}, BadCommandLine{{"--ads-fail", "always"}, "always"},
        BadCommandLine{{"--date", "2026-02-30"}, "2026-02-30"},
        BadCommandLine{{"--date", "25.12.2026"}, "25.12.2026"},
        BadCommandLine{{"--safe-area", "120,0,60"}, "--safe-area"},
        BadCommandLine{{"--safe-area", "120,0,60,0,0"}, "--safe-area"},
        BadCommandLine{{"--safe-area", "120,-1,60,0"}, "--safe-area"},
        BadCommandLine{{"--safe-area", "120,,60,0"}, "--safe-area"},
        BadCommandLine{{"--safe-area", "961,0,0,0"}, "--safe-area"},
        BadCommandLine{{"--headless", "--fullscreen"}, "--fullscreen"}));

}  // namespace
