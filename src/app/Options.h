#pragma once
// The program's command line: what a run asks for (window or headless, how long, what to record) and the
// one parser that turns argv into it. Pure code, so tests can check every option and every refusal.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "engine/sys/Screen.h"

namespace app {

struct AppOptions {
  bool headless = false;              // draw into an offscreen surface, no display needed
  int frames = 0;                     // stop after this many frames; 0 runs until asked to quit
  std::string screenshot;             // PNG of the last frame, written at exit
  std::string script;                 // steps to run; "-" reads them from standard input as they arrive
  std::string log;                    // a copy of the log; "-" sends the log to standard output
  std::optional<float> fixedDt;       // frame time in seconds instead of the real elapsed time
  std::optional<std::uint64_t> seed;  // seed of the random source
  std::string dataDir;                // the writable data folder (the save file lives there)
  bool fullscreen = false;
  int width = 540;
  int height = 960;
  std::string resources;       // resource folder; empty: the default one
  std::string lang;            // device language code ("fr"); empty: the system's
  std::string exitAfterScene;  // quit after the first frame of this scene is drawn
  std::string adsFail;         // "load" or "show": the test ad network fails them; empty or "none": it works
  std::optional<engine::Insets> safeArea;  // a simulated notch and home indicator, reference canvas units
};

// "TOP,RIGHT,BOTTOM,LEFT" in reference canvas units, each from 0 to 960; nothing for anything else.
[[nodiscard]] std::optional<engine::Insets> ParseSafeArea(const std::string& text);

// Exit status of a run stopped by bad input (unknown options, bad values, unparsable script lines).
constexpr int ExitUsage = 2;

// Parses the command line into `options`. Returns nothing when the program should run; otherwise the exit
// status: 0 after --help (printed to `out`), ExitUsage after an error (a message naming the option, on
// `err`).
[[nodiscard]] std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options,
                                                  std::ostream& out, std::ostream& err);

}  // namespace app
