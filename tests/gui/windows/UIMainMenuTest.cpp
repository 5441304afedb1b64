// The top menu bar as the main scene builds it: its pictures and visibility per window, where back and
// settings lead, the sound and theme switches, and the like action.
#include "gui/windows/UIMainMenu.h"

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "core/DaySwitcher.h"
#include "core/FileUtils.h"
#include "engine/sys/Application.h"
#include "gui/windows/GameController.h"
#include "gui/windows/WindowArgs.h"
#include "player/GameData.h"
#include "player/PlayerDataModel.h"
#include "scenes/MenuBuilders.h"

namespace {

enum Sprite { Like = 0, Back = 1, SoundOff = 2, SoundOn = 3, Night = 4, Day = 5, Home = 6, Settings = 7 };
constexpr int Unchanged = -1;

class UIMainMenuTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    canvas = engine::SceneObject::Create("Canvas");
    manager = engine::SceneObject::Create("WindowManager")->AddComponent<WindowManager>();
    for (int type = 1; type <= 9; ++type) {
      RecordingWindow* w = MakeWindow(static_cast<EWindowType>(type), canvas);
      windows[type] = w;
      manager->_windows.emplace_back(w);
    }
    bar = BuildTopBar(canvas);
    auto* controller = engine::SceneObject::Create("GameController")->AddComponent<GameController>();
    controller->_windowManager = manager;
    controller->_mainMenu = bar;
    Frames(1);  // the controller opens the main window, the bar wires its buttons
    ASSERT_EQ(manager->GetWindowType(), EWindowType::MainWindow);
  }

  [[nodiscard]] int Picture(std::size_t image) const {
    const auto& sprite = bar->_buttonImages[image]->Sprite;
    for (std::size_t i = 0; i < bar->_sprites.size(); ++i) {
      if (bar->_sprites[i] == sprite) return static_cast<int>(i);
    }
    return -2;
  }
  void Click(const engine::Handle<UIButton>& button) {
    ASSERT_TRUE(button->OnClick) << "the bar wires its buttons before its first frame";
    button->OnClick(button->Owner());
  }
  void Open(EWindowType type) { manager->SetGameScreen(type, EWindowType::None, {}); }

  engine::SceneObject* canvas = nullptr;
  WindowManager* manager = nullptr;
  UIMainMenu* bar = nullptr;
  RecordingWindow* windows[10] = {};
  std::vector<std::string> opened;
};

TEST_F(UIMainMenuTest, ThePicturesAndTheBarFollowEveryWindow) {
  struct Case {
    EWindowType window;
    int back;
    int settings;
    bool shown;
  };
  // Each case starts in the settings window (back: home, settings: like), so "unchanged" is visible.
  const Case cases[] = {
      {EWindowType::SettingsWindow, Home, Like, true},
      {EWindowType::AppWindow, Home, Settings, true},
      {EWindowType::MainWindow, Like, Settings, true},
      {EWindowType::GameWindow, Unchanged, Unchanged, false},
      {EWindowType::WinGameWindow, Home, Unchanged, true},
      {EWindowType::LoseGameWindow, Home, Unchanged, true},
      {EWindowType::GameHelpWindow, Back, Unchanged, true},
      {EWindowType::SelectModeWindow, Back, Unchanged, true},
      {EWindowType::MainMenuWindow, Back, Unchanged, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.window));
    Open(EWindowType::SettingsWindow);
    ASSERT_EQ(Picture(0), Home);
    ASSERT_EQ(Picture(4), Like);
    Open(c.window);
    EXPECT_EQ(bar->IsShow(), c.shown);
    EXPECT_EQ(Picture(0), c.back == Unchanged ? Home : c.back);
    EXPECT_EQ(Picture(4), c.settings == Unchanged ? Like : c.settings);
    EXPECT_EQ(Picture(1), SoundOn);
    EXPECT_EQ(Picture(2), Day);
  }
  // Pictures are shown at their own size.
  for (const auto& image : bar->_buttonImages)
    EXPECT_EQ(image->Transform().Size(), (engine::Vector2{96, 96}));
}

TEST_F(UIMainMenuTest, BeforeAnyWindowTheBarShowsTheBackPicture) {
  engine::Runtime::Reset();
  UIMainMenu* alone = BuildTopBar(engine::SceneObject::Create("Canvas"));
  WindowManager* empty = engine::SceneObject::Create("WindowManager")->AddComponent<WindowManager>();
  alone->Setup(*empty);
  EXPECT_EQ(alone->_buttonImages[0]->Sprite, alone->_sprites[Back]);
  EXPECT_TRUE(alone->IsShow());
}

TEST_F(UIMainMenuTest, BackLeadsWhereEachWindowSays) {
  // Main window: the like action, and the window stays.
  Click(bar->_backButton);
  EXPECT_EQ(opened, std::vector<std::string>{AppSettings::Get().UrlToLikeGame});
  EXPECT_EQ(manager->GetWindowType(), EWindowType::MainWindow);
  EXPECT_EQ(windows[3]->calls.size(), 1u);

  // Settings and apps lead home; settings opened from the game window lead back into the run instead,
  // which is not started afresh but resumed.
  for (EWindowType from : {EWindowType::SettingsWindow, EWindowType::AppWindow}) {
    Open(EWindowType::SelectModeWindow);
    Open(from);
    Click(bar->_backButton);
    EXPECT_EQ(manager->GetWindowType(), EWindowType::MainWindow) << EnumName(from);
  }
  Open(EWindowType::GameWindow);
  Open(EWindowType::SettingsWindow);
  Click(bar->_backButton);
  EXPECT_EQ(manager->GetWindowType(), EWindowType::GameWindow);
  EXPECT_EQ(windows[5]->calls.back().args, std::vector<std::string>{window_args::Resume});
  Open(EWindowType::AppWindow);
  Click(bar->_backButton);
  EXPECT_EQ(manager->GetWindowType(), EWindowType::MainWindow) << "only the settings lead back into a run";

  // Any other window goes back to where it came from.
  Open(EWindowType::SelectModeWindow);
  Open(EWindowType::GameHelpWindow);
  Click(bar->_backButton);
  EXPECT_EQ(manager->GetWindowType(), EWindowType::SelectModeWindow);

  // The loss window goes back to the game window, which without arguments sends the player home.
  windows[5]->redirectTo = EWindowType::MainWindow;
  Open(EWindowType::GameWindow);
  Open(EWindowType::LoseGameWindow);
  Click(bar->_backButton);
  EXPECT_EQ(manager->GetWindowType(), EWindowType::MainWindow);
  EXPECT_TRUE(windows[5]->calls.back().args.empty());
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(UIMainMenuTest, SettingsAndAppsOpenTheirWindowsAndSettingsLikesInTheSettings) {
  Click(bar->_settingsButton);
  EXPECT_EQ(manager->GetWindowType(), EWindowType::SettingsWindow);
  EXPECT_TRUE(windows[1]->calls.back().args.empty());
  Click(bar->_settingsButton);
  EXPECT_EQ(manager->GetWindowType(), EWindowType::SettingsWindow);
  EXPECT_EQ(opened.size(), 1u);
  Click(bar->_appButton);
  EXPECT_EQ(manager->GetWindowType(), EWindowType::AppWindow);
  EXPECT_TRUE(windows[2]->calls.back().args.empty());
}

// Unlike the first design, the sound switch asks for a save: otherwise sound off followed by quitting came
// back on at the next start.
TEST_F(UIMainMenuTest, TheSoundButtonFlipsTheFlagAndItsPictureAndAsksForASave) {
  PlayerDataModel* record = GameData::GetPlayerData();
  ASSERT_TRUE(record->activeSound);
  GameData* data = TheGame::GetComponent<GameData>();
  ASSERT_FALSE(data->IsSavePending());
  Click(bar->_soundButton);
  EXPECT_FALSE(record->activeSound);
  EXPECT_FALSE(bar->IsActiveSound());
  EXPECT_EQ(Picture(1), SoundOff);
  EXPECT_TRUE(data->IsSavePending());
  ASSERT_TRUE(data->FlushPendingSave());
  const std::optional<std::string> saved = FileUtils::LoadTextFromFile(data->FileName());
  ASSERT_TRUE(saved.has_value());
  EXPECT_FALSE(PlayerDataModel::FromJson(*saved).activeSound) << *saved;
  Click(bar->_soundButton);
  EXPECT_TRUE(record->activeSound);
  EXPECT_EQ(Picture(1), SoundOn);
  EXPECT_TRUE(data->IsSavePending());
  // The bar reads the flag afresh at every switch.
  record->activeSound = false;
  Open(EWindowType::SelectModeWindow);
  EXPECT_EQ(Picture(1), SoundOff);
}

TEST_F(UIMainMenuTest, TheThemeButtonFlipsTheThemeAtOnceAndAsksForASave) {
  DaySwitcher* switcher = DaySwitcher::Instance();
  ASSERT_TRUE(switcher->IsDay);
  Click(bar->_switchButton);
  EXPECT_FALSE(switcher->IsDay);
  EXPECT_EQ(Picture(2), Night);
  EXPECT_TRUE(TheGame::GetComponent<GameData>()->IsSavePending());
  Click(bar->_switchButton);
  EXPECT_TRUE(switcher->IsDay);
  EXPECT_EQ(Picture(2), Day);
}

TEST_F(UIMainMenuTest, WithoutAManagerTheWindowButtonsDoNothing) {
  engine::Runtime::Reset();
  UIMainMenu* alone = BuildTopBar(engine::SceneObject::Create("Canvas"));
  Frames(1);
  for (const auto* button : {&alone->_backButton, &alone->_appButton, &alone->_settingsButton}) {
    (*button)->OnClick((*button)->Owner());
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(alone->Manager(), nullptr);
}

}  // namespace
