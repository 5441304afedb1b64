// Headless renders of the main scene's windows outside the run, by day and by night, on a screen of the
// reference shape (canvas 1080 x 1920) and on a wide 3:4 one (540 x 720 pixels), written to
// test-output/menus/ under the build folder to be looked at, and checked for what must show: the faces of the
// buttons in the theme's colour, the sky of the background, and no error on the way.
#include <gtest/gtest.h>

#include <filesystem>

#include "MainSceneTestSupport.h"
#include "TestOutput.h"
#include "ads/Admob.h"
#include "core/DaySwitcher.h"
#include "core/Palette.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Offscreen.h"
#include "player/GameData.h"

namespace {

struct Screen {
  int width;
  int height;
};

struct Shot {
  const char* name;
  EWindowType window;
  std::vector<std::string> args;
  const char* face;  // a button face whose colour is checked near its right edge
  bool accentFace;
};

const Shot Shots[] = {
    {"main", EWindowType::MainWindow, {}, "Canvas/Windows/MainWindow/Regions/Asia/Face", false},
    {"mode_europe",
     EWindowType::SelectModeWindow,
     {"0"},
     "Canvas/Windows/SelectModeWindow/Modes/Game50/Face",
     false},
    {"mode_world",
     EWindowType::SelectModeWindow,
     {"5"},
     "Canvas/Windows/SelectModeWindow/Modes/TimeGame/Face",
     false},
    {"win",
     EWindowType::WinGameWindow,
     {"1275", "0", "1"},
     "Canvas/Windows/GameWinWindow/Panel/LikeButton/Face",
     false},
    {"lose",
     EWindowType::LoseGameWindow,
     {"85", "2", "5"},
     "Canvas/Windows/GameLoseWindow/Panel/ContinueButton/Face",
     true},
    {"practice",
     EWindowType::PracticeSummaryWindow,
     {"0", "250,276,380,56,752", "203,208"},
     "Canvas/Windows/PracticeSummaryWindow/Summary/Weak/Card",
     false},
};

class MainSceneRenderTest : public MainSceneTest, public ::testing::WithParamInterface<Screen> {
 protected:
  static std::filesystem::path OutputDir() { return TestOutputDir("menus"); }
  static int Brightness(engine::Pixel p) { return p.r + p.g + p.b; }
  static void ExpectNear(engine::Pixel p, engine::Color c, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(p.r, c.r * 255, 8);
    EXPECT_NEAR(p.g, c.g * 255, 8);
    EXPECT_NEAR(p.b, c.b * 255, 8);
  }
};

TEST_P(MainSceneRenderTest, EveryWindowByDayAndByNight) {
  const Screen screen = GetParam();
  engine::Screen::SetSize(static_cast<float>(screen.width), static_cast<float>(screen.height));
  engine::OffscreenTarget target(screen.width, screen.height);
  ASSERT_TRUE(target.Ok());
  Boot();
  // Some wins, so that lit and unlit stars both show.
  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::Game100Question, true, 870);
  GameData::SetProgress(ETypeRegion::Europe, ETypeGame::Game50Question, true, 400);
  GameData::SetProgress(ETypeRegion::All, ETypeGame::TimeGame, true, 2100);
  // A rewarded video ready, so that the loss window offers its continue (not the look of one unavailable).
  Admob::LoadingRewardVideo();
  adstest::Settle(3);

  for (const Shot& shot : Shots) {
    for (const bool day : {true, false}) {
      DaySwitcher::Instance()->IsDay = day;
      Manager()->SetGameScreen(shot.window, EWindowType::None, shot.args);
      Frames(3);
      target.Draw();
      const std::string name = std::string(shot.name) + "_" + (day ? "day" : "night") + "_" +
                               std::to_string(screen.height) + ".png";
      ASSERT_TRUE(target.SavePng((OutputDir() / name).string()));
      SCOPED_TRACE(name);
      ASSERT_EQ(Manager()->GetWindowType(), shot.window);

      engine::SceneObject* face = engine::SceneManager::Find(shot.face);
      ASSERT_NE(face, nullptr);
      const engine::Rect rect = engine::ReferenceRectOf(*face);
      const engine::Vector2 at =
          engine::Canvas::ReferencePointToScreen({rect.x + rect.width - 15, rect.y + rect.height / 2});
      const ThemeColor faceColor = shot.accentFace ? art::Accent : art::Face;
      const engine::Color expected = day ? faceColor.day : faceColor.night;
      ExpectNear(target.At(static_cast<int>(at.x), static_cast<int>(at.y)), expected, "button face");
      // The sky behind the bar: blue by day, dark by night.
      const int sky = Brightness(target.At(screen.width / 2, 4));
      EXPECT_TRUE(day ? sky > 300 && sky < 3 * 250 : sky < 200) << "sky " << sky;
    }
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainSceneRenderTest, ::testing::Values(Screen{540, 960}, Screen{540, 720}),
                         [](const auto& info) { return std::to_string(info.param.height); });

}  // namespace
