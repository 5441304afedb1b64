#pragma once
// Scripted runs: the steps of a small text script, one a line, and their parser. The parser is pure, so
// every good and bad line can be tested without a window; ScriptRunner.h plays the steps frame by frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Input.h"

namespace app {

enum class EStepKind { Tap, TapOn, Key, Wait, Frames, Shot, Dump, Echo, Quit, SafeArea };

struct ScriptStep {
  EStepKind Kind = EStepKind::Dump;
  int Line = 0;           // line number in its source, from 1
  engine::Vector2 Point;  // Tap: canvas point, origin top-left, y down
  std::string Text;       // TapOn: name or path; Shot: file; Echo: text
  engine::Key KeyValue = engine::Key::Unknown;
  float Seconds = 0;    // Wait
  int FrameCount = 0;   // Frames
  engine::Insets Room;  // SafeArea: reference canvas units along each edge
};

struct ScriptError {
  int Line = 0;
  std::string Text;    // the line as written
  std::string Reason;  // what is wrong with it
};

// "script.txt line 3: unknown step "jump": jump 1 2".
[[nodiscard]] std::string FormatScriptError(std::string_view source, const ScriptError& error);

// One line: a step, nothing for a blank or comment line, or an error.
struct ScriptLine {
  std::optional<ScriptStep> Step;
  std::optional<ScriptError> Error;
};
[[nodiscard]] ScriptLine ParseScriptLine(std::string_view line, int lineNumber);

// A whole script: its steps, or the first bad line.
struct ParsedScript {
  std::vector<ScriptStep> Steps;
  std::optional<ScriptError> Error;
};
[[nodiscard]] ParsedScript ParseScript(std::string_view text);

}  // namespace app
