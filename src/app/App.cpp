#include "app/App.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/LineReader.h"
#include "app/Options.h"
#include "app/SceneQuery.h"
#include "app/ScriptRunner.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Application.h"
#include "engine/sys/Calendar.h"
#include "engine/sys/Log.h"
#include "engine/sys/Random.h"
#include "engine/sys/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/SceneDump.h"
#include "scenes/Scenes.h"

namespace app {

const char* const NoDisplayMessage =
    "No display found: run headless with `flagquiz --headless ...` (see --help) or under xvfb-run";

namespace {

// Longer frames (a debugger stop, a slow load) count as this much, so timers do not leap.
constexpr float MaxFrameTime = 0.1f;
constexpr const char* BootFailedPrefix = "Boot failed:";

// What scripts act on, in the running program.
class ProgramHost final : public IScriptHost {
 public:
  long framesDrawn = 0;

  void PointerDown(engine::Vector2 canvasPoint) override {
    engine::EventSystem::InjectPointerDown(canvasPoint, 0, engine::PointerSpace::Canvas);
  }
  void PointerUp(engine::Vector2 canvasPoint) override {
    engine::EventSystem::InjectPointerUp(canvasPoint, 0, engine::PointerSpace::Canvas);
  }
  void PressKey(engine::Key key) override { engine::Input::PressKey(key); }
  std::optional<engine::Vector2> FindShownObject(const std::string& nameOrPath) override {
    const engine::SceneObject* object = app::FindShownObject(nameOrPath);
    if (!object) return std::nullopt;
    const engine::Rect r = engine::ReferenceRectOf(*object);
    return engine::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  long FramesDrawn() const override { return framesDrawn; }
  bool Screenshot(const std::string& path) override { return engine::Platform::Screenshot(path); }
  void Dump() override {
    engine::DumpScene(std::cout);
    std::cout.flush();
  }
  void Quit() override { engine::Application::Quit(); }
  void SetSafeArea(const engine::Insets& room) override { engine::Platform::SetSafeArea(room); }
};

struct Program {
  AppOptions options;
  ProgramHost host;
  std::unique_ptr<ScriptRunner> runner;
  std::unique_ptr<LineReader> input;  // --script -
  int inputLine = 0;
  std::FILE* logCopy = nullptr;
  std::atomic<bool> bootFailed{false};
  bool done = false;
  int status = 0;
  bool hadFrame = false;
  std::chrono::steady_clock::time_point lastFrame;
  std::string sceneDrawn;  // by the last frame
};

Program& TheProgram() {
  static Program program;
  return program;
}

void Finish(int status) {
  Program& p = TheProgram();
  p.done = true;
  p.status = status;
}

void WriteLine(std::FILE* to, const engine::LogEntry& entry) {
  const std::string line = engine::Log::Format(entry) + "\n";
  std::fputs(line.c_str(), to);
  std::fflush(to);
}

// Returns false with a message when the log file cannot be opened.
bool SetUpLog(Program& p) {
  engine::Log::ClearSinks();
  if (p.options.log == "-") {
    engine::Log::AddSink([](const engine::LogEntry& e) { WriteLine(stdout, e); });
  } else {
    engine::Log::AddSink([](const engine::LogEntry& e) { WriteLine(stderr, e); });
  }
  if (!p.options.log.empty() && p.options.log != "-") {
    p.logCopy = std::fopen(p.options.log.c_str(), "w");
    if (!p.logCopy) {
      std::cerr << "flagquiz: --log: cannot write " << p.options.log << "\n";
      return false;
    }
    std::FILE* file = p.logCopy;
    engine::Log::AddSink([file](const engine::LogEntry& e) { WriteLine(file, e); });
  }
  engine::Log::AddSink([&p](const engine::LogEntry& e) {
    if (e.level == engine::LogLevel::Error && e.text.rfind(BootFailedPrefix, 0) == 0) p.bootFailed = true;
  });
  return true;
}

// Returns false with a message naming the bad line.
bool SetUpScript(Program& p) {
  if (p.options.script.empty()) return true;
  if (p.options.script == "-") {
    p.runner = std::make_unique<ScriptRunner>(p.host, "standard input");
    p.input = std::make_unique<LineReader>(0);
    return true;
  }
  std::ifstream in(p.options.script, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "flagquiz: --script: cannot read " << p.options.script << "\n";
    return false;
  }
  ParsedScript script = ParseScript(text.str());
  if (script.Error) {
    std::cerr << "flagquiz: " << FormatScriptError(p.options.script, *script.Error) << "\n";
    return false;
  }
  p.runner = std::make_unique<ScriptRunner>(p.host, p.options.script);
  for (auto& step : script.Steps) p.runner->Add(std::move(step));
  p.runner->CloseInput();
  return true;
}

#ifndef __EMSCRIPTEN__
std::filesystem::path ProgramDir(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = std::filesystem::absolute(argv0 ? argv0 : "", ec);
  return exe.parent_path();
}
#endif

// Lines that arrived on standard input become steps; a bad one ends the run with the usage status.
bool ReadScriptInput(Program& p) {
  if (!p.input) return true;
  std::vector<std::string> lines;
  p.input->Poll(lines);
  for (const std::string& line : lines) {
    ScriptLine parsed = ParseScriptLine(line, ++p.inputLine);
    if (parsed.Error) {
      std::cerr << "flagquiz: " << FormatScriptError("standard input", *parsed.Error) << "\n";
      return false;
    }
    if (parsed.Step) p.runner->Add(std::move(*parsed.Step));
  }
  if (p.input->Closed()) {
    p.runner->CloseInput();
    p.input.reset();
  }
  return true;
}

float NextFrameTime(Program& p) {
  const auto now = std::chrono::steady_clock::now();
  float elapsed = 0;
  if (p.hadFrame) elapsed = std::chrono::duration<float>(now - p.lastFrame).count();
  p.lastFrame = now;
  p.hadFrame = true;
  if (p.options.fixedDt) return *p.options.fixedDt;
  return FrameTimeAfter(elapsed, engine::Time::ReadThisFrame());
}

}  // namespace

float FrameTimeAfter(float elapsed, bool clockRead) {
  constexpr float QuietFrameTime = 1.0f / 60;
  return std::clamp(elapsed, 0.0f, clockRead ? MaxFrameTime : QuietFrameTime);
}

bool HasDisplay(const char* x11Display, const char* waylandDisplay) {
  return (x11Display && *x11Display) || (waylandDisplay && *waylandDisplay);
}

std::filesystem::path DefaultResourceRoot(const std::filesystem::path& programDir) {
  std::error_code ec;
  if (!programDir.empty()) {
    // Beside the program (a build or an unpacked folder), or where `cmake --install` and the package put
    // them: <prefix>/bin/flagquiz and <prefix>/share/flagquiz/resources, wherever the prefix is.
    for (const auto& candidate :
         {programDir / "resources", programDir / ".." / "share" / "flagquiz" / "resources"}) {
      if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
  }
  return FLAGQUIZ_SOURCE_RESOURCES;
}

std::optional<int> StartProgram(int argc, const char* const* argv) {
  Program& p = TheProgram();
  if (auto status = ParseCommandLine(argc, argv, p.options, std::cout, std::cerr)) return status;
#ifndef __EMSCRIPTEN__
  if (!p.options.headless && !HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) {
    std::cerr << NoDisplayMessage << "\n";
    return 1;
  }
#endif
  if (!SetUpLog(p)) return ExitUsage;
  if (!SetUpScript(p)) return ExitUsage;

#ifdef __EMSCRIPTEN__
  // The page preloads the packaged resources into /resources of the program's file system.
  const std::filesystem::path defaultRoot = "/resources";
#else
  const std::filesystem::path defaultRoot = DefaultResourceRoot(ProgramDir(argc > 0 ? argv[0] : nullptr));
#endif
  engine::Resources::SetRoot(p.options.resources.empty() ? defaultRoot
                                                         : std::filesystem::path(p.options.resources));
  if (!p.options.dataDir.empty()) engine::Application::SetPersistentDataPath(p.options.dataDir);
  if (!p.options.lang.empty()) {
    engine::Application::SetSystemLanguage(engine::LanguageFromLocale(p.options.lang));
  }
  if (p.options.seed) engine::Random::Seed(*p.options.seed);
  if (const std::optional<engine::CivilDate> date = engine::Calendar::Parse(p.options.date.c_str()))
    engine::Calendar::SetToday(engine::Calendar::DayNumber(*date));
  if (!p.options.adsFail.empty()) {
    // The parser has checked the value.
    engine::ads::TestAdNetwork::SetFailure(
        engine::ads::ParseAdFailure(p.options.adsFail).value_or(engine::ads::AdFailure::None));
  }

  if (p.options.headless || !p.options.script.empty()) {
    // Nobody is there to read a page: a headless or scripted run only logs the address ("open url := ...").
    engine::Application::SetUrlOpener([](const std::string&) {});
  }

  engine::PlatformOptions platform;
  platform.headless = p.options.headless;
  platform.width = p.options.width;
  platform.height = p.options.height;
  platform.fullScreen = p.options.fullscreen;
  std::string error;
  if (!engine::Platform::Init(platform, error)) {
    std::cerr << "flagquiz: cannot start: " << error << "\n";
    return 1;
  }
  if (p.options.safeArea) engine::Platform::SetSafeArea(*p.options.safeArea);
  RegisterScenes();
  engine::SceneManager::LoadNow("_Start");
  return std::nullopt;
}

void RunOneFrame() {
  Program& p = TheProgram();
  if (p.done) return;
  if (!ReadScriptInput(p)) {
    Finish(ExitUsage);
    return;
  }
  engine::Platform::PumpEvents();
  if (p.runner) p.runner->BeforeFrame();
  const float dt = NextFrameTime(p);
  // A scene change takes effect at the end of a frame: the scene active now is the one this frame draws.
  const std::string scene = engine::SceneManager::ActiveName();
  engine::Platform::Frame(dt);
  p.sceneDrawn = scene;
  ++p.host.framesDrawn;
  if (p.runner) p.runner->AfterFrame(dt);

  // Each way a run ends keeps a branch of its own, even where two end alike.
  // NOLINTBEGIN(bugprone-branch-clone)
  if (p.options.headless && p.bootFailed) {
    Finish(1);
  } else if (!p.options.exitAfterScene.empty() && scene == p.options.exitAfterScene) {
    engine::Log::Info("First frame of scene " + scene + " drawn: quitting as asked");
    Finish(0);
  } else if (p.options.frames > 0 && p.host.framesDrawn >= p.options.frames) {
    Finish(0);
  } else if (engine::Application::QuitRequested()) {
    Finish(0);
  } else if (p.options.headless && p.options.frames == 0 && p.runner && p.runner->Finished()) {
    // Nobody watches a headless run: when its script is over, so is the run.
    Finish(0);
  }
  // NOLINTEND(bugprone-branch-clone)
  // Sound waits for the first screen: the boot's frames come sooner without the mixer's libraries and device.
  if (!p.done && HoldsFrameRate(false, p.bootFailed, scene)) engine::Platform::StartAudio();
}

bool ProgramDone() {
  return TheProgram().done;
}

bool HoldsFrameRate(bool headlessFixedDt, bool bootFailed, const std::string& sceneDrawn) {
  if (headlessFixedDt) return false;
  if (bootFailed) return true;
  return sceneDrawn != "_Start" && sceneDrawn != "Loading";
}

bool CapFrameRate() {
  const Program& p = TheProgram();
  return HoldsFrameRate(p.options.headless && p.options.fixedDt.has_value(), p.bootFailed, p.sceneDrawn);
}

int FinishProgram() {
  Program& p = TheProgram();
  if (!p.options.screenshot.empty() && p.host.framesDrawn > 0 && p.status != ExitUsage) {
    if (!engine::Platform::Screenshot(p.options.screenshot) && p.status == 0) p.status = 1;
  }
  engine::Application::NotifyQuitting();
  // The scenes go now, while the services their destroy hooks use (and the renderer their pictures and
  // texts came from) still exist; left to the end of the process they would be torn down after those.
  engine::Runtime::Reset();
  // The ad network's thread stops before the platform goes.
  engine::ads::MobileAds::Shutdown();
  engine::Platform::Shutdown();
  engine::Log::ClearSinks();
  if (p.logCopy) std::fclose(p.logCopy);
  p.logCopy = nullptr;
  return p.status;
}

}  // namespace app
