// The look-alikes as a player meets them, rendered headless: the loss window with Chad taken for Romania
// beside a plain miss, and the learning list's card of Chad's look-alikes after a tap on its entry, in
// English and Japanese, written to test-output/look-alikes/ under the build folder to be looked at, and
// checked for what must show: the flags in their own colours, the names in the language, the badges that
// tell the flag asked from the one picked. The card also opens only on a tap (not a drag), closes on the back
// action without leaving the list, and leads from one look-alike to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "MainSceneTestSupport.h"
#include "TestOutput.h"
#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Text.h"
#include "gui/windows/HelpWindow.h"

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
  static std::filesystem::path OutputDir() { return TestOutputDir("look-alikes"); }
  // Scrolls the learning list until the entry of flag `id` is on screen and gives its path.
  static std::string ShowEntry(HelpWindow& list, int id) {
    for (const auto& handle : list.Prefabs()) {
      UIGameInfoPrefab* entry = handle.Get();
      if (!entry || entry->ItemId != id) continue;
      engine::ScrollRect* scroll = list._scroll.Get();
      const engine::Rect view = scroll->Owner().Transform().WorldRect();
      for (int i = 0; i < 200 && !entry->Owner().ActiveInHierarchy(); ++i) {
        scroll->ScrollBy({0, 340});
        Frames(1);
      }
      // Its centre well inside the view.
      for (int i = 0; i < 10 && entry->Owner().Transform().WorldRect().Center().y < view.y + view.height / 3;
           ++i) {
        scroll->ScrollBy({0, 340});
        Frames(1);
      }
      Frames(2);
      return "Canvas/Windows/HelpWindow/List/Content/" + entry->Owner().Name();
    }
    ADD_FAILURE() << "no entry for " << id;
    return "";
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
    // The card's title stays above the backdrop and the flags, so that none of them covers its letters.
    const auto rectOf = [](const std::string& path) {
      engine::SceneObject* object = app::FindShownObject(path);
      return object ? engine::ReferenceRectOf(*object) : engine::Rect{};
    };
    const engine::Rect title = rectOf(missed + "Title");
    ASSERT_GT(title.height, 0);
    for (const char* piece : {"Pair1", "Flag1/Picture", "Flag2/Picture", "Flag3/Picture"}) {
      const engine::Rect below = rectOf(missed + piece);
      ASSERT_GT(below.height, 0) << piece;
      EXPECT_LE(title.y + title.height, below.y) << piece;
    }
  }
}

TEST_F(LookAlikesRenderTest, TheLearningListShowsChadsLookAlikesWhenItsEntryIsTapped) {
  constexpr int W = 540, H = 960;
  engine::Screen::SetSize(W, H);
  engine::OffscreenTarget target(W, H);
  ASSERT_TRUE(target.Ok());
  Boot();
  const LookAlikes* table = GameDataModel::GetLookAlikes();
  ASSERT_NE(table, nullptr);
  const std::vector<int> chads = table->Of(148);
  ASSERT_GE(chads.size(), 3u);
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.code);
    Lang::Instance()->SetCurLang(c.language);
    Manager()->SetGameScreen(EWindowType::GameHelpWindow, EWindowType::MainWindow, {});
    Frames(2);
    auto* list = dynamic_cast<HelpWindow*>(Manager()->GetWindow(EWindowType::GameHelpWindow));
    ASSERT_NE(list, nullptr);
    const std::string entry = ShowEntry(*list, 148);
    ASSERT_FALSE(entry.empty());

    // A drag that starts on the entry scrolls the list and opens nothing.
    engine::SceneObject* object = app::FindShownObject(entry);
    ASSERT_NE(object, nullptr);
    const engine::Vector2 from = engine::ReferenceRectOf(*object).Center();
    engine::EventSystem::InjectPointerDown(from, 0, engine::PointerSpace::Canvas);
    Frames(1);
    engine::EventSystem::InjectPointerMove({from.x, from.y - 60}, 0, engine::PointerSpace::Canvas);
    Frames(1);
    engine::EventSystem::InjectPointerUp({from.x, from.y - 120}, 0, engine::PointerSpace::Canvas);
    Frames(1);
    EXPECT_EQ(list->LookAlikesOf(), -1) << "a drag is no tap";
    list->_scroll->StopMovement();
    const std::string again = ShowEntry(*list, 148);

    Tap(again);
    ASSERT_EQ(list->LookAlikesOf(), 148);
    EXPECT_EQ(list->LookAlikesShown(), chads);
    Frames(3);
    target.Draw();
    ASSERT_TRUE(target.SavePng((OutputDir() / ("learning_chad_" + std::string(c.code) + ".png")).string()));
    const std::string card = "Canvas/Windows/HelpWindow/LookAlikes/Card/";
    EXPECT_EQ(TextOf(card + "Name"), c.chad);
    EXPECT_EQ(
        TextOf(card + "LookAlike" +
               std::to_string(std::find(chads.begin(), chads.end(), 642) - chads.begin() + 1) + "/Face/Name"),
        c.romania);
    // Chad large: its yellow middle band on screen.
    const engine::Pixel middle = PixelIn(target, card + "FlagBox/Flag", 0.5f, 0.5f);
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.g, 170);
    EXPECT_LT(middle.b, 80);
    EXPECT_FALSE(Shown(card + "LookAlike" + std::to_string(chads.size() + 1))) << "unused places stay empty";

    // A tap on Romania shows Romania's look-alikes, Chad among them.
    const auto romania = std::find(chads.begin(), chads.end(), 642);
    Tap(card + "LookAlike" + std::to_string(romania - chads.begin() + 1));
    EXPECT_EQ(list->LookAlikesOf(), 642);
    EXPECT_NE(std::find(list->LookAlikesShown().begin(), list->LookAlikesShown().end(), 148),
              list->LookAlikesShown().end());

    // The back key closes the card and stays on the list; a second one leaves it.
    // (Frames here step the runtime alone; the program's loop starts each frame's input like this.)
    engine::Input::PressKey(engine::Key::Escape);
    engine::Input::BeginFrame();
    Frames(1);
    engine::Input::BeginFrame();
    Frames(1);
    EXPECT_EQ(list->LookAlikesOf(), -1);
    EXPECT_FALSE(Shown("Canvas/Windows/HelpWindow/LookAlikes"));
    EXPECT_EQ(Manager()->GetWindowType(), EWindowType::GameHelpWindow);
    // A tap beside the card closes it too.
    Tap(again);
    ASSERT_EQ(list->LookAlikesOf(), 148);
    engine::EventSystem::InjectPointerDown({20, 1000}, 0, engine::PointerSpace::Canvas);
    Frames(1);
    engine::EventSystem::InjectPointerUp({20, 1000}, 0, engine::PointerSpace::Canvas);
    Frames(1);
    EXPECT_EQ(list->LookAlikesOf(), -1);
  }
}

}  // namespace
