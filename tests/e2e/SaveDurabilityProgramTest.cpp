// The save file under the worst a desktop can do to it, with the built program: killed (SIGKILL) at random
// moments while it saves, six copies started on one data folder and killed in turn, a disk with no room,
// and a data folder the player may not write. The file on disk must always be a readable record, old or new,
// and the player's progress must never be written over by a copy that could not keep it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/FileUtils.h"
#include "player/PlayerDataModel.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSaveName = "org.flagquiz.game.data";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// What the game would make of the save file now: empty when it is a clean record, else what is wrong.
std::string ProblemWithSave(const fs::path& path) {
  const FileUtils::ReadResult read = FileUtils::ReadDataFile(path);
  if (read.state == FileUtils::ReadResult::State::Absent) return {};
  if (read.state != FileUtils::ReadResult::State::Read) return read.error;
  try {
    (void)PlayerDataModel::FromJson(read.text.substr(0, read.text.find('\n')));
  } catch (const std::exception& e) {
    return std::string(e.what()) + " in \"" + read.text + "\"";
  }
  return {};
}

// The waits below are for events; the deadline only bounds a stuck game, generous for a machine whose every
// core is busy.
constexpr std::chrono::seconds kDeadline{300};

// One running copy of the game, killed or waited for by the test.
class Game {
 public:
  Game(const std::vector<std::string>& args, const fs::path& log) : _log(log) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (log.string() + ".stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Game() { Kill(); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  [[nodiscard]] bool Started() const { return _pid > 0; }
  [[nodiscard]] std::string Log() const { return ReadAll(_log); }
  [[nodiscard]] int Saves() const { return Count(Log(), "[info] Save Game"); }
  // Waits until the game has saved `n` times or has ended; false at the deadline.
  bool WaitForSaves(int n, std::chrono::seconds deadline = kDeadline) {
    return WaitFor([&] { return Saves() >= n; }, deadline);
  }
  // Waits until the log shows one of `lines`; false when the game ended without it or at the deadline.
  bool WaitForAnyLine(const std::vector<std::string>& lines, std::chrono::seconds deadline = kDeadline) {
    auto seen = [&] {
      const std::string log = Log();
      for (const std::string& line : lines) {
        if (log.find(line) != std::string::npos) return true;
      }
      return false;
    };
    return WaitFor(seen, deadline) && seen();
  }
  void Kill() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
    _pid = -1;
  }
  // The exit status once it ended by itself; -1 when it was killed or is still running at the deadline.
  int Wait(std::chrono::seconds deadline = kDeadline) {
    const auto end = Clock::now() + deadline;
    while (_pid > 0 && Clock::now() < end) {
      int status = 0;
      const pid_t done = ::waitpid(_pid, &status, WNOHANG);
      if (done == _pid) {
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Kill();
    return -1;
  }

 private:
  template <typename Event>
  bool WaitFor(Event seen, std::chrono::seconds deadline) {
    const auto end = Clock::now() + deadline;
    while (Clock::now() < end) {
      if (seen() || Ended()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  bool Ended() {
    if (_pid <= 0) return true;
    int status = 0;
    if (::waitpid(_pid, &status, WNOHANG) == _pid) {
      _pid = -1;
      return true;
    }
    return false;
  }

  pid_t _pid = -1;
  fs::path _log;
};

class SaveDurabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(FLAGQUIZ_BINARY)) GTEST_SKIP() << "flagquiz is not built: " << FLAGQUIZ_BINARY;
    _dir = fs::temp_directory_path() / ("flagquiz_save_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(_dir);
    _data = _dir / "data";
    fs::create_directories(_data);
    fs::permissions(_dir, fs::perms::all, fs::perm_options::add);  // the unprivileged runs below write here
  }
  void TearDown() override {
    if (!_dir.empty()) {
      std::error_code ec;
      fs::permissions(_data, fs::perms::owner_all, fs::perm_options::add, ec);
      fs::remove_all(_dir, ec);
    }
  }

  // A script of `switches` theme switches, each saved two seconds later, after a lost timed run when
  // `finishRun` is set.
  fs::path Script(const std::string& name, int switches, bool finishRun) const {
    std::ofstream out(_dir / name);
    out << "frames 10\n";  // into the main window
    if (finishRun) out << "tapon Europe\nframes 5\ntapon TimeGame\nwait 200\ntapon HomeButton\nwait 2.5\n";
    for (int i = 0; i < switches; ++i) out << "tapon SwitchButton\nwait 2.1\n";
    out << "echo script ended\nquit\n";
    return _dir / name;
  }

  std::vector<std::string> Args(const fs::path& script, const fs::path& log,
                                const std::vector<std::string>& prefix = {}) const {
    std::vector<std::string> args = prefix;
    for (const std::string& a :
         {std::string(FLAGQUIZ_BINARY), std::string("--headless"), std::string("--fixed-dt"),
          std::string("0.5"), std::string("--width"), std::string("108"), std::string("--height"),
          std::string("192"), std::string("--data-dir"), (_dir / "data").string(), std::string("--script"),
          script.string(), std::string("--log"), log.string()}) {
      args.push_back(a);
    }
    return args;
  }

  [[nodiscard]] fs::path Save() const { return _data / kSaveName; }

  fs::path _dir;
  fs::path _data;
};

TEST_F(SaveDurabilityTest, KilledAtRandomMomentsDuringFiveHundredSavesTheFileIsAlwaysARecord) {
  std::mt19937 random(20261224);
  int saves = 0;
  int round = 0;
  std::string lastGood;
  for (; saves < 500 && round < 80; ++round) {
    // Every fifth copy first finishes a run, so results are written too, not only the theme.
    const fs::path log = _dir / ("run" + std::to_string(round) + ".log");
    Game game(Args(Script("s" + std::to_string(round) + ".txt", 200, round % 5 == 0), log), log);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForSaves(std::uniform_int_distribution<int>(1, 40)(random))) << "round " << round;
    // Somewhere inside the next write, most of the time: a save takes a few milliseconds here.
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
    game.Kill();
    saves += game.Saves();
    const std::string problem = ProblemWithSave(Save());
    ASSERT_EQ(problem, "") << "round " << round << " after " << saves << " saves";
    ASSERT_TRUE(fs::exists(Save()));
  }
  EXPECT_GE(saves, 500) << "in " << round << " runs";

  // The next start reads the record cleanly and clears what the killed writers left.
  const fs::path log = _dir / "after.log";
  Game after(Args(Script("after.txt", 1, false), log), log);
  ASSERT_EQ(after.Wait(), 0);
  EXPECT_EQ(Count(after.Log(), "Save file"), 0) << after.Log();
  for (const auto& entry : fs::directory_iterator(_data)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(SaveDurabilityTest, SixCopiesOnOneFolderKilledInTurnNeverLeaveABrokenFileAndOnlyOneSaves) {
  std::mt19937 random(6);
  // A reader that looks at the file all the time, as a seventh copy starting up would.
  std::atomic<bool> stop{false};
  std::atomic<int> reads{0};
  std::string badRead;
  std::thread reader([&] {
    while (!stop) {
      const std::string problem = ProblemWithSave(Save());
      ++reads;
      if (!problem.empty() && badRead.empty()) badRead = problem;
    }
  });
  // A failed ASSERT below leaves the test early: the reader is stopped then too, not left running.
  struct StopReader {
    std::atomic<bool>& stop;
    std::thread& reader;
    ~StopReader() {
      stop = true;
      if (reader.joinable()) reader.join();
    }
  } stopReader{stop, reader};
  std::vector<std::unique_ptr<Game>> copies(6);
  int started = 0;
  int saves = 0;
  auto start = [&](std::size_t i) {
    const fs::path log = _dir / ("copy" + std::to_string(started) + ".log");
    copies[i] =
        std::make_unique<Game>(Args(Script("c" + std::to_string(started) + ".txt", 200, false), log), log);
    ++started;
  };
  for (std::size_t i = 0; i < copies.size(); ++i) start(i);
  // The first six have each decided before the kills begin: the owner has saved, the others have said
  // that they play without saving. Later copies are killed at any moment, their start-up included.
  for (std::size_t i = 0; i < copies.size(); ++i) {
    ASSERT_TRUE(copies[i]->WaitForAnyLine({"[info] Save Game", "Playing without saving"})) << "copy " << i;
  }
  for (int round = 0; round < 24; ++round) {
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 200)(random)));
    const std::size_t victim = std::uniform_int_distribution<std::size_t>(0, copies.size() - 1)(random);
    copies[victim]->Kill();
    saves += copies[victim]->Saves();
    const std::string problem = ProblemWithSave(Save());
    ASSERT_EQ(problem, "") << "round " << round;
    start(victim);
  }
  int withoutSaving = 0;
  for (auto& copy : copies) {
    copy->Kill();
    saves += copy->Saves();
  }
  stop = true;
  reader.join();
  EXPECT_EQ(badRead, "") << "in " << reads << " reads";
  EXPECT_GT(saves, 0);
  EXPECT_EQ(ProblemWithSave(Save()), "");
  // Every copy that started while another one owned the folder said so once.
  for (int i = 0; i < started; ++i) {
    const std::string log = ReadAll(_dir / ("copy" + std::to_string(i) + ".log"));
    const int said = Count(log, "Playing without saving: another copy of the game is using");
    EXPECT_LE(said, 1) << "copy " << i;
    if (said == 1) {
      ++withoutSaving;
      EXPECT_EQ(Count(log, "[info] Save Game"), 0) << "copy " << i << " saved without owning the folder";
    }
  }
  EXPECT_GE(withoutSaving, 5) << "the first six could not all own the folder";
}

// The unprivileged user for the runs below: as root, file permissions stop nothing.
std::vector<std::string> AsUnprivileged() {
  if (::geteuid() != 0) return {};
  if (!fs::exists("/usr/bin/setpriv")) return {};
  return {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
}

TEST_F(SaveDurabilityTest, AReadOnlyFolderAndAnUnreadableFileKeepTheRecordAndTheGameGoesOn) {
  const std::vector<std::string> prefix = AsUnprivileged();
  if (::geteuid() == 0 && prefix.empty()) GTEST_SKIP() << "running as root without setpriv";
  PlayerDataModel record;
  record.Init();
  record.isDay = false;
  record.progress.SetGameProgress(ETypeRegion::Asia, ETypeGame::TimeGame, true, 42);
  const std::string text = record.ToJson();
  std::ofstream(Save()) << text;
  fs::permissions(Save(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  struct Case {
    const char* name;
    fs::perms folder;
    fs::perms file;
    const char* says;
  };
  const Case cases[] = {
      {"read-only folder",
       fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
           fs::perms::others_exec,
       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
       "Save Game failed, will retry"},
      {"unreadable file", fs::perms::all, fs::perms::none,
       "Playing without saving: the save file could not be read"},
  };
  for (const Case& c : cases) {
    fs::permissions(_data, c.folder);
    fs::permissions(Save(), c.file);
    const fs::path log = _dir / (std::string(c.name) + ".log");
    fs::remove(log);
    Game game(Args(Script(std::string(c.name) + ".txt", 3, false), log, prefix), log);
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(game.Wait(), 0) << c.name << ": the game goes on and ends normally";
    const std::string out = game.Log();
    EXPECT_EQ(Count(out, c.says), 1) << c.name << "\n" << out;
    EXPECT_EQ(Count(out, "[info] Save Game"), 0) << c.name;
    fs::permissions(Save(), fs::perms::owner_read);
    EXPECT_EQ(ReadAll(Save()), text) << c.name << ": the record on disk is kept";
  }
}

TEST_F(SaveDurabilityTest, ADiskWithNoRoomKeepsTheRecordWithOneErrorLine) {
  PlayerDataModel record;
  record.Init();
  record.progress.SetGameProgress(ETypeRegion::Africa, ETypeGame::Game50Question, true, 1275);
  const std::string text = record.ToJson();
  std::ofstream(Save()) << text;
  // No file may grow beyond its size now (the shell's limit, with the signal it raises ignored, so each
  // write fails as on a full disk); the log goes through a pipe to a reader started before the limit.
  const fs::path log = _dir / "full.log";
  const std::string command =
      "exec > >(exec cat > '" + log.string() + "'); trap '' XFSZ; ulimit -f 0; exec \"$@\"";
  std::vector<std::string> args = {"/bin/bash", "-c", command, "bash"};
  for (const std::string& a : Args(Script("full.txt", 3, false), "-")) args.push_back(a);
  Game game(args, _dir / "unused.log");
  ASSERT_TRUE(game.Started());
  EXPECT_EQ(game.Wait(), 0);
  // The reader of the pipe ends a moment after the game: wait for the program's last line.
  std::string out;
  for (const auto end = Clock::now() + kDeadline;
       Clock::now() < end && out.find("script ended") == std::string::npos;
       std::this_thread::sleep_for(std::chrono::milliseconds(5))) {
    out = ReadAll(log);
  }
  EXPECT_EQ(Count(out, "Save Game failed, will retry"), 1) << out;
  EXPECT_EQ(Count(out, "[info] Save Game"), 0) << out;
  EXPECT_EQ(ReadAll(Save()), text);
}

}  // namespace
