// The desktop program: start, a plain loop over the frame function held to 60 frames a second, and the end.
#include <chrono>
#include <thread>

#include "app/App.h"

int main(int argc, char** argv) {
  if (auto status = app::StartProgram(argc, argv)) return *status;
  constexpr auto FramePeriod = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  while (!app::ProgramDone()) {
    app::RunOneFrame();
    if (!app::CapFrameRate()) continue;
    // The wait happens here, between frames, never inside the game's frame.
    next += FramePeriod;
    const auto now = std::chrono::steady_clock::now();
    if (next < now) next = now;  // after a slow frame, do not rush to catch up
    std::this_thread::sleep_until(next);
  }
  return app::FinishProgram();
}
