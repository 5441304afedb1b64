// The costs of the windows outside the run, on the real program running in this process headless at
// 1080 x 1920: the first opening of the learning list (its entries are cloned then), a later opening (only
// pictures and names are set again), one frame of the list while it scrolls (update and draw), and a
// language change with the settings window shown (every label of the scene laid out again). The peak memory
// of a whole session that opens every window and scrolls the list to its end is measured on a separate
// process of the program, driven by a script.
//   build/bench/windows_bench
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/SceneQuery.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "gui/windows/HelpWindow.h"
#include "gui/windows/SettingsWindow.h"
#include "gui/windows/WindowManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path DataDir() {
  static const fs::path dir =
      fs::temp_directory_path() / ("flagquiz_windows_bench_" + std::to_string(::getpid()));
  return dir;
}

// The program, started once for every benchmark of this process.
bool Started() {
  static const bool started = [] {
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    static std::vector<std::string> args = {"flagquiz",   "--headless",
                                            "--width",    "1080",
                                            "--height",   "1920",
                                            "--fixed-dt", "0.0166667",
                                            "--data-dir", DataDir().string(),
                                            "--log",      (DataDir() / "log").string()};
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    if (app::StartProgram(static_cast<int>(argv.size()), argv.data()).has_value()) return false;
    for (int i = 0; i < 600 && !app::FindShownObject("Europe"); ++i) app::RunOneFrame();
    return app::FindShownObject("Europe") != nullptr;
  }();
  return started;
}

WindowManager* Manager() {
  engine::SceneObject* object = engine::SceneManager::Find("WindowManager");
  return object ? object->GetComponent<WindowManager>() : nullptr;
}

template <class T>
T* Window(const char* path) {
  engine::SceneObject* canvas = engine::SceneManager::Active()->Find("Canvas");
  engine::SceneObject* object = canvas ? canvas->Find(path) : nullptr;
  return object ? object->GetComponent<T>() : nullptr;
}

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Opening the list: the switch (with its Setup) and the first frame that shows it.
double OpenList() {
  Manager()->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None, {"1"});
  app::RunOneFrame();
  const auto start = Clock::now();
  Manager()->SetGameScreen(EWindowType::GameHelpWindow, EWindowType::None, {});
  app::RunOneFrame();
  return Seconds(Clock::now() - start);
}

void BM_LearningListFirstOpening(benchmark::State& state) {
  if (!Started()) return state.SkipWithError("the program did not start");
  for (auto _ : state) state.SetIterationTime(OpenList());
  state.counters["entries"] = static_cast<double>(Window<HelpWindow>("Windows/HelpWindow")->Prefabs().size());
}
BENCHMARK(BM_LearningListFirstOpening)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LearningListLaterOpening(benchmark::State& state) {
  if (!Started()) return state.SkipWithError("the program did not start");
  for (auto _ : state) state.SetIterationTime(OpenList());
}
BENCHMARK(BM_LearningListLaterOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LearningListScrollingFrame(benchmark::State& state) {
  if (!Started()) return state.SkipWithError("the program did not start");
  OpenList();
  engine::ScrollRect* scroll = Window<HelpWindow>("Windows/HelpWindow")->_scroll.Get();
  for (auto _ : state) {
    const auto start = Clock::now();
    // A finger's worth of movement a frame; back to the top at the end.
    if (scroll->VerticalNormalizedPosition() <= 0) scroll->SetVerticalNormalizedPosition(1);
    scroll->ScrollBy({0, 40});
    app::RunOneFrame();
    state.SetIterationTime(Seconds(Clock::now() - start));
  }
}
BENCHMARK(BM_LearningListScrollingFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LanguageChangeInTheSettings(benchmark::State& state) {
  if (!Started()) return state.SkipWithError("the program did not start");
  Manager()->SetGameScreen(EWindowType::SettingsWindow, EWindowType::None, {});
  for (int i = 0; i < 3; ++i) app::RunOneFrame();
  auto* settings = Window<SettingsWindow>("Windows/SettingsWindow");
  bool polish = false;
  for (auto _ : state) {
    polish = !polish;
    engine::SceneObject* flag = app::FindShownObject(polish ? "Flag_pl" : "Flag_ja");
    const auto start = Clock::now();
    settings->ClickButtonChangeLang(*flag);
    app::RunOneFrame();
    state.SetIterationTime(Seconds(Clock::now() - start));
  }
}
BENCHMARK(BM_LanguageChangeInTheSettings)->UseManualTime()->Unit(benchmark::kMillisecond);

// A headless session of the program that opens every window and scrolls the list to its end; its peak
// resident memory in MiB.
void BM_SessionPeakMemory(benchmark::State& state) {
  const fs::path dir = DataDir() / "session";
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt")
      << "wait 1.5\ntapon Asia\nwait 0.2\ntapon LearnButton\nwait 0.3\nkey End\nwait 0.3\nkey Escape\n"
         // Escape in a run asks whether to leave it.
         "wait 0.2\ntapon Game50\nwait 0.5\nkey Escape\nwait 0.2\ntapon LeaveButton\nwait 0.3\nkey Escape\n"
         "wait 0.2\ntapon SettingsButton\nwait 0.3\ntapon Flag_ja\nwait 0.2\ntapon AppButton\nwait 0.3\n"
         "key Escape\nwait 0.2\nquit\n";
  for (auto _ : state) {
    std::vector<std::string> args = {FLAGQUIZ_BINARY, "--headless",
                                     "--width",       "1080",
                                     "--height",      "1920",
                                     "--fixed-dt",    "0.0166667",
                                     "--data-dir",    dir.string(),
                                     "--script",      (dir / "script.txt").string(),
                                     "--log",         (dir / "log").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, FLAGQUIZ_BINARY, nullptr, nullptr, argv.data(), environ) != 0)
      return state.SkipWithError("could not start the program");
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the session failed");
    // A step that found nothing to tap measured a shorter session than the one described.
    std::ifstream log(dir / "log");
    for (std::string line; std::getline(log, line);) {
      if (line.find("no shown object named") != std::string::npos) {
        return state.SkipWithError(("the session's script went astray: " + line).c_str());
      }
    }
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
}
BENCHMARK(BM_SessionPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (Started()) (void)app::FinishProgram();
  fs::remove_all(DataDir());
  return 0;
}
