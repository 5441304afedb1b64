// The program: start, a loop over the frame function, and the end. On the desktop the loop is a plain one
// held to 60 frames a second; in the browser the page's animation frame calls the same frame function.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <iostream>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Application.h"
#include "engine/sys/Browser.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SceneDump.h"
#else
#include <chrono>
#include <thread>

#include "engine/platform/Platform.h"
#endif

#include "app/App.h"

#ifdef __EMSCRIPTEN__

namespace {

// The console line the browser tests and the benchmark wait for: the first frame of "Main" is on screen.
constexpr const char* ReadyLine = "flagquiz: main ready";

struct WebProgram {
  int argc = 0;
  char** argv = nullptr;
  bool started = false;
  bool ready = false;
  int framesRun = 0;  // frames run since the start, the left-out ones not counted
};

WebProgram& TheWebProgram() {
  static WebProgram program;
  return program;
}

void Stop() {
  (void)app::FinishProgram();
  emscripten_cancel_main_loop();
}

// One frame of the game; false once the program has ended.
bool RunFrame() {
  WebProgram& w = TheWebProgram();
  const bool drawsMain = engine::SceneManager::ActiveName() == "Main";
  ++w.framesRun;
  app::RunOneFrame();
  if (drawsMain && !w.ready) {
    w.ready = true;
    engine::Browser::ConsoleLine(ReadyLine);
  }
  if (!app::ProgramDone()) return true;
  Stop();
  return false;
}

void TimedFrame();

// A still screen costs the browser next to nothing: the animation frames are paused, and the frames that
// time-driven work needs (a few a second while something counts frame time, one a second when nothing
// does) run from a timer, with no animation frame asked for; the first event, or a frame that finds
// something to draw or to move, brings the animation frames back.
void PauseWhileStill() {
  if (const double ms = engine::Platform::SkippableMs(); ms > 0) {
    engine::Browser::PauseFrames(ms, TimedFrame);
  } else {
    engine::Browser::ResumeFrames();
  }
}

void TimedFrame() {
  if (RunFrame() && engine::Browser::FramesPaused()) PauseWhileStill();
}

void WebFrame() {
  WebProgram& w = TheWebProgram();
  if (!w.started) {
    // The boot reads the save: wait until the browser's storage has filled the data folder.
    if (!engine::Browser::DataFolderLoaded()) return;
    w.started = true;
    if (app::StartProgram(w.argc, w.argv)) {
      emscripten_cancel_main_loop();
      return;
    }
  }
  if (w.ready && engine::Platform::SkippableMs() > 0) {
    PauseWhileStill();
    return;
  }
  (void)RunFrame();
}

}  // namespace

// For the browser tests and for looking into a running page from the developer console
// (Module._flagquiz_dump_scene()): every shown object with its rectangle on the reference canvas and its
// text, one console line each, between a first line that maps the reference canvas to the drawing buffer's
// pixels
// ("scene dump begin", the buffer's size, where the reference points 0,0 and 1080,1920 fall) and a last line
// "scene dump end"; the line before it lists the pointers held down ("scene dump pointers 1").
extern "C" EMSCRIPTEN_KEEPALIVE void flagquiz_dump_scene() {
  if (!TheWebProgram().started) return;
  const engine::Vector2 size = engine::Platform::ScreenSize();
  const engine::Vector2 origin = engine::Platform::CanvasPointToScreen({0, 0});
  const engine::Vector2 corner = engine::Platform::CanvasPointToScreen({1080, 1920});
  std::cout << "scene dump begin " << size.x << ' ' << size.y << ' ' << origin.x << ' ' << origin.y << ' '
            << corner.x << ' ' << corner.y << '\n';
  engine::DumpScene(std::cout);
  // The pointers held down now (the mouse is 0, touches count up from 1).
  std::cout << "scene dump pointers";
  for (int id = 0; id < 256; ++id) {
    if (engine::EventSystem::IsPointerDown(id)) std::cout << ' ' << id;
  }
  std::cout << "\nscene dump end" << std::endl;
}

// For the browser tests: whether the frame loop is paused on a still screen now, and how many frames have
// run (those left out not counted).
extern "C" EMSCRIPTEN_KEEPALIVE int flagquiz_frames_paused() {
  return engine::Browser::FramesPaused() ? 1 : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE int flagquiz_frames_run() {
  return TheWebProgram().framesRun;
}

int main(int argc, char** argv) {
  WebProgram& w = TheWebProgram();
  w.argc = argc;
  w.argv = argv;
  engine::Browser::MountDataFolder(engine::Application::PersistentDataPath());
  // Never returns: from here on the browser calls WebFrame once per animation frame.
  emscripten_set_main_loop(WebFrame, 0, 1);
  return 0;
}

#else

int main(int argc, char** argv) {
  if (auto status = app::StartProgram(argc, argv)) return *status;
  constexpr auto FramePeriod = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  while (!app::ProgramDone()) {
    app::RunOneFrame();
    if (!app::CapFrameRate()) continue;
    // The wait happens here, between frames, never inside the game's frame. While nothing on screen moves,
    // the loop sleeps until an event comes (or timed work is due) instead of running 60 empty frames a
    // second.
    if (const double idle = engine::Platform::IdleSeconds(); idle > 0) {
      engine::Platform::WaitForEvents(idle);
      next = std::chrono::steady_clock::now();
      continue;
    }
    next += FramePeriod;
    const auto now = std::chrono::steady_clock::now();
    if (next < now) next = now;  // after a slow frame, do not rush to catch up
    std::this_thread::sleep_until(next);
  }
  return app::FinishProgram();
}

#endif
