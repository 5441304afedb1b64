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

#include "ProgramPlayer.h"

namespace {

namespace fs = std::filesystem;

using programtest::Player;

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
