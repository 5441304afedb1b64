// Frames that show nothing new cost nothing: on the real main scene, run by the platform headless, a still
// window draws and presents no frame, and each thing that changes the picture brings frames back: a tap that
// opens a window, the theme switch, a resize, and an animation (the rewarded video's progress bar), which is
// drawn at every frame while it runs.
#include <gtest/gtest.h>

#include <string>

#include "MainSceneTestSupport.h"
#include "PlatformSceneTestSupport.h"
#include "engine/ads/TestAdScreen.h"
#include "engine/platform/Platform.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::Platform;

class StillScreenTest : public OnPlatform<MainSceneTest> {
 protected:
  // Runs `n` whole frames through the platform and returns how many of them drew a picture.
  static long Drawn(int n) {
    const long before = Platform::FramesDrawn();
    Run(n);
    return Platform::FramesDrawn() - before;
  }
  // A press and a release on the shown object, each in a frame of the platform.
  static long TapDrawn(const std::string& name, int framesAfter) {
    engine::SceneObject* object = app::FindShownObject(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return 0;
    const engine::Vector2 centre = engine::ReferenceRectOf(*object).Center();
    engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
    long drawn = Drawn(1);
    engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
    return drawn + Drawn(1 + framesAfter);
  }
};

TEST_F(StillScreenTest, AStillScreenPresentsNothingAndEachChangeBringsFramesBack) {
  Boot();
  Drawn(240);  // entrances end, the banner and the video load
  ASSERT_EQ(Drawn(60), 0) << "a still main window";
  Platform::Invalidate();
  EXPECT_EQ(Drawn(10), 1) << "asked once, drawn once";

  EXPECT_GE(TapDrawn("Europe", 2), 1) << "a tap that opens a window";
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  Drawn(120);
  EXPECT_EQ(Drawn(60), 0) << "a still mode selection";

  const bool day = DaySwitcher::Instance()->IsDay;
  EXPECT_GE(TapDrawn("SwitchButton", 2), 1) << "the theme switch";
  EXPECT_NE(DaySwitcher::Instance()->IsDay, day);
  Drawn(120);
  EXPECT_EQ(Drawn(30), 0);

  engine::Screen::SetSize(540, 720);
  engine::Canvas::RefreshAll();
  EXPECT_GE(Drawn(3), 1) << "a resize";
  Drawn(120);
  EXPECT_EQ(Drawn(30), 0);

  // A run lost at once, continued after the video: its progress bar moves at every frame.
  Tap("Game100");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  adstest::Settle(3);
  int right = 0;
  for (const auto& e : engine::Log::Entries()) {
    if (e.text.rfind("answer := ", 0) == 0) right = std::stoi(e.text.substr(10));
  }
  ASSERT_GT(right, 0);
  for (int button = 1, wrong = 0; button <= 4 && wrong < 3; ++button) {
    if (button == right) continue;
    Tap("Answer" + std::to_string(button));
    ++wrong;
    Frames(60);
  }
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow);
  Tap("ContinueButton");
  adstest::Settle(2);
  engine::ads::TestAdScreen* screen = adstest::Network().Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsVideoShown());
  EXPECT_EQ(Drawn(30), 30) << "an animation is drawn at every frame";
  EXPECT_TRUE(screen->IsVideoShown());
}

}  // namespace
