// The built program, headless, driven only by script steps on a pipe: the settings from the top bar (Polish
// on every text at the next frame, langId 27 in the save file two seconds later and Polish after a
// restart; the volume slider tapped at a quarter; the reset and its undo), the learning list scrolled to its
// last entry, a whole run of 50 played with the keys 1 to 6 alone, Escape in every window, and the settings
// opened from a run leading back into the same question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramPlayer.h"

namespace {

namespace fs = std::filesystem;
using programtest::Player;

// Reads the bytes unchanged, so two results can be compared exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One line of a scene dump: "path x y w h" and maybe a quoted text.
struct Shown {
  // Zero until the dump line is parsed. As the tests use them, x and y are the top left corner,
  // with y growing downwards.
  float x = 0, y = 0, w = 0, h = 0;
  std::string text;
};

// The shown objects of a dump by path.
std::map<std::string, Shown> ParseDump(const std::string& dump) {
  // Keyed by full path, so a path that occurs twice in the dump keeps its last line. Iteration is
  // in the alphabetical order of the paths, not the order on screen.
  std::map<std::string, Shown> objects;
  std::istringstream lines(dump);
  std::string line;
  while (std::getline(lines, line)) {
    // The step's output mixes log lines with the dump; only lines that begin with the canvas root
    // describe objects.
    if (line.rfind("Canvas/", 0) != 0) continue;
    std::istringstream in(line);
    std::string path;
    Shown s;
    // A line without four numbers after its path is dropped whole, so a half-read object never
    // gets into the map.
    if (!(in >> path >> s.x >> s.y >> s.w >> s.h)) continue;
    const std::size_t quote = line.find('"');
    // Takes what lies between the first and the last quote of the line, so quotes inside the text
    // survive. For `Canvas/A 1 2 3 4 "Say "hi""` the text is `Say "hi"`.
    if (quote != std::string::npos) s.text = line.substr(quote + 1, line.rfind('"') - quote - 1);
    objects[path] = s;
  }
  return objects;
}

// The texts of the dump under `prefix`.
std::vector<std::string> TextsUnder(const std::map<std::string, Shown>& objects, const std::string& prefix) {
  std::vector<std::string> texts;
  for (const auto& [path, s] : objects) {
    // A plain prefix match: it takes the window itself and everything below it, and skips objects
    // that show no text.
    if (path.rfind(prefix, 0) == 0 && !s.text.empty()) texts.push_back(s.text);
  }
  return texts;
}

class WindowsProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp before `dir` is set, which is why TearDown must cope with an empty
    // path.
    if (!fs::exists(FLAGQUIZ_BINARY)) GTEST_SKIP() << "flagquiz is not built: " << FLAGQUIZ_BINARY;
    // The process id and the test name keep test programs running side by side, and the tests of
    // one program, out of each other's folders.
    dir = fs::temp_directory_path() / ("flagquiz_windows_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again; a save left under the same name would change what the
    // first start shows.
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }
  // Joins the contents of every .data file in the folder, so the tests need not know the file's
  // name. The result is empty as long as nothing has been saved.
  [[nodiscard]] std::string Save() const {
    std::string save;
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
      if (entry.path().extension() == ".data") save += ReadAll(entry.path());
    }
    return save;
  }
  // The key (1 to 6) of the right answer of the question on screen, from its place in reading order.
  static int RightKey(Player& player, const std::string& log) {
    // `log` must hold the announcement of the question now on screen. The answer's number comes
    // from there, its position from a fresh dump.
    const int right = Player::RightAnswer(log);
    const auto objects = ParseDump(player.Step("dump"));
    struct Button {
      std::string name;
      Shown at;
    };
    std::vector<Button> buttons;
    for (const auto& [path, s] : objects) {
      const std::size_t slash = path.rfind('/');
      const std::string name = path.substr(slash + 1);
      // Seven characters are "Answer" and one digit. As only the last part of the path is
      // compared, the objects inside a button do not count as buttons.
      if (name.size() == 7 && name.rfind("Answer", 0) == 0 &&
          std::isdigit(static_cast<unsigned char>(name[6])))
        buttons.push_back({name, s});
    }
    // Reading order: rows from the top (y grows downwards in dumps), left to right within a row.
    std::sort(buttons.begin(), buttons.end(), [](const Button& a, const Button& b) {
      // Tops that differ by no more than half a button's height count as one row. With h = 40,
      // buttons at y 100 and 110 are ordered by x, while 100 and 150 lie in different rows.
      if (std::abs(a.at.y - b.at.y) > a.at.h / 2) return a.at.y < b.at.y;
      return a.at.x < b.at.x;
    });
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // The key follows the place on screen, not the number in the name: if Answer4 is second in
      // reading order, the key is 2.
      if (buttons[i].name == "Answer" + std::to_string(right)) return static_cast<int>(i) + 1;
    }
    // No such button is shown. Zero is not an answer key, so callers can test for it.
    return 0;
  }

  fs::path dir;
};

TEST_F(WindowsProgramTest, ThePolishFlagTurnsEveryTextPolishAtTheNextFrameAndTheChoiceIsSavedAndKept) {
  {
    // This player lives in an inner block, so it is destroyed before the second one starts on the
    // same data folder.
    Player player(dir / "data", "");
    ASSERT_TRUE(player.Ok());
    player.Step("wait 1.5\ntapon SettingsButton\nwait 0.2");
    const auto before = ParseDump(player.Step("dump"));
    EXPECT_EQ(before.at("Canvas/Windows/SettingsWindow/Title").text, "Settings");
    // tapon ends with the release frame; the dump is of the very next frame.
    const auto after = ParseDump(player.Step("tapon Flag_pl\ndump"));
    const std::vector<std::string> texts = TextsUnder(after, "Canvas/Windows/SettingsWindow");
    for (const char* polish : {"Ustawienia", "Język", "Polski", "Głośność dźwięku", "Zresetuj postępy"}) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), polish), texts.end()) << polish;
    }
    // The English texts are looked for as well, because a label left untranslated beside the
    // Polish ones would pass the first loop.
    for (const char* english : {"Settings", "Language", "English", "Sound volume", "Reset progress"}) {
      EXPECT_EQ(std::find(texts.begin(), texts.end(), english), texts.end()) << english << " still shown";
    }
    EXPECT_EQ(Save().find("\"langId\":27"), std::string::npos) << "not before the save delay";
    player.StepUntil("wait 2.2", {"[info] Save Game"});  // the write ends off the frame
    EXPECT_NE(Save().find("\"langId\":27"), std::string::npos) << Save();
    player.Send("quit");
  }
  // Nothing here picks a language, so any Polish text after this start must come from the save
  // file.
  Player again(dir / "data", "");
  ASSERT_TRUE(again.Ok());
  const auto main = ParseDump(again.Step("wait 1.5\ndump"));
  const std::vector<std::string> texts = TextsUnder(main, "Canvas/Windows/MainWindow");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Europa"), texts.end()) << "Polish after a restart";
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Europe"), texts.end());
  again.Send("quit");
}

TEST_F(WindowsProgramTest, TheVolumeSliderTappedAtAQuarterSavesAQuarter) {
  Player player(dir / "data", "");
  ASSERT_TRUE(player.Ok());
  const auto settings = ParseDump(player.Step("wait 1.5\ntapon SettingsButton\nwait 0.2\ndump"));
  const auto slider = settings.find("Canvas/Windows/SettingsWindow/Panel/VolumeSlider");
  ASSERT_NE(slider, settings.end());
  // The slider's place is taken from the dump, so the tap follows the layout: with x = 100 and w =
  // 400 it lands at x = 200.
  const Shown& s = slider->second;
  player.StepUntil(
      "tap " + std::to_string(s.x + s.w * 0.25f) + " " + std::to_string(s.y + s.h / 2) + "\nwait 2.2",
      {"[info] Save Game"});  // the write ends off the frame
  const std::string save = Save();
  const std::size_t at = save.find("\"soundVolume\":");
  ASSERT_NE(at, std::string::npos) << save;
  // The search text `"soundVolume":` is 14 characters long, so the number starts at `at + 14`;
  // atof stops at the first character after it. Anything from 0.24 to 0.26 passes.
  EXPECT_NEAR(std::atof(save.c_str() + at + 14), 0.25, 0.01) << save;
  player.Send("quit");
}

TEST_F(WindowsProgramTest, AWholeRunByKeysThenTheResetClearsItsStarAndTheUndoBringsItBack) {
  Player player(dir / "data", "");
  ASSERT_TRUE(player.Ok());
  std::string log = player.Step("wait 1.5\ntapon Europe\nwait 0.2\ntapon Game50\nwait 0.2");
  ASSERT_NE(log.find("typeGame := Game50Question region := Europe"), std::string::npos) << log;
  for (int question = 1; question <= 50; ++question) {
    // Each pass needs the log of the step before it, since that is where the current question's
    // right answer was announced.
    const int key = RightKey(player, log);
    ASSERT_GE(key, 1) << "question " << question << ":\n" << log;
    // An answer leads either to the next question or, after the fiftieth, to the end of the run,
    // so both lines are given as ends of the wait.
    log = player.StepUntil("key " + std::to_string(key), {"[error] answer := ", "Completed game"});
  }
  ASSERT_NE(log.find("[error] Completed game := True, scores := 1275"), std::string::npos) << log;
  player.StepUntil("wait 2.2", {"[info] Save Game"});
  // The whole file is kept, not only the win, so that the undo can be compared with it character
  // by character.
  const std::string won = Save();
  ASSERT_NE(won.find("\"IsWin\":true"), std::string::npos) << won;

  player.StepUntil("key Escape\nwait 0.2\ntapon SettingsButton\nwait 0.2\ntapon ResetButton\nwait 2.2",
                   {"[info] Save Game"});
  EXPECT_EQ(Save().find("\"IsWin\":true"), std::string::npos) << "the reset cleared the win:\n" << Save();
  // By now the reset has been saved, so the offer to undo has to outlast the save delay.
  const auto offered = ParseDump(player.Step("dump"));
  EXPECT_EQ(offered.count("Canvas/Windows/SettingsWindow/Panel/UndoButton"), 1u)
      << "the undo is still offered";
  player.StepUntil("tapon UndoButton\nwait 2.2", {"[info] Save Game"});
  // Equality covers every field: an undo that restored the win but altered anything else in the
  // file would fail here.
  EXPECT_EQ(Save(), won) << "the undo put the records back and saved them";
  player.Step("key Escape\nwait 0.2");
  const auto main = ParseDump(player.Step("dump"));
  EXPECT_EQ(main.count("Canvas/Windows/MainWindow"), 1u);
  player.Send("quit");
}

TEST_F(WindowsProgramTest, TheLearningListScrolledToItsEndShowsTheLastFlagWhole) {
  Player player(dir / "data", "");
  ASSERT_TRUE(player.Ok());
  player.Step("wait 1.5\ntapon Oceania\nwait 0.2\ntapon LearnButton\nwait 0.3");
  const auto top = ParseDump(player.Step("dump"));
  EXPECT_EQ(top.count("Canvas/Windows/HelpWindow/List/Content/Entry1/Name"), 1u);
  // The extra frames let the jump to the end take effect before the objects are dumped.
  const auto end = ParseDump(player.Step("key End\nframes 3\ndump"));
  const Shown& list = end.at("Canvas/Windows/HelpWindow/List");
  std::string last;
  int lastNumber = 0;
  for (const auto& [path, s] : end) {
    const std::size_t at = path.find("/Content/Entry");
    // `at + 9` skips "/Content/". A further slash after that means an object inside an entry, such
    // as Entry5/Name, and only the entries themselves are wanted.
    if (at == std::string::npos || path.find('/', at + 9) != std::string::npos) continue;
    const int n = std::atoi(path.c_str() + at + 14);
    // The numbers are compared because the map sorts paths as text, where Entry99 comes after
    // Entry249.
    if (n > lastNumber) lastNumber = n, last = path;
  }
  // Also guards the lookups below: with no entry found, `last` would be empty and `at` would
  // throw.
  ASSERT_GT(lastNumber, 200) << "the end of the list is on screen";
  EXPECT_EQ(end.count("Canvas/Windows/HelpWindow/List/Content/Entry1"), 0u) << "the top is no longer drawn";
  const Shown& entry = end.at(last);
  EXPECT_GE(entry.y, list.y);
  // Half a pixel is allowed for rounding in the layout.
  EXPECT_LE(entry.y + entry.h, list.y + list.h + 0.5f) << "the last entry is whole";
  EXPECT_EQ(end.at(last + "/Name").text, "Zimbabwe");
  const Shown& flag = end.at(last + "/FlagBox/Flag");
  EXPECT_GT(flag.w, 100) << "with its picture";
  player.Step("key Escape\nwait 0.2");
  const auto back = ParseDump(player.Step("dump"));
  EXPECT_EQ(back.at("Canvas/Windows/SelectModeWindow/Title").text, "Oceania") << "back keeps the region";
  player.Send("quit");
}

TEST_F(WindowsProgramTest, EscapeDoesWhatEveryWindowsBackButtonDoes) {
  Player player(dir / "data", "");
  ASSERT_TRUE(player.Ok());
  player.Step("wait 1.5");
  struct Case {
    const char* open;    // steps that open the window
    const char* window;  // shown before the key
    const char* after;   // shown after it
  };
  const Case cases[] = {
      {"", "MainWindow", "MainWindow"},
      {"tapon Asia", "SelectModeWindow", "MainWindow"},
      {"tapon Asia\nwait 0.2\ntapon LearnButton", "HelpWindow", "SelectModeWindow"},
      {"tapon SettingsButton", "SettingsWindow", "MainWindow"},
      {"tapon AppButton", "AppWindow", "MainWindow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    const auto before = ParseDump(player.Step(std::string(c.open) + "\nwait 0.3\ndump"));
    ASSERT_EQ(before.count(std::string("Canvas/Windows/") + c.window), 1u);
    const auto after = ParseDump(player.Step("key Escape\nwait 0.3\ndump"));
    EXPECT_EQ(after.count(std::string("Canvas/Windows/") + c.after), 1u);
    // The main window stays where it is on Escape, so only the other cases can ask for the old
    // window to be gone.
    if (std::string(c.window) != c.after) {
      EXPECT_EQ(after.count(std::string("Canvas/Windows/") + c.window), 0u);
    }
    // Back home for the next case.
    player.Step("key Escape\nwait 0.3");
  }
  // In a run the display's back button asks before the run is thrown away; the key asks the same, and
  // the key again (the back action of the question) takes the question back.
  player.Step("tapon Asia\nwait 0.2\ntapon Game50\nwait 0.3");
  // The order matters: the second Escape closes the question again, so the tap starts from the
  // same state as the first key press did.
  const auto byKey = ParseDump(player.Step("key Escape\nwait 0.3\ndump"));
  const auto undone = ParseDump(player.Step("key Escape\nwait 0.3\ndump"));
  const auto byTap = ParseDump(player.Step("tapon BackButton\nwait 0.3\ndump"));
  for (const char* path : {"Canvas/Windows/GameWindow", "Canvas/Windows/GameWindow/LeaveDialog",
                           "Canvas/Windows/SelectModeWindow"}) {
    // Compares presence in the two dumps, so key and button must lead to the same windows,
    // whichever those are.
    EXPECT_EQ(byKey.count(path), byTap.count(path)) << path;
  }
  EXPECT_EQ(undone.count("Canvas/Windows/GameWindow/LeaveDialog"), 0u);
  EXPECT_EQ(undone.count("Canvas/Windows/GameWindow"), 1u);
  player.Send("quit");
}

TEST_F(WindowsProgramTest, SettingsOpenedFromARunLeadBackIntoTheSameQuestion) {
  Player player(dir / "data", "");
  ASSERT_TRUE(player.Ok());
  std::string log = player.Step("wait 1.5\ntapon Africa\nwait 0.2\ntapon Game50\nwait 0.2");
  // One answer is given first so that the counter stands at 2/50; a run started afresh by mistake
  // could then not look like this one.
  log = player.StepUntil("tapon Answer" + std::to_string(Player::RightAnswer(log)), {"[error] answer := "});
  // Remembered before the settings open, because coming back must not announce an answer again.
  const int right = Player::RightAnswer(log);
  const auto question = ParseDump(player.Step("wait 0.3\ndump"));
  ASSERT_EQ(question.at("Canvas/Windows/GameWindow/Column/GameMenu/GameAnswers/Text").text, "2/50");
  player.Step("tapon SettingButton\nwait 0.3");
  const auto settings = ParseDump(player.Step("dump"));
  ASSERT_EQ(settings.count("Canvas/Windows/SettingsWindow"), 1u);
  const std::string back = player.Step("tapon BackButton\nwait 0.3");
  EXPECT_EQ(back.find("answer := "), std::string::npos) << "no new question was drawn";
  const auto again = ParseDump(player.Step("dump"));
  ASSERT_EQ(again.count("Canvas/Windows/GameWindow"), 1u) << "back into the run, not home";
  EXPECT_EQ(again.at("Canvas/Windows/GameWindow/Column/GameMenu/GameAnswers/Text").text, "2/50");
  // The answer kept from before the detour is used, and the counter must move on from 2 to 3.
  log = player.StepUntil("tapon Answer" + std::to_string(right), {"[error] answer := "});
  const auto next = ParseDump(player.Step("wait 0.3\ndump"));
  EXPECT_EQ(next.at("Canvas/Windows/GameWindow/Column/GameMenu/GameAnswers/Text").text, "3/50")
      << "the question left open is answered";
  player.Send("quit");
}

}  // namespace
