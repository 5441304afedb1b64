// Every window of the main scene, by day and by night, drawn twice by the software renderer: the direct way
// (tints, alpha and shadows applied by SDL as each picture is copied) and the cached way (those baked into
// the cached composites and drawn without modulation). The two must agree within 4/255 per channel, the
// rounding that baking a tint once adds, so that the cheap path never changes what a player sees. The direct
// picture, the cached one and their difference, magnified, are written to test-output/baked/ to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MainSceneTestSupport.h"
#include "TestOutput.h"
#include "core/DaySwitcher.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Offscreen.h"
#include "player/GameData.h"

namespace {

struct Opening {
  const char* name;
  EWindowType window;
  std::vector<std::string> args;
  bool required;  // false: compared when this build's scene can open it
};

// How each window is opened; the game window twice, for its two kinds of question.
const Opening Openings[] = {
    {"main", EWindowType::MainWindow, {}, true},
    {"mode", EWindowType::SelectModeWindow, {"0"}, true},
    {"game_first", EWindowType::GameWindow, {"0", "0"}, true},
    {"game_second", EWindowType::GameWindow, {"0", "0"}, true},
    {"win", EWindowType::WinGameWindow, {"1275", "0", "1"}, true},
    {"lose", EWindowType::LoseGameWindow, {"85", "2", "5"}, true},
    {"settings", EWindowType::SettingsWindow, {}, false},
    {"help", EWindowType::GameHelpWindow, {}, false},
    {"apps", EWindowType::AppWindow, {}, false},
};

struct Difference {
  int worst = 0;  // the largest difference of one channel
  int x = 0, y = 0;
  long differing = 0;  // pixels that differ at all
};

// Destination alpha is not compared: blending leaves it at 253 or 254 where the screen shows no difference.
Difference Compare(const std::vector<engine::Pixel>& a, const std::vector<engine::Pixel>& b, int width) {
  Difference d;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int channel =
        std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
    if (channel > 0) ++d.differing;
    if (channel > d.worst) {
      d.worst = channel;
      d.x = static_cast<int>(i % static_cast<std::size_t>(width));
      d.y = static_cast<int>(i / static_cast<std::size_t>(width));
    }
  }
  return d;
}

// The difference 32 times brighter, so that a change of one step shows.
bool SaveDifference(const std::vector<engine::Pixel>& a, const std::vector<engine::Pixel>& b, int width,
                    int height, const std::filesystem::path& path) {
  std::vector<engine::Pixel> difference(a.size());
  auto magnified = [](int d) { return static_cast<std::uint8_t>(std::min(255, 32 * std::abs(d))); };
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    difference[i] = {magnified(a[i].r - b[i].r), magnified(a[i].g - b[i].g), magnified(a[i].b - b[i].b), 255};
  }
  return engine::OffscreenTarget::SavePixelsPng(path.string(), width, height, difference);
}

class BakedDrawingRenderTest : public MainSceneTest {
 protected:
  static std::filesystem::path OutputDir() { return TestOutputDir("baked"); }
  // A composite is made once a picture has kept its size for a frame: draw a few times before reading.
  static std::vector<engine::Pixel> Draw(engine::OffscreenTarget& target, bool baked) {
    target.GetRenderer().BakeInComposites = baked;
    for (int i = 0; i < 3; ++i) target.Draw();
    return target.ReadPixels();
  }
};

TEST_F(BakedDrawingRenderTest, EveryWindowByDayAndByNightLooksTheSameDrawnTheCheapWay) {
  constexpr int Width = 540, Height = 960;
  engine::Screen::SetSize(Width, Height);
  engine::OffscreenTarget target(Width, Height);
  ASSERT_TRUE(target.Ok());
  Boot();
  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::Game100Question, true, 870);
  GameData::SetProgress(ETypeRegion::All, ETypeGame::TimeGame, true, 2100);

  for (const Opening& opening : Openings) {
    for (const bool day : {true, false}) {
      DaySwitcher::Instance()->IsDay = day;
      Manager()->SetGameScreen(opening.window, EWindowType::None, opening.args);
      Frames(3);
      if (std::string(opening.name) == "game_second") {
        // The second question of a run is the other kind: answer the first right.
        int right = 0;
        for (const auto& e : engine::Log::Entries()) {
          if (e.text.rfind("answer := ", 0) == 0) right = std::stoi(e.text.substr(10));
        }
        ASSERT_GT(right, 0);
        Tap("Answer" + std::to_string(right));
        Frames(90);  // the answer's feedback ends and the next question settles
      } else {
        Frames(60);
      }
      if (!opening.required && Manager()->GetWindowType() != opening.window) continue;
      ASSERT_EQ(Manager()->GetWindowType(), opening.window) << opening.name;
      const std::string name = std::string(opening.name) + (day ? "_day" : "_night");
      SCOPED_TRACE(name);
      const std::vector<engine::Pixel> direct = Draw(target, false);
      ASSERT_TRUE(target.SavePng((OutputDir() / (name + "_direct.png")).string()));
      const std::vector<engine::Pixel> cached = Draw(target, true);
      ASSERT_TRUE(target.SavePng((OutputDir() / (name + "_cached.png")).string()));
      ASSERT_TRUE(SaveDifference(direct, cached, Width, Height, OutputDir() / (name + "_difference.png")));
      const Difference d = Compare(direct, cached, Width);
      EXPECT_LE(d.worst, 4) << d.differing << " pixels differ, the most (" << d.worst << "/255) at " << d.x
                            << ", " << d.y;
    }
  }
  for (const auto& e : engine::Log::Entries()) {
    EXPECT_FALSE(e.level == engine::LogLevel::Error && e.text.rfind("Picture ", 0) == 0) << e.text;
  }
}

}  // namespace
