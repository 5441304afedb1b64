// The script parser: every step with good arguments, the lines it skips, and the bad lines it refuses with
// the line number and text.
#include "app/Script.h"

#include <gtest/gtest.h>

namespace {

using app::EStepKind;
using app::ParseScript;
using app::ParseScriptLine;
using engine::Key;

// A script line and the step expected from it. The defaults are what a step holds in fields that
// its kind does not use, so a row names only what matters and the test still checks that the rest
// was left alone.
struct GoodLine {
  const char* line;
  EStepKind kind;
  float x = 0, y = 0;
  const char* text = "";
  Key key = Key::Unknown;
  float seconds = 0;
  int frames = 0;
};

// Shows the script line itself in the name of a failing case.
void PrintTo(const GoodLine& c, std::ostream* os) {
  *os << '"' << c.line << '"';
}

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ParseIntoTheirStep) {
  const GoodLine& c = GetParam();
  // The 7 stands for the line's place in a script. The parser sees one line at a time, so it can
  // only pass on the number it is given.
  auto parsed = ParseScriptLine(c.line, 7);
  ASSERT_FALSE(parsed.Error) << parsed.Error->Reason;
  // A line can give neither a step nor an error, as blank lines do, so the absence of an error is
  // not enough to go on.
  ASSERT_TRUE(parsed.Step);
  const app::ScriptStep& s = *parsed.Step;
  EXPECT_EQ(s.Kind, c.kind);
  EXPECT_EQ(s.Line, 7);
  EXPECT_FLOAT_EQ(s.Point.x, c.x);
  EXPECT_FLOAT_EQ(s.Point.y, c.y);
  EXPECT_EQ(s.Text, c.text);
  EXPECT_EQ(s.KeyValue, c.key);
  EXPECT_FLOAT_EQ(s.Seconds, c.seconds);
  EXPECT_EQ(s.FrameCount, c.frames);
}

// Spaces and tabs around and between arguments do not count, so "  tap\t1.5   -2e1 " gives 1.5 and
// -20. Names and paths keep their inner spaces but lose those at the end. "Back" and "Escape" give
// the same key, the .png ending may be in capitals, a carriage return at the end is dropped, and a
// # inside an echo is part of its text.
INSTANTIATE_TEST_SUITE_P(
    Script, GoodLines,
    ::testing::Values(
        GoodLine{"tap 540 960", EStepKind::Tap, 540, 960},
        GoodLine{"  tap\t1.5   -2e1 ", EStepKind::Tap, 1.5f, -20},
        GoodLine{"tapon Play", EStepKind::TapOn, 0, 0, "Play"},
        GoodLine{"tapon Canvas/Main Window/Play  ", EStepKind::TapOn, 0, 0, "Canvas/Main Window/Play"},
        GoodLine{"key Escape", EStepKind::Key, 0, 0, "", Key::Escape},
        GoodLine{"key Back", EStepKind::Key, 0, 0, "", Key::Escape},
        GoodLine{"key 6", EStepKind::Key, 0, 0, "", Key::Digit6},
        GoodLine{"wait 0.5", EStepKind::Wait, 0, 0, "", Key::Unknown, 0.5f},
        GoodLine{"wait 0", EStepKind::Wait},
        GoodLine{"frames 30", EStepKind::Frames, 0, 0, "", Key::Unknown, 0, 30},
        GoodLine{"shot out/main.png", EStepKind::Shot, 0, 0, "out/main.png"},
        GoodLine{"shot My Shot.PNG", EStepKind::Shot, 0, 0, "My Shot.PNG"}, GoodLine{"dump", EStepKind::Dump},
        GoodLine{"quit\r", EStepKind::Quit},
        GoodLine{"echo hello  # not a comment", EStepKind::Echo, 0, 0, "hello  # not a comment"},
        GoodLine{"echo", EStepKind::Echo}));

// Skipped lines leave both Step and Error empty, so a caller has to test for each. The # needs no
// space after it: "#tap 1 2" is a comment too.
TEST(Script, BlankAndCommentLinesGiveNothing) {
  for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented comment", "#tap 1 2"}) {
    auto parsed = ParseScriptLine(line, 1);
    EXPECT_FALSE(parsed.Step) << line;
    EXPECT_FALSE(parsed.Error) << line;
  }
}

// A line that must be refused, with words that its reason has to contain.
struct BadLine {
  const char* line;
  const char* reason;  // a part of the reason
};

void PrintTo(const BadLine& c, std::ostream* os) {
  *os << '"' << c.line << '"';
}

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, AreRefusedWithTheLineAndAReason) {
  const BadLine& c = GetParam();
  auto parsed = ParseScriptLine(c.line, 12);
  EXPECT_FALSE(parsed.Step);
  // The error is read through on the following lines, so the test stops here if there is none.
  ASSERT_TRUE(parsed.Error) << c.line;
  EXPECT_EQ(parsed.Error->Line, 12);
  EXPECT_NE(parsed.Error->Reason.find(c.reason), std::string::npos) << parsed.Error->Reason;
  // The message for the user is built from the script's name and the error alone, so the error has
  // to carry both the line number and the text.
  const std::string message = app::FormatScriptError("run.txt", *parsed.Error);
  EXPECT_NE(message.find("run.txt line 12"), std::string::npos) << message;
  EXPECT_NE(message.find(parsed.Error->Text), std::string::npos) << message;
}

// Step names are case-sensitive, so "Tap" is unknown. "nan" and "inf" are refused as coordinates
// although C's number parsing accepts them, and "1,5" does not count as a decimal. 99999999999 is
// a whole number but does not fit in a 32-bit int. Steps that take no argument refuse extra words
// instead of ignoring them.
INSTANTIATE_TEST_SUITE_P(
    Script, BadLines,
    ::testing::Values(
        BadLine{"jump 1 2", "unknown step \"jump\""}, BadLine{"Tap 1 2", "unknown step \"Tap\""},
        BadLine{"tap", "two numbers"}, BadLine{"tap 1", "two numbers"}, BadLine{"tap 1 2 3", "two numbers"},
        BadLine{"tap x 2", "two numbers"}, BadLine{"tap 1,5 2", "two numbers"},
        BadLine{"tap nan 2", "two numbers"}, BadLine{"tap 1 inf", "two numbers"},
        BadLine{"tapon", "name or path"}, BadLine{"key", "one key name"},
        BadLine{"key Escape Return", "one key name"}, BadLine{"key Tab", "unknown key \"Tab\""},
        BadLine{"wait", "seconds"}, BadLine{"wait -1", "seconds"}, BadLine{"wait soon", "seconds"},
        BadLine{"frames", "whole number"}, BadLine{"frames 2.5", "whole number"},
        BadLine{"frames -3", "whole number"}, BadLine{"frames 99999999999", "whole number"},
        BadLine{"shot", ".png"}, BadLine{"shot out.jpg", ".png"}, BadLine{"dump all", "nothing after"},
        BadLine{"quit now", "nothing after"}, BadLine{"safearea 120 0 60", "four numbers"},
        BadLine{"safearea 120 0 60 0 1", "four numbers"}, BadLine{"safearea 120 -5 60 0", "four numbers"},
        BadLine{"safearea 1000 0 0 0", "four numbers"}, BadLine{"safearea top 0 0 0", "four numbers"}));

TEST(Script, SafeAreaTakesItsSidesInTheOrderOfCss) {
  const app::ScriptLine line = ParseScriptLine("safearea 120 4 60.5 8", 1);
  // The message must allow for an empty Error, since a line may give neither a step nor an error.
  ASSERT_TRUE(line.Step) << (line.Error ? line.Error->Reason : "");
  EXPECT_EQ(line.Step->Kind, EStepKind::SafeArea);
  // The line reads top 120, right 4, bottom 60.5, left 8; Insets takes left first, then top, right
  // and bottom.
  EXPECT_EQ(line.Step->Room, (engine::Insets{8, 120, 4, 60.5f}));
}

TEST(Script, WholeScriptKeepsStepsInOrderWithTheirLineNumbers) {
  auto script = ParseScript("# boot\n\nwait 1\ntapon Play\r\nshot a.png\nquit");
  ASSERT_FALSE(script.Error);
  ASSERT_EQ(script.Steps.size(), 4u);
  EXPECT_EQ(script.Steps[0].Kind, EStepKind::Wait);
  EXPECT_EQ(script.Steps[0].Line, 3);
  EXPECT_EQ(script.Steps[1].Text, "Play");
  EXPECT_EQ(script.Steps[1].Line, 4);
  EXPECT_EQ(script.Steps[3].Kind, EStepKind::Quit);
  EXPECT_EQ(script.Steps[3].Line, 6);
}

TEST(Script, WholeScriptStopsAtTheFirstBadLine) {
  auto script = ParseScript("wait 1\nframes 2\nfly away\nkey Nope\n");
  ASSERT_TRUE(script.Error);
  EXPECT_EQ(script.Error->Line, 3);
  EXPECT_EQ(script.Error->Text, "fly away");
  EXPECT_TRUE(script.Steps.empty()) << "a script with a bad line must not run at all";
}

}  // namespace
