/*
 * Turns script text into steps. ParseScript cuts the text at newlines and hands each line to
 * ParseScriptLine, which takes the first word as the command and checks the rest against what that
 * command accepts. The splitting helpers return views into the caller's text, which must outlive
 * them; steps and errors copy what they keep into strings of their own.
 */
#include "app/Script.h"

#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

namespace app {
namespace {

std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
  };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` is what follows it, trimmed.
std::string_view FirstWord(std::string_view s, std::string_view& rest) {
  // Only a space or tab ends a word, so the input must come trimmed: a leading blank would give an
  // empty word.
  std::size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  rest = Trim(s.substr(end));
  return s.substr(0, end);
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  // FirstWord takes its view by value, so `rest` can be both input and output. Being trimmed and
  // not empty, it loses at least one character per pass, which ends the loop.
  std::string_view rest = Trim(s);
  while (!rest.empty()) words.push_back(FirstWord(rest, rest));
  return words;
}

// Numbers are read in the classic locale, whatever the user's, so scripts mean the same everywhere.
std::optional<double> ParseNumber(std::string_view word) {
  std::istringstream in{std::string(word)};
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  // The whole word must be used up: "1,5" stops at the comma, short of the end, and is refused.
  if (in.fail() || !in.eof() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> ParseCount(std::string_view word) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
  // overflow. Signs are not digits: "-1" and "+1" are refused.
  if (word.empty() || word.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool EndsWithPng(std::string_view path) {
  // Something must stand before the extension: ".png" alone is refused, "a.PNG" passes.
  if (path.size() < 5) return false;
  std::string ext(path.substr(path.size() - 4));
  // std::tolower is undefined for most negative values, which a non-ASCII byte in a signed char
  // would give; hence the unsigned cast.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

}  // namespace

std::string FormatScriptError(std::string_view source, const ScriptError& error) {
  return std::string(source) + " line " + std::to_string(error.Line) + ": " + error.Reason + ": " +
         error.Text;
}

ScriptLine ParseScriptLine(std::string_view line, int lineNumber) {
  ScriptLine result;
  const std::string_view body = Trim(line);
  // Step and Error both stay empty here. A # further along the line is ordinary text.
  if (body.empty() || body.front() == '#') return result;

  auto fail = [&](std::string reason) {
    result.Error = ScriptError{lineNumber, std::string(body), std::move(reason)};
    return result;
  };
  ScriptStep step;
  step.Line = lineNumber;
  std::string_view rest;
  const std::string_view command = FirstWord(body, rest);
  const std::vector<std::string_view> args = Words(rest);
  auto expectArgs = [&](std::size_t n) { return args.size() == n; };

  if (command == "tap") {
    if (!expectArgs(2)) return fail("tap takes two numbers, X and Y");
    auto x = ParseNumber(args[0]);
    auto y = ParseNumber(args[1]);
    if (!x || !y) return fail("tap takes two numbers, X and Y");
    step.Kind = EStepKind::Tap;
    step.Point = {static_cast<float>(*x), static_cast<float>(*y)};
  } else if (command == "tapon") {
    if (rest.empty()) return fail("tapon needs the name or path of an object");
    step.Kind = EStepKind::TapOn;
    // The whole remainder is kept, not just one word, so names may hold spaces: "tapon Play
    // Button" looks for "Play Button".
    step.Text = std::string(rest);
  } else if (command == "key") {
    if (!expectArgs(1)) return fail("key takes one key name");
    step.KeyValue = engine::Input::KeyFromName(args[0]);
    if (step.KeyValue == engine::Key::Unknown) return fail("unknown key \"" + std::string(args[0]) + "\"");
    step.Kind = EStepKind::Key;
  } else if (command == "wait") {
    // The count is checked first, so args[0] is never read from an empty list.
    auto seconds = expectArgs(1) ? ParseNumber(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0) return fail("wait takes a number of seconds, 0 or more");
    step.Kind = EStepKind::Wait;
    step.Seconds = static_cast<float>(*seconds);
  } else if (command == "frames") {
    auto count = expectArgs(1) ? ParseCount(args[0]) : std::nullopt;
    if (!count) return fail("frames takes a whole number of frames, 0 or more");
    step.Kind = EStepKind::Frames;
    step.FrameCount = *count;
  } else if (command == "shot") {
    if (rest.empty()) return fail("shot needs a file name ending in .png");
    if (!EndsWithPng(rest)) return fail("the file name of shot must end in .png");
    step.Kind = EStepKind::Shot;
    step.Text = std::string(rest);
  } else if (command == "dump" || command == "quit") {
    if (!args.empty()) return fail(std::string(command) + " takes nothing after it");
    step.Kind = command == "dump" ? EStepKind::Dump : EStepKind::Quit;
  } else if (command == "safearea") {
    // In the order CSS gives them: top, right, bottom, left.
    std::optional<double> v[4];
    bool good = expectArgs(4);
    for (std::size_t i = 0; good && i < 4; ++i) {
      v[i] = ParseNumber(args[i]);
      good = v[i] && *v[i] >= 0 && *v[i] <= 960;
    }
    if (!good) return fail("safearea takes four numbers from 0 to 960: top, right, bottom and left");
    step.Kind = EStepKind::SafeArea;
    // The left edge goes first here, though it is typed last: "safearea 10 20 30 40" gives {40,
    // 10, 20, 30}.
    step.Room = {static_cast<float>(*v[3]), static_cast<float>(*v[0]), static_cast<float>(*v[1]),
                 static_cast<float>(*v[2])};
  } else if (command == "echo") {
    step.Kind = EStepKind::Echo;
    step.Text = std::string(rest);
  } else {
    return fail("unknown step \"" + std::string(command) + "\"");
  }
  result.Step = std::move(step);
  return result;
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A newline at the very end leaves empty text and adds no line; blank lines in between still
    // count, so error numbers match the source.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ScriptLine parsed = ParseScriptLine(line, ++lineNumber);
    if (parsed.Error) {
      script.Error = std::move(parsed.Error);
      // The caller gets every step or an error, never the steps before the bad line.
      script.Steps.clear();
      return script;
    }
    if (parsed.Step) script.Steps.push_back(std::move(*parsed.Step));
  }
  return script;
}

}  // namespace app
