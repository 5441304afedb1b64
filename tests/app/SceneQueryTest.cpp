// How scripts find objects: by path or by name, shown ones only, the active scene before persistent
// objects; and where an object lies on the reference canvas, whose centre a tapon presses.
#include "app/SceneQuery.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SceneDump.h"

namespace {

using engine::SceneObject;

class SceneQueryTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Screen::Reset();
    engine::SceneManager::Register("Test", [this](engine::Scene& scene) {
      canvas = scene.CreateRoot("Canvas");
      canvas->AddComponent<engine::Canvas>();
      canvas->AddComponent<engine::CanvasScaler>();
      panel = SceneObject::Create("Panel", canvas);
      play = SceneObject::Create("Play", panel);
      hidden = SceneObject::Create("Hidden", panel);
      hidden->SetActive(false);
      hiddenPlay = SceneObject::Create("Play", hidden);
    });
    engine::SceneManager::LoadNow("Test");
  }
  void TearDown() override {
    engine::Screen::Reset();
    RuntimeTest::TearDown();
  }
  SceneObject* canvas = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* play = nullptr;
  SceneObject* hidden = nullptr;
  SceneObject* hiddenPlay = nullptr;
};

TEST_F(SceneQueryTest, FindsShownObjectsByPathOrName) {
  EXPECT_EQ(app::FindShownObject("Canvas/Panel/Play"), play);
  EXPECT_EQ(app::FindShownObject("Play"), play);
  EXPECT_EQ(app::FindShownObject("Panel"), panel);
  EXPECT_EQ(app::FindShownObject("Canvas"), canvas);
  EXPECT_EQ(app::FindShownObject("Hidden"), nullptr);
  EXPECT_EQ(app::FindShownObject("Canvas/Panel/Hidden/Play"), nullptr);
  EXPECT_EQ(app::FindShownObject("Nothing"), nullptr);
}

TEST_F(SceneQueryTest, AHiddenFirstMatchGivesWayToAShownLaterOne) {
  play->SetActive(false);
  EXPECT_EQ(app::FindShownObject("Play"), nullptr);
  hidden->SetActive(true);
  EXPECT_EQ(app::FindShownObject("Play"), hiddenPlay);
}

TEST_F(SceneQueryTest, ActiveSceneComesBeforePersistentObjects) {
  SceneObject* kept = SceneObject::Create("Play");
  kept->MarkPersistent();
  EXPECT_EQ(app::FindShownObject("Play"), play);
  play->SetActive(false);
  EXPECT_EQ(app::FindShownObject("Play"), kept);
}

TEST_F(SceneQueryTest, RectanglesAreOnTheReferenceCanvasFromTheTopLeft) {
  Frames(1);
  // A 200 x 100 button whose top-left corner is 100 units right of and 300 units below the canvas's top-left.
  play->SetParent(canvas);
  auto& t = play->Transform();
  t.AnchorMin = t.AnchorMax = {0, 1};
  t.Pivot = {0, 1};
  t.SizeDelta = {200, 100};
  t.AnchoredPosition = {100, -300};
  struct Case {
    float width, height;  // the window
  };
  // Whatever the window, reference units stay the same (the scaler matches the width).
  for (const Case& c : {Case{1080, 1920}, Case{540, 960}, Case{270, 480}}) {
    engine::Screen::SetSize(c.width, c.height);
    engine::Canvas::RefreshAll();
    const engine::Rect r = engine::ReferenceRectOf(*play);
    EXPECT_NEAR(r.x, 100, 0.01) << c.width;
    EXPECT_NEAR(r.y, 300, 0.01) << c.width;
    EXPECT_NEAR(r.width, 200, 0.01) << c.width;
    EXPECT_NEAR(r.height, 100, 0.01) << c.width;
  }
  const engine::Rect whole = engine::ReferenceRectOf(*canvas);
  EXPECT_NEAR(whole.x, 0, 0.01);
  EXPECT_NEAR(whole.y, 0, 0.01);
  EXPECT_NEAR(whole.width, 1080, 0.01);
  EXPECT_NEAR(whole.height, 1920, 0.01);
}

}  // namespace
