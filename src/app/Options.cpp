/*
 * Turns the command line into an AppOptions and an answer to whether the program should run at
 * all. Each option is bound to a field, or to a local that is converted after the parse, and most
 * carry a check that runs on the raw text first. A failed check, like a request for help, leaves
 * the parser as an exception, which becomes printed text and an exit status. Values are judged
 * here before the log, script, resources and platform are set up, so a bad one costs no start-up
 * work.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/ads/TestAdNetwork.h"
#include "engine/sys/Application.h"

namespace app {

// Splits at the first three commas and lets the last number take the rest, so "1,2,3,4,5" fails on
// the word "4,5" and "1,2,3" on its missing comma. Each part must be a finite number from 0 to 960
// with nothing after it.
std::optional<engine::Insets> ParseSafeArea(const std::string& text) {
  float v[4] = {};
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = i < 3 ? text.find(',', at) : text.size();
    if (end == std::string::npos) return std::nullopt;
    const std::string word = text.substr(at, end - at);
    char* stop = nullptr;
    // An empty word never reaches strtod, so `stop` stays null; the next test must look at
    // word.empty() first.
    const double d = word.empty() ? -1 : std::strtod(word.c_str(), &stop);
    if (word.empty() || stop != word.c_str() + word.size() || !std::isfinite(d) || d < 0 || d > 960)
      return std::nullopt;
    v[i] = static_cast<float>(d);
    at = end + 1;
  }
  // The text runs top, right, bottom, left, but Insets is filled starting with left: "120,0,60,0"
  // gives {0, 120, 0, 60}.
  return engine::Insets{v[3], v[0], v[1], v[2]};
}

namespace {

// Needs at least one character before the extension: "a.png" passes, a bare ".png" does not. Case
// is ignored, so "A.PNG" passes too.
bool EndsWithPng(const std::string& path) {
  if (path.size() < 5) return false;
  std::string ext = path.substr(path.size() - 4);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes;
  // hence the cast through unsigned char.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

const char* const Footer = R"(Script steps (one a line; blank lines and lines starting with # are skipped):
  tap X Y          press at canvas point X Y and release one frame later (reference canvas
                   1080 x 1920, origin top-left, y down)
  tapon NAME       the same at the centre of the first shown object with that name or path
  key NAME         press a key: Escape, Back, Return, Space, Left, Right, Up, Down, Home, End,
                   PageUp, PageDown, 0 to 9, F11
  wait SECONDS     let that much frame time pass
  frames N         let N frames pass
  shot FILE.png    write the last drawn frame
  dump             write every shown object with its path, rectangle and text to standard output
  echo TEXT        write TEXT to the info log
  safearea T R B L leave T, R, B and L canvas units clear along the top, right, bottom and left
                   edges, as a phone's notch and home indicator would
  quit             end the program after this frame

Headless runs need no display: flagquiz --headless --frames 30 --screenshot out.png
The save file is )" FLAGQUIZ_PACKAGE_ID
                           R"(.data in the data folder: ~/.local/share/FlagQuiz/)" FLAGQUIZ_PACKAGE_ID R"(/
unless --data-dir names another.
Exit status: 0 normally, 1 when the game cannot start or its boot fails (headless), 2 for bad options or
script lines.)";

// The smallest frame step: "wait 1" then takes 10,000 frames.
constexpr float MinFixedDt = 0.0001f;

}  // namespace

// An empty result means go on; StartProgram returns any other as the exit status. Fields whose
// options are not given keep the values they came with.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::ostream& out,
                                    std::ostream& err) {
  CLI::App cli{"Flag Quiz: a quiz about the flags of the world.", "flagquiz"};
  cli.footer(Footer);
  cli.get_formatter()->column_width(32);

  // Kept in a variable because --fullscreen names it below as the option it cannot be combined
  // with.
  auto* headless =
      cli.add_flag("--headless", options.headless,
                   "Run without a window, drawing into an offscreen surface (no display needed)");
  // Starts at 1 because RunOneFrame reads 0 as no frame limit.
  cli.add_option("--frames", options.frames, "Stop after N frames")
      ->type_name("N")
      ->check(CLI::Range(1, std::numeric_limits<int>::max()));
  cli.add_option("--screenshot", options.screenshot, "Write the last frame to FILE.png when the program ends")
      ->type_name("FILE.png")
      ->check(CLI::Validator(
          [](std::string& v) { return EndsWithPng(v) ? std::string() : "the file name must end in .png"; },
          ""));
  // "-" is let through first, since ExistingFile would look for a file of that name.
  cli.add_option("--script", options.script,
                 "Run the steps in FILE, or read them from standard input as they arrive with -")
      ->type_name("FILE|-")
      ->check(
          CLI::Validator([](std::string& v) { return v == "-" ? std::string() : CLI::ExistingFile(v); }, ""));
  // Not checked here: SetUpLog opens the file and reports a failure itself.
  cli.add_option("--log", options.log, "Copy the log to FILE, or send it to standard output with -")
      ->type_name("FILE|-");
  cli.add_option("--fixed-dt", options.fixedDt, "Step frame time by SECONDS each frame instead of real time")
      ->type_name("SECONDS")
      ->check(CLI::Validator(
          [](std::string& v) {
            // stod throws when there is no number or it is out of range; both cases fall through
            // to the message below.
            try {
              std::size_t used = 0;
              const double d = std::stod(v, &used);
              // Checked as the float the loop steps by: a step that rounds to 0, or one so small that
              // "wait 1" would take millions of frames, never ends a run.
              const float step = static_cast<float>(d);
              // `used` must cover the whole text, so "0.5s" is refused. Comparing as float lets
              // "0.0001" pass, as it rounds to the same value as MinFixedDt.
              if (used == v.size() && std::isfinite(d) && step >= MinFixedDt && step <= 1)
                return std::string();
            } catch (const std::exception&) {
            }
            return std::string("must be a number of seconds from 0.0001 to 1");
          },
          ""));
  // strtoull, under CLI11's conversion, would take "-1" as the largest number: accept digits only.
  cli.add_option("--seed", options.seed, "Seed the random source with N (same seed, same questions)")
      ->type_name("N")
      ->check(CLI::Validator(
          [](std::string& v) {
            // The empty text needs its own test: a search for a non-digit finds none in it either.
            const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
            if (!digits) return std::string("must be a whole number, 0 or more");
            // strtoull sets errno only on failure, so a leftover ERANGE would otherwise refuse a
            // good number.
            errno = 0;
            (void)std::strtoull(v.c_str(), nullptr, 10);
            return errno == ERANGE ? std::string("must be at most 18446744073709551615") : std::string();
          },
          ""));
  cli.add_option("--data-dir", options.dataDir,
                 "Keep the player's data (the save file) in DIR instead of the per-user folder")
      ->type_name("DIR");
  cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen")->excludes(headless);
  cli.add_option("--width", options.width, "Window or surface width in pixels (default 540)")
      ->type_name("PIXELS")
      ->check(CLI::Range(16, 16384));
  cli.add_option("--height", options.height, "Window or surface height in pixels (default 960)")
      ->type_name("PIXELS")
      ->check(CLI::Range(16, 16384));
  cli.add_option(
         "--resources", options.resources,
         "Read the game's resources from DIR (default: the resources folder next to the program, else "
         "the source tree's)")
      ->type_name("DIR")
      ->check(CLI::ExistingDirectory);
  // An unknown code ends the start with a message, so the LanguageFromLocale call in StartProgram
  // gets only codes it can map.
  cli.add_option("--lang", options.lang, "Use CODE as the device language, e.g. en, fr, de, ja, pt-BR")
      ->type_name("CODE")
      ->check(CLI::Validator(
          [](std::string& v) {
            return engine::LanguageFromLocale(v) == engine::SystemLanguage::Unknown
                       ? "unknown language code \"" + v + "\""
                       : std::string();
          },
          ""));
  // The name is not compared with the registered scenes; one that is never drawn simply leaves the
  // run to end some other way.
  cli.add_option("--exit-after-scene", options.exitAfterScene,
                 "Quit after the first frame of scene NAME has been drawn (for timing the boot)")
      ->type_name("NAME");
  cli.add_option("--ads-fail", options.adsFail,
                 "Make the test ad network fail every ad load (load) or every rewarded video shown (show)")
      ->type_name("none|load|show")
      ->check(CLI::Validator(
          [](std::string& v) {
            // Tests whether a value came back, not which one, so AdFailure::None is accepted as
            // well.
            if (engine::ads::ParseAdFailure(v)) return std::string();
            return "must be none, load or show, not \"" + v + "\"";
          },
          ""));

  // Held as text because the field takes parsed Insets; it must live until the parse below has
  // filled it.
  std::string safeArea;
  cli.add_option("--safe-area", safeArea,
                 "Leave room along the edges as a phone's notch and home indicator would, in canvas units "
                 "(1080 wide)")
      ->type_name("TOP,RIGHT,BOTTOM,LEFT")
      ->check(CLI::Validator(
          [](std::string& v) {
            return ParseSafeArea(v) ? std::string()
                                    : std::string("must be four numbers from 0 to 960, as 120,0,60,0");
          },
          ""));

  try {
    // Help also arrives as an exception, and CallForHelp derives from ParseError: its handler must
    // stay first, or --help would be reported as an error.
    cli.parse(argc, argv);
    // The check has already accepted this text, so the second parse succeeds. Without the option
    // the field stays as it was, and StartProgram sets an area only if it holds one.
    if (!safeArea.empty()) options.safeArea = ParseSafeArea(safeArea);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "flagquiz: " << e.what() << "\nRun flagquiz --help for the options.\n";
    return ExitUsage;
  }
  return std::nullopt;
}

}  // namespace app
