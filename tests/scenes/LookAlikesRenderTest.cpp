// Headless renders of the look-alikes as a player meets them: the loss window with Chad taken for Romania
// beside a plain miss, in English and Japanese, written to test-output/look-alikes/ under the build folder to
// be looked at, and checked for what must show: both flags of the pair in their own colours, the names in
// the language, and the badges that tell the flag asked from the one picked.
#include <gtest/gtest.h>

#include <filesystem>

#include "MainSceneTestSupport.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Text.h"

namespace {

struct Case {
  const char* code;
  Language language;
  const char* chad;
  const char* romania;
};

const Case Cases[] = {
    {"en", Language::English, "Chad", "Romania"},
    {"ja", Language::Japanese, "チャド", "ルーマニア"},
};

class LookAlikesRenderTest : public MainSceneTest {
 protected:
  static std::filesystem::path OutputDir() {
    auto dir = std::filesystem::current_path() / "test-output" / "look-alikes";
    std::filesystem::create_directories(dir);
    return dir;
  }
  static std::string TextOf(const std::string& path) {
    engine::SceneObject* object = app::FindShownObject(path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "(not shown)";
  }
  // The pixel at a point of an object given in parts of its rectangle (0.5, 0.5 its centre; y up).
  static engine::Pixel PixelIn(engine::OffscreenTarget& target, const std::string& path, float fx, float fy) {
    engine::SceneObject* object = app::FindShownObject(path);
    if (!object) return {};
    const engine::Rect r = engine::ReferenceRectOf(*object);
    const engine::Vector2 at =
        engine::Canvas::ReferencePointToScreen({r.x + r.width * fx, r.y + r.height * fy});
    return target.At(static_cast<int>(at.x), static_cast<int>(at.y));
  }
};

TEST_F(LookAlikesRenderTest, APairInTheMissedFlagsOfTheLossWindow) {
  constexpr int W = 540, H = 960;
  engine::Screen::SetSize(W, H);
  engine::OffscreenTarget target(W, H);
  ASSERT_TRUE(target.Ok());
  Boot();
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.code);
    Lang::Instance()->SetCurLang(c.language);
    Manager()->SetGameScreen(EWindowType::LoseGameWindow, EWindowType::None,
                             {"14", "0", "3", "hearts", "148:2:642,250:1", "0"});
    Frames(3);
    target.Draw();
    ASSERT_TRUE(target.SavePng((OutputDir() / ("missed_pair_" + std::string(c.code) + ".png")).string()));
    const std::string missed = "Canvas/Windows/GameLoseWindow/Panel/Missed/";
    EXPECT_EQ(TextOf(missed + "Flag1/Name"), c.chad);
    EXPECT_EQ(TextOf(missed + "Flag2/Name"), c.romania);
    // Both flags drawn: the yellow middle band of each, the blue band at the hoist.
    for (const char* flag : {"Flag1", "Flag2"}) {
      const engine::Pixel middle = PixelIn(target, missed + flag + "/Picture", 0.5f, 0.4f);
      EXPECT_GT(middle.r, 200) << flag;
      EXPECT_GT(middle.g, 170) << flag;
      EXPECT_LT(middle.b, 80) << flag;
      const engine::Pixel hoist = PixelIn(target, missed + flag + "/Picture", 0.28f, 0.4f);
      EXPECT_GT(hoist.b, 80) << flag;
      EXPECT_LT(hoist.r, 60) << flag;
    }
    // The check mark's green on the flag asked, the cross's red on the one picked.
    const engine::Pixel asked = PixelIn(target, missed + "Flag1/Picture/Asked", 0.5f, 0.15f);
    EXPECT_GT(asked.g, asked.r + 60);
    const engine::Pixel picked = PixelIn(target, missed + "Flag2/Picture/Picked", 0.5f, 0.15f);
    EXPECT_GT(picked.r, picked.g + 60);
  }
}

}  // namespace
