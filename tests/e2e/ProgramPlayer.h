#pragma once
// The built program driven through a pipe, as another program would drive it: script steps go to its
// standard input line by line, its log comes back on standard output, and Step waits (with a deadline)
// for the echo that follows the steps.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace programtest {

namespace fs = std::filesystem;

// How long the test waits for an answer or for the program to end: the waits are for events, so this only
// bounds a program that is stuck, and it is generous for a machine whose every core is busy with builds.
inline constexpr std::chrono::seconds kProgramDeadline{180};

// The program running headless with its script on a pipe from the test and its log on a pipe to it.
class Player {
 public:
  Player(const fs::path& dataDir, const std::string& size) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      close(toChild[1]);
      close(fromChild[0]);
      std::string command = "exec '" + std::string(FLAGQUIZ_BINARY) +
                            "' --headless --fixed-dt 0.02 --seed 11 " + size + " --data-dir '" +
                            dataDir.string() + "' --script - --log -";
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    _in = toChild[1];
    _out = fromChild[0];
    signal(SIGPIPE, SIG_IGN);
  }
  ~Player() {
    if (_in >= 0) close(_in);
    if (_pid > 0) {
      // The script ends with the pipe: the program quits by itself, after its last save; only a stuck one
      // is stopped, and that is a failure.
      const auto deadline = std::chrono::steady_clock::now() + kProgramDeadline;
      while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
          _pid = -1;
          break;
        }
        usleep(20 * 1000);
      }
      if (_pid > 0) {
        ADD_FAILURE() << "the program did not end after its script; stopped";
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
      }
    }
    if (_out >= 0) close(_out);
  }
  [[nodiscard]] bool Ok() const { return _pid > 0; }

  void Send(const std::string& line) {
    const std::string text = line + "\n";
    if (write(_in, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      ADD_FAILURE() << "the program no longer reads its script";
  }
  // Sends the steps, then an echo, and returns everything the program wrote until the echo came back.
  std::string Step(const std::string& steps) {
    const std::string mark = "sync " + std::to_string(++_syncs);
    if (!steps.empty()) Send(steps);
    Send("echo " + mark);
    const auto deadline = std::chrono::steady_clock::now() + kProgramDeadline;
    std::string got;
    while (std::chrono::steady_clock::now() < deadline) {
      const std::size_t at = _buffer.find("[info] " + mark + "\n");
      if (at != std::string::npos) {
        got = _buffer.substr(0, at);
        _buffer.erase(0, at + mark.size() + 8);
        return got;
      }
      pollfd p{_out, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(_out, chunk, sizeof chunk);
      if (n <= 0) break;
      _buffer.append(chunk, static_cast<std::size_t>(n));
    }
    ADD_FAILURE() << "no answer to \"" << mark << "\"; the program wrote:\n" << _buffer;
    return {};
  }
  // Runs `steps`, then lets frames pass until the log shows `event` (the next question after the moment a
  // right answer stays lit, or the end of the run), with a deadline of 200 steps; returns all it wrote.
  std::string StepUntil(const std::string& steps, const std::vector<std::string>& events) {
    std::string log = Step(steps);
    auto seen = [&] {
      for (const std::string& e : events) {
        if (log.find(e) != std::string::npos) return true;
      }
      return false;
    };
    for (int i = 0; i < 200 && !seen(); ++i) log += Step("frames 2");
    if (!seen()) ADD_FAILURE() << "none of the awaited lines came; the program wrote:\n" << log;
    return log;
  }
  // The number of the right button (from 1) in the last "answer := " line of `log`, 0 if none.
  static int RightAnswer(const std::string& log) {
    const std::string prefix = "[error] answer := ";
    const std::size_t at = log.rfind(prefix);
    return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + prefix.size());
  }

 private:
  pid_t _pid = -1;
  int _in = -1;
  int _out = -1;
  int _syncs = 0;
  std::string _buffer;
};

}  // namespace programtest
