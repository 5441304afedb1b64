// The built program, driven by a script as a player would tap: from the main window to a region's mode
// selection and back, with the scene dump and the log telling what is on screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class MenusProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(FLAGQUIZ_BINARY)) GTEST_SKIP() << "flagquiz is not built: " << FLAGQUIZ_BINARY;
    dir = fs::temp_directory_path() / ("flagquiz_menus_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // Runs the script headless with a fixed frame time; returns standard output (dumps and the log).
  std::string Run(const std::string& script, const std::string& size = "") {
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "'" + std::string(FLAGQUIZ_BINARY) + "' --headless --fixed-dt 0.02 " + size +
                                " --data-dir '" + (dir / "data").string() + "' --script '" +
                                (dir / "script.txt").string() + "' --log - > '" + (dir / "out.txt").string() +
                                "' 2> '" + (dir / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadAll(dir / "err.txt");
    return ReadAll(dir / "out.txt");
  }
  // The part of `out` between the echo lines `from` and `to`.
  static std::string Between(const std::string& out, const std::string& from, const std::string& to) {
    const std::size_t a = out.find("[info] " + from);
    const std::size_t b = out.find("[info] " + to, a == std::string::npos ? 0 : a);
    if (a == std::string::npos || b == std::string::npos) return "";
    return out.substr(a, b - a);
  }

  fs::path dir;
};

TEST_F(MenusProgramTest, TappingARegionOpensItsModeSelectionAndBackReturns) {
  for (const std::string size : {"", "--width 540 --height 720"}) {
    SCOPED_TRACE(size.empty() ? "540 x 960" : size);
    const std::string out =
        Run("wait 2\necho main\ndump\ntapon Africa\nwait 0.2\necho mode\ndump\ntapon BackButton\nwait 0.2\n"
            "echo back\ndump\necho end\nquit\n",
            size);
    const std::string main = Between(out, "main", "mode");
    const std::string mode = Between(out, "mode", "back");
    const std::string back = Between(out, "back", "end");
    ASSERT_FALSE(main.empty()) << out;
    EXPECT_NE(main.find("Canvas/Windows/MainWindow/Regions/Africa"), std::string::npos) << main;
    EXPECT_EQ(main.find("Canvas/Windows/SelectModeWindow"), std::string::npos) << main;
    EXPECT_NE(mode.find("Canvas/Windows/SelectModeWindow/Title "), std::string::npos) << mode;
    EXPECT_NE(mode.find("\"Africa\""), std::string::npos) << mode;
    EXPECT_NE(mode.find("\"Against the clock\""), std::string::npos) << mode;
    EXPECT_EQ(mode.find("Canvas/Windows/MainWindow"), std::string::npos) << mode;
    EXPECT_NE(main.find("setbackground := 4"), std::string::npos) << "the tap chose Africa's background:\n"
                                                                  << main;
    EXPECT_NE(back.find("Canvas/Windows/MainWindow/Regions"), std::string::npos) << back;
    EXPECT_EQ(back.find("Canvas/Windows/SelectModeWindow"), std::string::npos) << back;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  }
}

// Into a run and out again: the game window replaces the bar with its own strip; its back button returns to
// the mode selection of the same region.
TEST_F(MenusProgramTest, AGameButtonStartsARunAndItsBackButtonLeadsBack) {
  const std::string out = Run(
      "wait 2\ntapon Asia\nwait 0.2\ntapon Game100\nwait 0.5\necho run\ndump\ntapon BackButton\nwait 0.2\n"
      "echo asked\ndump\ntapon LeaveButton\nwait 0.2\necho back\ndump\necho end\nquit\n");
  const std::string run = Between(out, "run", "asked");
  const std::string asked = Between(out, "asked", "back");
  EXPECT_NE(asked.find("Canvas/Windows/GameWindow/LeaveDialog/Card/Title"), std::string::npos) << asked;
  EXPECT_NE(asked.find("\"Leave this run?\""), std::string::npos) << asked;
  const std::string back = Between(out, "back", "end");
  ASSERT_FALSE(run.empty()) << out;
  EXPECT_NE(out.find("typeGame := Game100Question region := Asia"), std::string::npos) << out;
  EXPECT_NE(run.find("Canvas/Windows/GameWindow"), std::string::npos) << run;
  EXPECT_NE(run.find("\"1/100\""), std::string::npos) << run;
  EXPECT_EQ(run.find("Canvas/MainMenu"), std::string::npos) << "the bar hides in a run:\n" << run;
  EXPECT_NE(back.find("Canvas/Windows/SelectModeWindow/Title 60 230 960 130 \"Asia\""), std::string::npos)
      << back;
  EXPECT_NE(back.find("Canvas/MainMenu"), std::string::npos) << back;
}

TEST_F(MenusProgramTest, TheThemeButtonTurnsTheScreenToNightAndTheSaveKeepsIt) {
  const fs::path shot = dir / "night.png";
  Run("wait 2\ntapon SwitchButton\nwait 3\nshot " + shot.string() + "\nquit\n");
  EXPECT_TRUE(fs::exists(shot));
  // The theme reached the save file, which the next start reads.
  std::string save;
  for (const auto& entry : fs::directory_iterator(dir / "data")) save += ReadAll(entry.path());
  EXPECT_NE(save.find("\"isDay\":false"), std::string::npos) << save;
}

}  // namespace
