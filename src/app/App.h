#pragma once
// The program around the game: start-up from the command line, one frame function, and the end of a run.
// The desktop calls RunOneFrame from a plain loop; the web build hands it to the browser's frame callback.
// Nothing in a frame blocks or sleeps.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Parses the command line, sets up the log, the resources and the platform, registers the scenes and enters
// "_Start". Returns the exit status when the program must not run (help, bad options, no display).
[[nodiscard]] std::optional<int> StartProgram(int argc, const char* const* argv);
// One frame: script input, events, script steps, the runtime's frame, and the checks that end the run.
void RunOneFrame();
[[nodiscard]] bool ProgramDone();
// Whether the loop should hold the next frame to 60 a second (off for headless runs with a fixed frame time,
// which need not wait for a clock, and right after a frame of the start or loading scene).
[[nodiscard]] bool CapFrameRate();
// The rule behind CapFrameRate: `sceneDrawn` is the scene the last frame drew. The start and loading scenes
// only lead to the first screen, so their frames follow each other without waiting for the clock; a boot that
// failed stays on its message, held like any other screen.
[[nodiscard]] bool HoldsFrameRate(bool headlessFixedDt, bool bootFailed, const std::string& sceneDrawn);
// The frame time of a frame that begins `elapsed` seconds after the one before: at most a tenth of a second
// (a stall is not caught up in one leap); after a frame that read no clock, at most a frame's at 60 a second:
// nothing was counting time then, and the loop may have waited for the event that starts this frame, whose
// answer (a press, a window's entrance) starts at its first step, not a tenth of a second in.
[[nodiscard]] float FrameTimeAfter(float elapsed, bool clockRead);
// Writes the last screenshot, tells the game it is quitting, shuts the platform down; returns the exit
// status.
[[nodiscard]] int FinishProgram();

// The message shown when there is no display and no --headless.
extern const char* const NoDisplayMessage;
// True when a window can be opened: an X or Wayland display is named.
[[nodiscard]] bool HasDisplay(const char* x11Display, const char* waylandDisplay);
// A "resources" folder next to the program when there is one, else the source tree's.
[[nodiscard]] std::filesystem::path DefaultResourceRoot(const std::filesystem::path& programDir);

}  // namespace app
