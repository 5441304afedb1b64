// The headless boot of the real program, measured from outside as a player would see it: the time from
// starting the process to the end of the first frame of "Main" (flagquiz says so on standard output), and the
// peak resident memory of that run. Each iteration starts a fresh process.
//   real time:  frame time from the clock, held to 60 frames a second, as a normal run
//   fixed dt:   --fixed-dt 1/60, no frame cap: the boot's own work without waiting for the clock
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "ScratchDir.h"

extern char** environ;

namespace {

constexpr const char* Marker = "First frame of scene Main drawn";

struct BootRun {
  bool ok = false;
  double seconds = 0;  // process start to the first frame of Main
  double peakMiB = 0;  // peak resident memory of the process
};

// The program's data folder, one for every boot of this run of the benchmark.
const benchsupport::ScratchDir& DataDir() {
  static const benchsupport::ScratchDir dir("flagquiz_boot_bench_");
  return dir;
}

BootRun BootOnce(const std::vector<std::string>& extraArgs) {
  if (!DataDir().Ok()) return {};
  std::vector<std::string> args = {
      FLAGQUIZ_BINARY, "--headless", "--exit-after-scene", "Main",
      "--log",         "-",          "--data-dir",         DataDir().Path().string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (::pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);

  BootRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return run;
  }
  std::string seen;
  char buffer[4096];
  bool marked = false;
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    seen.append(buffer, static_cast<std::size_t>(n));
    if (!marked && seen.find(Marker) != std::string::npos) {
      run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      marked = true;
    }
  }
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
  run.ok = marked && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void Boot(benchmark::State& state, std::vector<std::string> extraArgs) {
  double peak = 0;
  for (auto _ : state) {
    const BootRun run = BootOnce(extraArgs);
    if (!run.ok) {
      state.SkipWithError("flagquiz did not reach the first frame of Main (is it built?)");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMiB);
  }
  state.counters["peak_rss_MiB"] = peak;
}

BENCHMARK_CAPTURE(Boot, real_time, std::vector<std::string>{})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(Boot, fixed_dt, std::vector<std::string>{"--fixed-dt", "0.0166667"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
