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
  EXPECT_EQ(out.str(),
            "Canvas 0 0 1080 1920\n"
            "Canvas/Play 340 150 400 100 \"Play \\\"now\\\"\"\n");
}

}  // namespace
