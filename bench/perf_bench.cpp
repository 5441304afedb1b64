// The runtime's costs as a player meets them, in one run, each figure beside its floor (what SDL itself needs
// for the same thing on this machine), printed as a table:
//   frames      a whole frame of the real program (update and drawing, software renderer, drawn in full),
//               median of many, for the main window, the game window's picture view and its six-flag view,
//               beside a clear and one opaque full-screen copy at the same size;
//   first game  the slowest frame from the tap on a game type to the game window on screen, the first time;
//   boot        process start to the first frame of "Main" (headless), beside a program that only starts SDL
//               and draws one frame; and the peak memory of that boot;
//   still       the CPU a still main window and a still question take, in a window (SDL's offscreen video
//               driver), over a few seconds;
//   session     the peak memory of the program from the main window through 20 answers, a loss and the
//               rewarded video, headless.
// Times are medians of alternating runs (single times are noisy on a shared machine). With --callgrind the
// instructions of one drawn frame are counted by valgrind as well, which holds steady under load.
//   cmake --preset bench && cmake --build --preset bench && build/bench/perf_bench [--quick] [--callgrind]
#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "ads/Admob.h"
#include "app/App.h"
#include "app/SceneQuery.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/SceneDump.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* BootMarker = "First frame of scene Main drawn";

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

std::string Fixed(double v, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

std::string SelfPath() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).string();
}

// ---- child processes ----------------------------------------------------------------------------------

struct Child {
  pid_t pid = -1;
  int in = -1;   // its standard input, or -1
  int out = -1;  // its standard output
  Clock::time_point started;
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, bool pipeInput) {
  Child child;
  int out[2], in[2] = {-1, -1};
  if (::pipe(out) != 0) return child;
  if (pipeInput && ::pipe(in) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (pipeInput) {
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argsCopy = args;
  for (auto& a : argsCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  child.started = Clock::now();
  const int spawned = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (pipeInput) ::close(in[0]);
  if (spawned != 0) {
    ::close(out[0]);
    if (pipeInput) ::close(in[1]);
    child.pid = -1;
    return child;
  }
  child.out = out[0];
  child.in = pipeInput ? in[1] : -1;
  return child;
}

struct Ended {
  bool ok = false;
  double peakMiB = 0;
  double cpuSeconds = 0;
};

Ended Reap(Child& child) {
  if (child.in >= 0) ::close(child.in);
  if (child.out >= 0) ::close(child.out);
  int status = 0;
  rusage usage{};
  Ended ended;
  if (child.pid > 0 && ::wait4(child.pid, &status, 0, &usage) == child.pid) {
    ended.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ended.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
    ended.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  child.pid = -1;
  return ended;
}

// The peak resident memory of the child's own address space, read as it exits: the child is stopped on its
// way out (traced for that alone) while its memory is still there. The peak wait4 reports is no good for a
// child of this program: a process started by posix_spawn shares this one's memory until it starts the new
// program, and Linux keeps the larger of the two peaks, so a child of a large benchmark would never measure
// under the benchmark's own size. Call before the child is told to exit or before it exits by itself; its
// output is read (and dropped) meanwhile. Negative when it cannot be traced.
struct ExitPeak {
  bool traced = false;
};

ExitPeak TraceExit(const Child& child) {
  ExitPeak t;
  t.traced = child.pid > 0 && ::ptrace(PTRACE_SEIZE, child.pid, nullptr,
                                       reinterpret_cast<void*>(static_cast<long>(PTRACE_O_TRACEEXIT))) == 0;
  return t;
}

double VmHwmMiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;  // in kB
  }
  return -1;
}

double PeakAtExit(Child& child, const ExitPeak& trace, double seconds) {
  if (!trace.traced) return -1;
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (Clock::now() < deadline) {
    int status = 0;
    const pid_t got = ::waitpid(child.pid, &status, WNOHANG | __WALL);
    if (got == child.pid && WIFSTOPPED(status)) {
      if ((status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        const double peak = VmHwmMiB(child.pid);
        ::ptrace(PTRACE_DETACH, child.pid, nullptr, nullptr);
        return peak;
      }
      // Any other stop: a signal on its way to the child, handed on.
      const int signal = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
      ::ptrace(PTRACE_CONT, child.pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
      continue;
    }
    if (got == child.pid) return -1;  // gone without the stop
    pollfd p{child.out, POLLIN, 0};
    if (::poll(&p, 1, 20) > 0) {
      char buffer[8192];
      (void)::read(child.out, buffer, sizeof buffer);
    }
  }
  return -1;
}

// Reads the child's output until `marker` shows (or it ends, or `seconds` pass); returns when it showed.
std::optional<Clock::time_point> WaitFor(Child& child, std::string& seen, const std::string& marker,
                                         double seconds) {
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::size_t from = 0;
  while (Clock::now() < deadline) {
    if (const std::size_t at = seen.find(marker, from); at != std::string::npos) {
      seen.erase(0, at + marker.size());
      return Clock::now();
    }
    from = seen.size() > marker.size() ? seen.size() - marker.size() : 0;
    pollfd p{child.out, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char buffer[8192];
    const ssize_t n = ::read(child.out, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

void Drain(Child& child) {
  char buffer[8192];
  while (::read(child.out, buffer, sizeof buffer) > 0) {
  }
}

void Send(Child& child, const std::string& lines) {
  const std::string text = lines + "\n";
  if (::write(child.in, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    std::cerr << "perf_bench: the program no longer reads its script\n";
  }
}

// CPU time of a running process so far (user and system), from /proc.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atof(field.c_str());
    if (i == 15) stime = std::atof(field.c_str());
  }
  return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// ---- the floors -----------------------------------------------------------------------------------------

// The least a program can do to show a frame headless: start SDL, make a software renderer on a surface,
// clear it and copy one opaque picture over it. Run as a child of the benchmark.
int FloorBootChild() {
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return 1;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 540, 960);
  SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
  SDL_RenderClear(renderer);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  std::printf("%s\n", BootMarker);
  std::fflush(stdout);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_Quit();
  return 0;
}

// A clear and one opaque full-screen copy on SDL's software renderer at `width` x `height`, median ms.
double FrameFloorMs(int width, int height, int runs) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    times.push_back(Ms(Clock::now() - start));
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return Median(times);
}

// ---- frames of the real program, in this process ----------------------------------------------------------

// Screens' worth of pixels a frame copied opaque, blended, and blended with a tint.
struct Coverage {
  double opaque = 0, blended = 0, tinted = 0;
};

struct FrameFigures {
  double firstGameMs = 0;
  double preparingMs = 0;  // the slowest still frame while the main window makes its ways on ready
  double mainMs = 0;
  double pictureMs = 0;
  double sixFlagMs = 0;
  Coverage main, picture, sixFlag;
  bool ok = false;
};

Coverage CoverageOfLastFrame(int width, int height) {
  const engine::RenderStats stats = engine::Platform::LastFrameStats();
  const double screen = static_cast<double>(width) * height;
  return {static_cast<double>(stats.opaquePixels) / screen, static_cast<double>(stats.blendedPixels) / screen,
          static_cast<double>(stats.modulatedPixels) / screen};
}

class InProcessGame {
 public:
  explicit InProcessGame(const fs::path& data, int width, int height) {
    _args = {"flagquiz",   "--headless",
             "--width",    std::to_string(width),
             "--height",   std::to_string(height),
             "--fixed-dt", "0.0166667",
             "--seed",     "7",
             "--data-dir", data.string(),
             "--log",      data.string() + "/log"};
    std::vector<const char*> argv;
    for (auto& a : _args) argv.push_back(a.c_str());
    _started = !app::StartProgram(static_cast<int>(argv.size()), argv.data()).has_value();
  }
  ~InProcessGame() {
    if (_started) (void)app::FinishProgram();
  }
  [[nodiscard]] bool Started() const { return _started; }

  // A frame's own time: pictures started on threads in the frames before have had the time on screen frames
  // leave between them (a headless frame would wait for them itself, inside the time measured).
  double Frame() {
    engine::Platform::AwaitWorkAhead(2000);
    const auto start = Clock::now();
    app::RunOneFrame();
    return Ms(Clock::now() - start);
  }
  // Frames until `done` holds (at most `limit`); false when it never did.
  bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Still frames while the screen makes ready what it leads to (windows laid out and drawn ahead, a window a
  // frame, and a few milliseconds of baking each), until nothing has waited to be made ready for half a
  // second: at least `least` frames, at most ten seconds. Returns the slowest of them.
  double FramesUntilPrepared(int least = 60) {
    constexpr int Quiet = 30, Most = 600;
    double slowest = 0;
    int calm = 0;
    for (int i = 0; i < Most && (i < least || calm < Quiet); ++i) {
      slowest = std::max(slowest, Frame());
      calm = engine::Platform::PreparedWaiting() == 0 ? calm + 1 : 0;
    }
    return slowest;
  }
  // Presses and releases on the shown object; returns the slowest frame from the press until `shown` is shown
  // and two frames more (the frames a player sees as the tap's answer).
  double Tap(const std::string& name, const std::string& shown = {}) {
    engine::SceneObject* object = app::FindShownObject(name);
    if (!object) {
      std::cerr << "perf_bench: " << name << " is not shown\n";
      return -1;
    }
    const engine::Vector2 centre = engine::ReferenceRectOf(*object).Center();
    double slowest = 0;
    engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
    slowest = std::max(slowest, Frame());
    engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
    slowest = std::max(slowest, Frame());
    for (int i = 0; i < 60 && !shown.empty() && !app::FindShownObject(shown); ++i)
      slowest = std::max(slowest, Frame());
    for (int i = 0; i < 2; ++i) slowest = std::max(slowest, Frame());
    return slowest;
  }
  // A whole frame drawn in full, median of `runs` (the screen is still, so each is the same picture).
  double StillFrameMs(int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
      engine::Platform::Invalidate();
      times.push_back(Frame());
    }
    return Median(times);
  }
  static int RightAnswer() {
    const std::string prefix = "answer := ";
    int right = 0;
    for (const auto& e : engine::Log::Entries()) {
      if (e.text.rfind(prefix, 0) == 0) right = std::atoi(e.text.c_str() + prefix.size());
    }
    return right;
  }

 private:
  std::vector<std::string> _args;
  bool _started = false;
};

FrameFigures MeasureFrames(int width, int height, int runs) {
  FrameFigures f;
  const benchsupport::ScratchDir data("flagquiz_perf_bench_frames_");
  if (!data.Ok()) return f;
  {
    InProcessGame game(data.Path(), width, height);
    if (!game.Started()) return f;
    if (!game.FramesUntil([] { return app::FindShownObject("Europe") != nullptr; })) return f;
    // The main window's entrance settles: from its first still frame on, which it makes windows ready in.
    game.FramesUntil([] { return !engine::Platform::LastFrameDrawn(); }, 60);
    // The frames measured are the drawing of a settled screen: once what it leads to has been made ready
    // (the slowest frame of that work is a figure of its own), as a player who looks at it for a second sees.
    f.preparingMs = game.FramesUntilPrepared();
    f.mainMs = game.StillFrameMs(runs);
    f.main = CoverageOfLastFrame(width, height);
    game.Tap("Europe", "Game50");
    game.FramesUntilPrepared();
    f.firstGameMs = game.Tap("Game50", "Answer1");
    game.FramesUntilPrepared();
    // The questions alternate between a picture with four names and a name with six pictures.
    for (int question = 0; question < 2; ++question) {
      const bool sixFlags = app::FindShownObject("Answer6") != nullptr;
      (sixFlags ? f.sixFlagMs : f.pictureMs) = game.StillFrameMs(runs);
      (sixFlags ? f.sixFlag : f.picture) = CoverageOfLastFrame(width, height);
      const int right = InProcessGame::RightAnswer();
      if (right < 1) return f;
      game.Tap("Answer" + std::to_string(right));
      game.FramesUntil([] { return false; }, 40);  // the answer's feedback and the next question settle
      game.FramesUntilPrepared(0);
    }
    f.ok = f.pictureMs > 0 && f.sixFlagMs > 0;
  }
  return f;
}

// The program's frames measured in a fresh process of this benchmark (the program starts once per process).
FrameFigures MeasureFramesInChild(int width, int height, int runs) {
  Child child = Spawn(
      {SelfPath(), "--frames-child", std::to_string(width), std::to_string(height), std::to_string(runs)}, {},
      false);
  std::string seen;
  char buffer[8192];
  for (ssize_t n; child.pid > 0 && (n = ::read(child.out, buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  Reap(child);
  FrameFigures f;
  const std::size_t at = seen.find("figures ");
  int ok = 0;
  if (at != std::string::npos &&
      std::sscanf(seen.c_str() + at, "figures %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf",
                  &ok, &f.mainMs, &f.pictureMs, &f.sixFlagMs, &f.firstGameMs, &f.main.opaque, &f.main.blended,
                  &f.main.tinted, &f.picture.opaque, &f.picture.blended, &f.picture.tinted, &f.sixFlag.opaque,
                  &f.sixFlag.blended, &f.sixFlag.tinted, &f.preparingMs) == 15) {
    f.ok = ok == 1;
  }
  return f;
}

// ---- figures of the program run as a process ----------------------------------------------------------

struct BootFigures {
  double ms = 0;
  double floorMs = 0;
  double peakMiB = 0;
  double floorPeakMiB = 0;
  bool ok = false;
};

std::optional<std::pair<double, double>> BootOnce(const std::vector<std::string>& args) {
  Child child = Spawn(args, {}, false);
  if (child.pid < 0) return std::nullopt;
  const ExitPeak trace = TraceExit(child);
  std::string seen;
  const auto marked = WaitFor(child, seen, BootMarker, 30);
  const double peak = PeakAtExit(child, trace, 30);
  Drain(child);
  const Ended ended = Reap(child);
  if (!marked || !ended.ok || peak < 0) return std::nullopt;
  return std::make_pair(Ms(*marked - child.started), peak);
}

BootFigures MeasureBoot(int runs) {
  BootFigures b;
  const benchsupport::ScratchDir data("flagquiz_perf_bench_boot_");
  if (!data.Ok()) return b;
  const std::vector<std::string> program = {
      FLAGQUIZ_BINARY, "--headless", "--exit-after-scene", "Main",
      "--log",         "-",          "--data-dir",         data.Path().string()};
  const std::vector<std::string> floor = {SelfPath(), "--floor-boot"};
  std::vector<double> times, floors;
  // Alternating, so that a busy moment of the machine falls on both alike.
  for (int i = 0; i < runs; ++i) {
    const auto run = BootOnce(program);
    const auto base = BootOnce(floor);
    if (!run || !base) return b;
    times.push_back(run->first);
    floors.push_back(base->first);
    b.peakMiB = std::max(b.peakMiB, run->second);
    b.floorPeakMiB = std::max(b.floorPeakMiB, base->second);
  }
  b.ms = Median(times);
  b.floorMs = Median(floors);
  b.ok = true;
  return b;
}

// CPU share of a core while the program shows a still screen in a window (SDL's offscreen video driver, the
// software renderer), over `seconds`; the script brings it to the screen first. Negative when it failed.
double MeasureStillCpu(const std::string& script, double seconds) {
  const benchsupport::ScratchDir scratch("flagquiz_perf_bench_still_");
  if (!scratch.Ok()) return -1;
  const fs::path& dir = scratch.Path();
  { std::ofstream(dir / "script.txt") << script << "\necho still now\n"; }
  Child child = Spawn({FLAGQUIZ_BINARY, "--script", (dir / "script.txt").string(), "--log", "-", "--data-dir",
                       (dir / "data").string()},
                      {"DISPLAY=:perf-bench", "SDL_VIDEODRIVER=offscreen", "SDL_FRAMEBUFFER_ACCELERATION=0",
                       "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"},
                      false);
  double share = -1;
  std::string seen;
  if (child.pid > 0 && WaitFor(child, seen, "still now", 30)) {
    // The screen settles (entrances, the ad banner) before the measure starts.
    const auto settle = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < settle) WaitFor(child, seen, "\x01never", 0.2);
    const double cpu0 = ProcessCpuSeconds(child.pid);
    const auto t0 = Clock::now();
    const auto end = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) WaitFor(child, seen, "\x01never", 0.2);
    const double cpu1 = ProcessCpuSeconds(child.pid);
    share = 100.0 * (cpu1 - cpu0) / std::chrono::duration<double>(Clock::now() - t0).count();
  }
  if (child.pid > 0) ::kill(child.pid, SIGTERM);
  Drain(child);
  Reap(child);
  return share;
}

// The program headless with its script on a pipe: main window, a 100-question run of Europe, 20 right
// answers, wrong ones to a loss, the rewarded video to its end, back to the run and one more answer.
// Returns the peak resident memory in MiB, negative when the session did not go as planned.
double MeasureSessionPeak(int width, int height) {
  const benchsupport::ScratchDir scratch("flagquiz_perf_bench_run_");
  if (!scratch.Ok()) return -1;
  const fs::path dir = scratch.Path() / "data";
  Child child = Spawn(
      {FLAGQUIZ_BINARY, "--headless", "--fixed-dt", "0.02", "--seed", "11", "--width", std::to_string(width),
       "--height", std::to_string(height), "--data-dir", dir.string(), "--script", "-", "--log", "-"},
      {}, true);
  if (child.pid < 0) return -1;
  const ExitPeak trace = TraceExit(child);
  std::string seen;
  std::string log;  // what the program wrote while the last steps ran
  int syncs = 0;
  bool ok = true;
  // Sends the steps and an echo, and waits for the echo to come back.
  auto run = [&](const std::string& steps) {
    const std::string mark = "[info] sync " + std::to_string(++syncs) + "\n";
    Send(child, steps + "\necho sync " + std::to_string(syncs));
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
      if (const std::size_t at = seen.find(mark); at != std::string::npos) {
        log = seen.substr(0, at);
        seen.erase(0, at + mark.size());
        return;
      }
      pollfd p{child.out, POLLIN, 0};
      if (::poll(&p, 1, 200) <= 0) continue;
      char buffer[8192];
      const ssize_t n = ::read(child.out, buffer, sizeof buffer);
      if (n <= 0) break;
      seen.append(buffer, static_cast<std::size_t>(n));
    }
    ok = false;
  };
  auto right = [&log] {
    const std::string prefix = "[error] answer := ";
    const std::size_t at = log.rfind(prefix);
    return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + prefix.size());
  };
  int current = 0;  // the right answer of the question on screen
  auto play = [&](const std::string& steps) {
    run(steps);
    if (const int r = right(); r > 0) current = r;
  };
  // Long enough on the main window for it to make every window it leads to ready, as a player who looks at
  // it for a moment lets it: that is when it holds the most.
  play("wait 3\ntapon Europe\nwait 0.3\ntapon Game100\nwait 1");
  for (int question = 0; ok && question < 20; ++question) {
    if (current < 1) ok = false;
    if (ok) play("tapon Answer" + std::to_string(current) + "\nwait 0.6");
  }
  // Wrong answers, each on a button not tapped before, until the loss window shows.
  for (int button = 1; ok && button <= 6 && log.find("Completed game := False") == std::string::npos;
       ++button) {
    if (button != current) play("tapon Answer" + std::to_string(button) + "\nwait 0.6");
  }
  ok = ok && log.find("Completed game := False") != std::string::npos;
  const bool lost = ok;
  if (ok) run("wait 0.5\ntapon ContinueButton\nwait 6\nkey Escape\nwait 1\ndump");
  const bool continued = ok && log.find("Canvas/Windows/GameWindow") != std::string::npos;
  if (ok) Send(child, "quit");
  const double peak = ok ? PeakAtExit(child, trace, 30) : -1;
  Drain(child);
  const Ended ended = Reap(child);
  if (!ok || !lost || !continued || !ended.ok) return -1;
  return peak;
}

// ---- instruction counts under valgrind ------------------------------------------------------------------

// Instructions of one drawn frame of `view` ("main", "picture", "six"), counted by callgrind in a child that
// draws the view `frames` times inside the counted function; 0 when valgrind is missing or failed.
double CallgrindFrame(const std::string& view, int width, int height) {
  if (!fs::exists("/usr/bin/valgrind")) return 0;
  const benchsupport::ScratchDir scratch("flagquiz_perf_bench_cg_");
  if (!scratch.Ok()) return 0;
  const fs::path out = scratch.Path() / "callgrind.out";
  constexpr int Frames = 5;
  Child child =
      Spawn({"/usr/bin/valgrind", "--tool=callgrind", "--collect-atstart=no",
             "--toggle-collect=*CountedFrames*", "--callgrind-out-file=" + out.string(), SelfPath(),
             "--frame-child", view, std::to_string(width), std::to_string(height), std::to_string(Frames)},
            {}, false);
  Drain(child);
  const Ended ended = Reap(child);
  double instructions = 0;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
      instructions = std::atof(line.c_str() + line.find(':') + 1);
  }
  return ended.ok ? instructions / Frames : 0;
}

}  // namespace

// Kept out of line and named, so that callgrind counts the frames it draws and nothing else.
extern "C" __attribute__((noinline)) void CountedFrames(InProcessGame* game, int frames) {
  for (int i = 0; i < frames; ++i) {
    engine::Platform::Invalidate();
    game->Frame();
  }
}

namespace {

int FrameChild(const std::string& view, int width, int height, int frames) {
  const benchsupport::ScratchDir data("flagquiz_perf_bench_fc_");
  if (!data.Ok()) return 1;
  int status = 1;
  {
    InProcessGame game(data.Path(), width, height);
    if (game.Started() && game.FramesUntil([] { return app::FindShownObject("Europe") != nullptr; })) {
      game.FramesUntil([] { return false; }, 30);
      game.FramesUntilPrepared();
      bool there = view == "main";
      if (!there) {
        game.Tap("Europe", "Game50");
        game.Tap("Game50", "Answer1");
        game.FramesUntilPrepared();
        for (int question = 0; question < 3 && !there; ++question) {
          there = (app::FindShownObject("Answer6") != nullptr) == (view == "six");
          if (there) break;
          game.Tap("Answer" + std::to_string(InProcessGame::RightAnswer()));
          game.FramesUntil([] { return false; }, 40);
        }
      }
      if (there) {
        game.StillFrameMs(3);
        CountedFrames(&game, frames);
        status = 0;
      }
    }
  }
  return status;
}

// ---- first openings of the windows ---------------------------------------------------------------------

// The slowest frame a player sees when a window opens for the first time in a session: from the tap (or key)
// that opens it until it shows and its entrance has ended (half a second more), and the pictures uploaded
// meanwhile. Every screen before it is looked at for a second first, as a player does before tapping, so that
// what a window has prepared during the one before has had its frames.
struct Opening {
  double ms = -1;
  int uploads = 0;
};

constexpr int LookFrames = 60;      // a second at 60 frames a second
constexpr int EntranceFrames = 30;  // the frames after the window shows that still belong to its opening

struct OpeningPath {
  const char* key;     // the child's argument
  const char* figure;  // the row's text
};

// Every window of the main scene and every screen over one, in the order a player meets them.
constexpr OpeningPath OpeningPaths[] = {
    {"mode", "mode selection (a region on Main)"},
    {"settings", "settings (the bar's button on Main)"},
    {"apps", "apps (the bar's button on Main)"},
    {"night", "night (the day or night switch on Main)"},
    {"learn", "learning list (LearnButton)"},
    {"card", "learning list's look-alikes card (Entry1)"},
    {"daily", "game window from the daily ten's card"},
    {"leave", "\"Leave this run?\" (Escape in a run)"},
    {"runsettings", "settings from a run (SettingButton)"},
    {"win", "win window (the last right answer of Game50)"},
    {"loss", "loss window (the miss that takes the last heart)"},
    {"video", "rewarded video (ContinueButton)"},
    {"return", "the run again after the rewarded video (Escape)"},
    {"practice", "practice summary (the last answer of Practice)"},
};

}  // namespace

// Kept out of line and named, so that callgrind can count the frames of an opening alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*OpeningFrame*'
//            build/bench/perf_bench --opening-child KEY W H
extern "C" __attribute__((noinline)) double OpeningFrame(InProcessGame* game) {
  return game->Frame();
}

namespace {

class OpeningSession {
 public:
  OpeningSession(InProcessGame& game) : _game(game) {}

  void Look() {
    _game.FramesUntil([] { return false; }, LookFrames);
  }
  bool Shown(const std::string& name) const { return app::FindShownObject(name) != nullptr; }

  // Taps `name` and measures until `shown` shows (nothing: the tap's own frames) and the entrance ends.
  Opening Tap(const std::string& name, const std::string& shown) { return TapUntil(name, ShownNamed(shown)); }
  Opening TapUntil(const std::string& name, const std::function<bool()>& shown, int most = 600) {
    engine::SceneObject* object = app::FindShownObject(name);
    if (!object) {
      std::cerr << "perf_bench: " << name << " is not shown\n";
      return {};
    }
    const engine::Vector2 centre = engine::ReferenceRectOf(*object).Center();
    return Measure(
        [centre](int frame) {
          if (frame == 0) engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
          if (frame == 1) engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
        },
        shown, most);
  }
  Opening Key(engine::Key key, const std::string& shown) {
    return Measure(
        [key](int frame) {
          if (frame == 0) engine::Input::PressKey(key);
        },
        ShownNamed(shown));
  }

  // Answers the question on screen right; true while the run goes on.
  bool AnswerRight() {
    const int right = InProcessGame::RightAnswer();
    if (right < 1 || !Shown("Answer" + std::to_string(right))) return false;
    _last = Tap("Answer" + std::to_string(right), {});
    _game.FramesUntil([] { return false; }, 40);  // the answer's feedback and the next question
    return true;
  }
  // The opening of `shown` by the answer that ends the run: answers right until it shows.
  Opening AnswerRightUntil(const std::string& shown, int most) {
    for (int i = 0; i < most && !Shown(shown); ++i) {
      if (!AnswerRight()) return {};
      if (!Shown(shown)) Look();
    }
    return Shown(shown) ? _last : Opening{};
  }
  // Misses, each on a button of the question not tapped before, until `shown` shows; the opening is the
  // last miss's.
  Opening MissUntil(const std::string& shown) {
    const int right = InProcessGame::RightAnswer();
    Opening last;
    for (int button = 1; button <= 6 && !Shown(shown); ++button) {
      if (button == right || !Shown("Answer" + std::to_string(button))) continue;
      Look();
      // A miss that leaves hearts shows its feedback and keeps the question; the loss window comes a second
      // after the last one.
      last = TapUntil("Answer" + std::to_string(button), ShownNamed(shown), 2 * LookFrames);
    }
    return Shown(shown) ? last : Opening{};
  }

 private:
  static std::function<bool()> ShownNamed(const std::string& name) {
    return [name] { return name.empty() || app::FindShownObject(name) != nullptr; };
  }
  Opening Measure(const std::function<void(int)>& input, const std::function<bool()>& shown, int most = 600) {
    const int uploads0 = engine::Platform::LastFrameStats().textureUploads;
    double slowest = 0;
    int frame = 0;
    auto frameOnce = [&] {
      const engine::RenderStats before = engine::Platform::LastFrameStats();
      const double ms = OpeningFrame(&_game);
      if (_trace) {
        const engine::RenderStats after = engine::Platform::LastFrameStats();
        std::cerr << "frame " << _frames << ": " << Fixed(ms, 2) << " ms, "
                  << after.textureUploads - before.textureUploads << " uploads, "
                  << after.compositesMade - before.compositesMade << " composites, "
                  << after.modulatedPixels / 1000 << "k pixels tinted, held " << (after.textureBytes >> 20)
                  << " + " << (after.compositeBytes >> 20) << " MiB\n";
      }
      ++_frames;
      slowest = std::max(slowest, ms);
    };
    for (; frame < 2 || (frame < most && !shown()); ++frame) {
      input(frame);
      frameOnce();
    }
    if (!shown()) {
      if (most >= 600) std::cerr << "perf_bench: the window never showed\n";
      return {};
    }
    for (int i = 0; i < EntranceFrames; ++i) frameOnce();
    if (_trace) std::cerr << "--\n";
    return {slowest, engine::Platform::LastFrameStats().textureUploads - uploads0};
  }

  InProcessGame& _game;
  Opening _last;
  int _frames = 0;
  // Each measured frame on the standard error, for a look at one window: perf_bench --opening-child KEY W H
  const bool _trace = std::getenv("PERF_BENCH_TRACE") != nullptr;
};

// One first opening, measured in this (fresh) process: the session goes the way a player goes to the window,
// by night when `night` (the switch on Main first). With `shot`, the window is written there as a PNG once
// its opening is measured, a second later, so that what was measured can be looked at.
Opening GoAndOpen(InProcessGame& game, const std::string& key, bool night);

Opening MeasureOpening(const std::string& key, int width, int height, bool night, const std::string& shot) {
  const benchsupport::ScratchDir data("flagquiz_perf_bench_open_");
  if (!data.Ok()) return {};
  InProcessGame game(data.Path(), width, height);
  if (!game.Started() || !game.FramesUntil([] { return app::FindShownObject("Europe") != nullptr; }))
    return {};
  const Opening opening = GoAndOpen(game, key, night);
  if (!shot.empty() && opening.ms >= 0) {
    game.FramesUntil([] { return false; }, LookFrames);
    if (!engine::Platform::Screenshot(shot)) return {};
  }
  return opening;
}

Opening GoAndOpen(InProcessGame& game, const std::string& key, bool night) {
  OpeningSession s(game);
  s.Look();  // the main window's entrance ends; Main's still frames
  if (night) {
    s.Tap("SwitchButton", {});
    s.Look();
  }
  if (key == "mode") return s.Tap("Europe", "Game50");
  if (key == "settings") return s.Tap("SettingsButton", "Flag_en");
  if (key == "apps") return s.Tap("AppButton", "AppTile1");
  if (key == "night") return s.Tap("SwitchButton", {});
  if (key == "daily") return s.Tap("Daily", "Answer1");
  s.Tap("Europe", "Game50");
  s.Look();
  if (key == "learn" || key == "card") {
    const Opening list = s.Tap("LearnButton", "Entry1");
    if (key == "learn") return list;
    s.Look();
    return s.Tap("Entry1", "Canvas/Windows/HelpWindow/LookAlikes/Card");
  }
  if (key == "practice") {
    s.Tap("Practice", "Answer1");
    s.Look();
    return s.AnswerRightUntil("Canvas/Windows/PracticeSummaryWindow/Summary", 60);
  }
  s.Tap("Game50", "Answer1");
  s.Look();
  if (key == "leave") return s.Key(engine::Key::Escape, "StayButton");
  if (key == "runsettings") return s.Tap("SettingButton", "Flag_en");
  if (key == "win") return s.AnswerRightUntil("LikeButton", 120);
  const Opening loss = s.MissUntil("ContinueButton");
  if (key == "loss") return loss;
  if (loss.ms < 0) return {};
  s.Look();
  const Opening video = s.TapUntil("ContinueButton", [] { return Admob::IsVideoOnScreen(); });
  if (key == "video" || video.ms < 0) return video;
  // The video plays to its reward (five seconds) and is closed by the back action, as a player does.
  game.FramesUntil([] { return false; }, 6 * 60);
  return s.Key(engine::Key::Escape, "Answer1");
}

struct Row {
  std::string figure, target, measured, floor;
};

// The first opening measured in a fresh process of this benchmark (the program starts once per process).
Opening MeasureOpeningInChild(const std::string& key, int width, int height) {
  Child child =
      Spawn({SelfPath(), "--opening-child", key, std::to_string(width), std::to_string(height)}, {}, false);
  std::string seen;
  char buffer[8192];
  for (ssize_t n; child.pid > 0 && (n = ::read(child.out, buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  const Ended ended = Reap(child);
  Opening o;
  const std::size_t at = seen.find("opening ");
  if (!ended.ok || at == std::string::npos ||
      std::sscanf(seen.c_str() + at, "opening %lf %d", &o.ms, &o.uploads) != 2)
    return {};
  return o;
}

// "12.3 ms (11.0 to 14.2), 3 pictures": the median of the runs' slowest frames, their range, and the most
// pictures uploaded in one run; "failed" when a run did not reach the window.
std::string OpeningText(const std::vector<Opening>& runs) {
  std::vector<double> ms;
  int uploads = 0;
  for (const Opening& o : runs) {
    if (o.ms < 0) return "failed";
    ms.push_back(o.ms);
    uploads = std::max(uploads, o.uploads);
  }
  if (ms.empty()) return "failed";
  const auto [lo, hi] = std::minmax_element(ms.begin(), ms.end());
  std::string text = Fixed(Median(ms), 1) + " ms";
  if (ms.size() > 1) text += " (" + Fixed(*lo, 1) + " to " + Fixed(*hi, 1) + ")";
  return text + ", " + std::to_string(uploads) + (uploads == 1 ? " picture" : " pictures");
}

// One row for every window: both sizes, each the runs' figures, the runs alternating between windows and
// sizes so that a busy moment of the machine falls on all of them alike.
std::vector<Row> MeasureOpenings(int runs, const std::vector<std::string>& only, double floorTall,
                                 double floorSmall) {
  std::vector<const OpeningPath*> paths;
  for (const OpeningPath& p : OpeningPaths) {
    if (only.empty() || std::find(only.begin(), only.end(), p.key) != only.end()) paths.push_back(&p);
  }
  std::vector<std::vector<Opening>> tall(paths.size()), small(paths.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      tall[i].push_back(MeasureOpeningInChild(paths[i]->key, 1080, 1920));
      small[i].push_back(MeasureOpeningInChild(paths[i]->key, 540, 960));
    }
    std::cerr << "first openings, run " << run + 1 << " of " << runs << " measured\n";
  }
  std::vector<Row> rows;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    rows.push_back({std::string("first opening: ") + paths[i]->figure, "under 16 ms",
                    "1080 x 1920: " + OpeningText(tall[i]) + "; 540 x 960: " + OpeningText(small[i]),
                    Fixed(floorTall, 2) + " / " + Fixed(floorSmall, 2) + " ms"});
  }
  return rows;
}

void PrintTable(const std::vector<Row>& rows) {
  std::size_t w[4] = {6, 6, 8, 5};
  for (const Row& r : rows) {
    w[0] = std::max(w[0], r.figure.size());
    w[1] = std::max(w[1], r.target.size());
    w[2] = std::max(w[2], r.measured.size());
    w[3] = std::max(w[3], r.floor.size());
  }
  auto line = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    std::cout << "| " << a << std::string(w[0] - a.size(), ' ') << " | " << b
              << std::string(w[1] - b.size(), ' ') << " | " << c << std::string(w[2] - c.size(), ' ') << " | "
              << d << std::string(w[3] - d.size(), ' ') << " |\n";
  };
  line("figure", "target", "measured", "floor");
  std::cout << "|" << std::string(w[0] + 2, '-') << "|" << std::string(w[1] + 2, '-') << "|"
            << std::string(w[2] + 2, '-') << "|" << std::string(w[3] + 2, '-') << "|\n";
  for (const Row& r : rows) line(r.figure, r.target, r.measured, r.floor);
}

std::string OrFailed(bool ok, const std::string& text) {
  return ok ? text : "failed";
}

std::string Covers(const Coverage& c) {
  return " (screens copied " + Fixed(c.opaque, 1) + ", blended " + Fixed(c.blended, 1) + ", tinted " +
         Fixed(c.tinted, 1) + ")";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--floor-boot") return FloorBootChild();
  if (args.size() == 4 && args[0] == "--frames-child") {
    const FrameFigures f =
        MeasureFrames(std::atoi(args[1].c_str()), std::atoi(args[2].c_str()), std::atoi(args[3].c_str()));
    std::printf("figures %d %f %f %f %f %f %f %f %f %f %f %f %f %f %f\n", f.ok ? 1 : 0, f.mainMs, f.pictureMs,
                f.sixFlagMs, f.firstGameMs, f.main.opaque, f.main.blended, f.main.tinted, f.picture.opaque,
                f.picture.blended, f.picture.tinted, f.sixFlag.opaque, f.sixFlag.blended, f.sixFlag.tinted,
                f.preparingMs);
    return f.ok ? 0 : 1;
  }
  if (args.size() >= 4 && args[0] == "--opening-child") {
    // perf_bench --opening-child KEY WIDTH HEIGHT [--night] [--shot FILE.png]
    bool night = false;
    std::string shot;
    for (std::size_t i = 4; i < args.size(); ++i) {
      if (args[i] == "--night") night = true;
      if (args[i] == "--shot" && i + 1 < args.size()) shot = args[++i];
    }
    const Opening o =
        MeasureOpening(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()), night, shot);
    std::printf("opening %f %d\n", o.ms, o.uploads);
    return o.ms >= 0 ? 0 : 1;
  }
  if (args.size() == 5 && args[0] == "--frame-child") {
    return FrameChild(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()),
                      std::atoi(args[4].c_str()));
  }
  bool quick = false, callgrind = false, onlyOpenings = false;
  std::vector<std::string> openings;  // the windows to measure, all when empty
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--quick") {
      quick = true;
    } else if (a == "--callgrind") {
      callgrind = true;
    } else if (a == "--openings") {
      onlyOpenings = true;
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) openings.push_back(args[++i]);
    } else {
      std::cerr << "usage: perf_bench [--quick] [--callgrind] [--openings [WINDOW...]]\n"
                   "  --openings: only the first openings of the windows (";
      for (const OpeningPath& p : OpeningPaths) std::cerr << (&p == OpeningPaths ? "" : ", ") << p.key;
      std::cerr << ")\n";
      return 2;
    }
  }
  const int frameRuns = quick ? 9 : 31;
  const int bootRuns = quick ? 3 : 9;
  const int openingRuns = quick ? 1 : 3;
  const double stillSeconds = quick ? 3 : 10;

  if (onlyOpenings) {
    PrintTable(MeasureOpenings(openingRuns, openings, FrameFloorMs(1080, 1920, frameRuns),
                               FrameFloorMs(540, 960, frameRuns)));
    return 0;
  }
  std::vector<Row> rows;
  double floors[2] = {0, 0};
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
    const std::string size = std::to_string(w) + " x " + std::to_string(h);
    const double floor = FrameFloorMs(w, h, frameRuns);
    const FrameFigures f = MeasureFramesInChild(w, h, frameRuns);
    const std::string target = w == 1080 ? "under 4 ms" : "under 1.5 ms";
    std::string cgPicture, cgSix, cgMain;
    if (callgrind) {
      auto mi = [](double n) { return n > 0 ? ", " + Fixed(n / 1e6, 1) + " M instructions" : std::string(); };
      cgPicture = mi(CallgrindFrame("picture", w, h));
      cgSix = mi(CallgrindFrame("six", w, h));
      cgMain = mi(CallgrindFrame("main", w, h));
    }
    floors[w == 1080 ? 0 : 1] = floor;
    const std::string floorText = Fixed(floor, 2) + " ms";
    rows.push_back({"game-window frame, picture view, " + size, target,
                    OrFailed(f.ok, Fixed(f.pictureMs, 2) + " ms" + cgPicture + Covers(f.picture)),
                    floorText});
    rows.push_back({"game-window frame, six-flag view, " + size, target,
                    OrFailed(f.ok, Fixed(f.sixFlagMs, 2) + " ms" + cgSix + Covers(f.sixFlag)), floorText});
    rows.push_back({"main window frame, " + size, target,
                    OrFailed(f.ok, Fixed(f.mainMs, 2) + " ms" + cgMain + Covers(f.main)), floorText});
    {
      rows.push_back({"first game-window frames after the tap, first time, " + size, "under 16 ms",
                      OrFailed(f.ok, Fixed(f.firstGameMs, 1) + " ms"), floorText});
      rows.push_back({"slowest still frame of the main window while it makes its ways on ready, " + size,
                      "under 16 ms", OrFailed(f.ok, Fixed(f.preparingMs, 1) + " ms"), floorText});
    }
    std::cerr << "frames at " << size << " measured\n";
  }
  const double stillMain = MeasureStillCpu("wait 1", stillSeconds);
  const double stillQuestion =
      MeasureStillCpu("wait 1\ntapon Europe\nwait 0.5\ntapon Game50\nwait 1", stillSeconds);
  rows.push_back({"CPU on a still main window, in a window, " + Fixed(stillSeconds, 0) + " s",
                  "under 2 % of a core", OrFailed(stillMain >= 0, Fixed(stillMain, 1) + " %"), "0 %"});
  rows.push_back({"CPU on a still question, in a window, " + Fixed(stillSeconds, 0) + " s",
                  "under 2 % of a core", OrFailed(stillQuestion >= 0, Fixed(stillQuestion, 1) + " %"),
                  "0 %"});
  std::cerr << "still screens measured\n";
  for (Row& row : MeasureOpenings(openingRuns, {}, floors[0], floors[1])) rows.push_back(std::move(row));
  const double session = MeasureSessionPeak(540, 960);
  const double sessionTall = MeasureSessionPeak(1080, 1920);
  const BootFigures boot = MeasureBoot(bootRuns);
  rows.push_back({"peak memory, main window to a 20-answer run, loss and rewarded video, 540 x 960",
                  "under 100 MB", OrFailed(session > 0, Fixed(session, 1) + " MiB"),
                  OrFailed(boot.ok, Fixed(boot.floorPeakMiB, 1) + " MiB")});
  rows.push_back({"the same at 1080 x 1920", "under 100 MB",
                  OrFailed(sessionTall > 0, Fixed(sessionTall, 1) + " MiB"),
                  OrFailed(boot.ok, Fixed(boot.floorPeakMiB, 1) + " MiB")});
  rows.push_back({"peak memory, plain headless boot", "under 30 MB",
                  OrFailed(boot.ok, Fixed(boot.peakMiB, 1) + " MiB"),
                  OrFailed(boot.ok, Fixed(boot.floorPeakMiB, 1) + " MiB")});
  rows.push_back({"start to the first frame of \"Main\", headless", "under 60 ms, at most 4 x the floor",
                  OrFailed(boot.ok, Fixed(boot.ms, 1) + " ms (" +
                                        Fixed(boot.ms / std::max(boot.floorMs, 0.01), 1) + " x the floor)"),
                  OrFailed(boot.ok, Fixed(boot.floorMs, 1) + " ms")});
  PrintTable(rows);
  return 0;
}
