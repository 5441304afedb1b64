/*
 * Checks the text listing of a scene's shown objects and the reference rectangles it is built on,
 * which count y down from the top whatever the screen size or the canvas's own scale.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "UiTestSupport.h"
#include "engine/ui/SceneDump.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class SceneDumpTest : public UiTest {};

TEST_F(SceneDumpTest, ListsShownObjectsWithReferenceRectanglesAndTexts) {
  Screen::SetSize(540, 960);  // half size: reference units stay 1080 x 1920
  SceneObject* canvas = MakeCanvas();
  SceneObject* play = MakeBox("Play", canvas, {540, 1720}, {400, 100});
  play->AddComponent<Text>()->SetText("Play \"now\"");
  MakeBox("Hidden", canvas, {100, 100}, {10, 10})->SetActive(false);
  std::ostringstream out;
  DumpScene(out);
  // Play's top edge is at 1720 + 50 = 1770, which is 150 below the canvas top at 1920; its left is
  // 540 - 200 = 340.
  EXPECT_EQ(out.str(),
            "Canvas 0 0 1080 1920\n"
            "Canvas/Play 340 150 400 100 \"Play \\\"now\\\"\"\n");
}

TEST_F(SceneDumpTest, ReferenceRectanglesOfACanvasWithItsOwnScale) {
  Screen::SetSize(1080, 1920);
  MakeCanvas();  // the reference canvas: 1080 x 1920 units
  SceneObject* other = MakeCanvas("Overlay");
  other->GetComponent<CanvasScaler>()->ReferenceResolution = {540, 960};  // twice as large units
  SceneObject* box = MakeBox("Box", other, {270, 480}, {100, 50});
  // Doubled, the box is 200 x 100 around (540, 960), so it starts at (440, 910).
  const Rect r = ReferenceRectOf(*box);
  EXPECT_NEAR(r.x, 440, 1e-2f);
  EXPECT_NEAR(r.y, 910, 1e-2f);
  EXPECT_NEAR(r.width, 200, 1e-2f);
  EXPECT_NEAR(r.height, 100, 1e-2f);
}

}  // namespace
