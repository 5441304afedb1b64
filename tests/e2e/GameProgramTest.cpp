// The built program played through a pipe, as another program would drive it: the script comes from
// standard input line by line and the log goes to standard output, so the test reads the game loop's
// "answer := " line of every question and taps that answer by name. A flawless run of 50 questions from the
// main window ends in the win window with 1275 points; three wrong taps end a run in the loss window.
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

namespace {

namespace fs = std::filesystem;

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
      // The script ends with the pipe: the program quits by itself; a stuck one is stopped.
      for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
          _pid = -1;
          break;
        }
        usleep(50 * 1000);
      }
      if (_pid > 0) {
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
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

class GameProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(FLAGQUIZ_BINARY)) GTEST_SKIP() << "flagquiz is not built: " << FLAGQUIZ_BINARY;
    dir = fs::temp_directory_path() / ("flagquiz_game_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(GameProgramTest, AFlawlessRunOfFiftyTappedByNameEndsInTheWinWindow) {
  for (const std::string size : {"", "--width 540 --height 720"}) {
    SCOPED_TRACE(size.empty() ? "540 x 960" : size);
    Player player(dir / ("data" + std::to_string(size.size())), size);
    ASSERT_TRUE(player.Ok());
    std::string log = player.Step("wait 1\ntapon Europe\nwait 0.2\ntapon Game50\nwait 0.2");
    ASSERT_NE(log.find("typeGame := Game50Question region := Europe"), std::string::npos) << log;
    for (int question = 1; question <= 50; ++question) {
      const int right = Player::RightAnswer(log);
      ASSERT_GE(right, 1) << "question " << question << ":\n" << log;
      log =
          player.StepUntil("tapon Answer" + std::to_string(right), {"[error] answer := ", "Completed game"});
      ASSERT_EQ(log.find("not shown"), std::string::npos) << log;
    }
    EXPECT_NE(log.find("[error] Completed game := True, scores := 1275"), std::string::npos) << log;
    const std::string dump = player.Step("wait 0.3\ndump");
    EXPECT_NE(dump.find("Canvas/Windows/GameWinWindow/Panel/Score"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"1275\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Canvas/Windows/GameWindow "), std::string::npos) << "the game window is hidden";
    player.Send("quit");
  }
}

TEST_F(GameProgramTest, ThreeWrongTapsEndARunInTheLossWindow) {
  Player player(dir / "data", "");
  ASSERT_TRUE(player.Ok());
  std::string log = player.Step("wait 1\ntapon Africa\nwait 0.2\ntapon Game100\nwait 0.2");
  const int right = Player::RightAnswer(log);
  ASSERT_GE(right, 1) << log;
  int wrong = 0;
  for (int button = 1; button <= 4 && wrong < 3; ++button) {
    if (button == right) continue;
    log = player.Step("tapon Answer" + std::to_string(button) + "\nframes 2");
    ++wrong;
  }
  // The right answer shows for a moment before the run ends.
  log += player.StepUntil("", {"Completed game"});
  EXPECT_NE(log.find("[error] Completed game := False, scores := 0"), std::string::npos) << log;
  const std::string dump = player.Step("wait 0.3\ndump");
  EXPECT_NE(dump.find("Canvas/Windows/GameLoseWindow/Panel/ContinueButton"), std::string::npos) << dump;
  player.Send("quit");
}

}  // namespace
