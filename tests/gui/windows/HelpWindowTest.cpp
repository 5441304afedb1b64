// The learning list on the real main scene: one entry per flag with its picture and name, cloned once and
// reused; names in the language of the opening; only the rows near the view drawn; the list scrolled by
// drag (with inertia), wheel and keys to its last entry, which shows whole; back to the mode selection.
#include "gui/windows/HelpWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "core/GameStaticData.h"
#include "engine/ui/Input.h"
#include "gui/widgets/UIScrollIndicator.h"
#include "gui/windows/SelectModeWindow.h"
#include "scenes/MainSceneTestSupport.h"

namespace {

// Drives the learning window through the real main scene by tapping, injecting input and running
// frames, then reads the window's own state. Each test boots the scene first and enters through
// Open, since the helpers look the window up afresh and expect it to exist. Entry order, pooled
// entries and scroll position are checked against the flag data, where a normalized position of 1
// is the top of the list and 0 its end.
class HelpWindowTest : public MainSceneTest {
 protected:
  static HelpWindow* Help() { return Get<HelpWindow>("Windows/HelpWindow"); }
  static engine::ScrollRect* Scroll() { return Help()->_scroll.Get(); }
  static std::size_t FlagCount() { return GameDataModel::GetData(ETypeDataModel::Flags)->size(); }
  static void Open(const char* region = "Asia") {
    Tap(region);
    Tap("LearnButton");
    // A fatal assertion leaves only this helper, not the calling test, so the caller runs on after
    // a failed opening.
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameHelpWindow);
  }
  // Counts entries active through their whole parent chain, so a hidden window would give 0
  // however many entries it holds.
  static int Drawn() {
    int drawn = 0;
    for (const auto& entry : Help()->Prefabs()) drawn += entry->Owner().ActiveInHierarchy() ? 1 : 0;
    return drawn;
  }
  static engine::Rect View() { return Scroll()->Owner().Transform().WorldRect(); }
  static engine::Rect RectOf(const UIGameInfoPrefab* entry) { return entry->Owner().Transform().WorldRect(); }
};

TEST_F(HelpWindowTest, EveryFlagHasAnEntryWithItsPictureAndNameAndLaterOpeningsCloneNothing) {
  Boot();
  Open();
  const GameDataList& flags = *GameDataModel::GetData(ETypeDataModel::Flags);
  const auto& entries = Help()->Prefabs();
  // Must be fatal: the loop below indexes the entries by the size of the flag data.
  ASSERT_EQ(entries.size(), flags.size());
  // Entry i must belong to flag i, so the list has to keep the data's order. The row is i / 3 in
  // whole numbers: entries 0 to 2 sit at 0, entries 3 to 5 at -340.
  for (std::size_t i = 0; i < flags.size(); ++i) {
    const UIGameInfoPrefab* entry = entries[i].Get();
    ASSERT_TRUE(entry->IsListed()) << i;
    EXPECT_EQ(entry->_text->GetText(), flags[i]->GetName()) << i;
    char name[8];
    // Pads the ID to three digits, so 4 becomes "004", the key under which the sprite is looked
    // up.
    std::snprintf(name, sizeof name, "%03d", flags[i]->GetID());
    EXPECT_EQ(entry->_image->Sprite, GameStaticData::GetSprite(name)) << name;
    // Without this, a picture missing on both sides would pass the comparison above as two nulls.
    EXPECT_NE(entry->_image->Sprite, nullptr) << name;
    // Three to a row, rows downwards from the top.
    EXPECT_EQ(entry->GetPosition().y, -340.0f * static_cast<float>(i / 3)) << i;
  }
  EXPECT_EQ(flags[0]->GetID(), 4) << "the first flag of the file asks for the picture 004";

  Tap("BackButton");
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  EXPECT_EQ(Get<SelectModeWindow>("Windows/SelectModeWindow")->Region(), ETypeRegion::Asia)
      << "back keeps the region of the mode selection";
  // The address is kept because an equal count alone would also pass if the entries were destroyed
  // and rebuilt.
  const UIGameInfoPrefab* first = entries[0].Get();
  // Taps the button directly instead of calling Open, so the region kept by the mode selection has
  // to be enough.
  Tap("LearnButton");
  EXPECT_EQ(Help()->Prefabs().size(), flags.size()) << "nothing new is cloned";
  EXPECT_EQ(Help()->Prefabs()[0].Get(), first);
}

TEST_F(HelpWindowTest, TheNextOpeningAfterALanguageChangeShowsTheNewNames) {
  Boot();
  Open();
  // The same entry is read before and after the change, so it must be relabelled in place rather
  // than replaced.
  const UIGameInfoPrefab* afghanistan = Help()->Prefabs()[0].Get();
  EXPECT_EQ(afghanistan->_text->GetText(), "Afghanistan");
  Tap("SettingsButton");
  Tap("Flag_ja");
  Tap("BackButton");
  Open("Europe");
  EXPECT_EQ(afghanistan->_text->GetText(), "アフガニスタン");
}

TEST_F(HelpWindowTest, OnlyTheRowsNearTheViewAreDrawnAndTheLastEntryShowsWhole) {
  Boot();
  Open();
  // Whole rows that fit, plus one for a partly visible row. A view 1500 high gives 4 + 1 = 5, and
  // the limit below, with two spare rows, becomes 21 entries.
  const int perScreen = static_cast<int>(View().height / 340) + 1;
  EXPECT_GT(Drawn(), 0);
  EXPECT_LE(Drawn(), (perScreen + 2) * 3) << "of " << FlagCount();
  EXPECT_TRUE(Help()->Prefabs()[0]->Owner().ActiveInHierarchy());
  EXPECT_FALSE(Help()->Prefabs().back()->Owner().ActiveInHierarchy());

  PressKey(engine::Key::End);
  EXPECT_FLOAT_EQ(Scroll()->VerticalNormalizedPosition(), 0);
  const UIGameInfoPrefab* last = Help()->Prefabs().back().Get();
  ASSERT_TRUE(last->Owner().ActiveInHierarchy());
  const engine::Rect view = View();
  const engine::Rect rect = RectOf(last);
  // The part-filled last row is held whole: the entry ends inside the view.
  EXPECT_GE(rect.y, view.y - 0.5f) << "the last entry is not cut at the bottom";
  EXPECT_LE(rect.YMax(), view.YMax());
  // Scrolling must also switch off rows that were active before, or the drawn count would grow
  // along the way.
  EXPECT_FALSE(Help()->Prefabs()[0]->Owner().ActiveInHierarchy());
  EXPECT_LE(Drawn(), (perScreen + 2) * 3);

  PressKey(engine::Key::Home);
  EXPECT_FLOAT_EQ(Scroll()->VerticalNormalizedPosition(), 1);
  EXPECT_TRUE(Help()->Prefabs()[0]->Owner().ActiveInHierarchy());
}

TEST_F(HelpWindowTest, DragCoastsAfterTheReleaseAndTheWheelAndKeysScroll) {
  Boot();
  Open();
  const engine::Rect view = engine::ReferenceRectOf(Scroll()->Owner());
  // Here y grows downwards, so four fifths of the height starts low in the view and leaves room
  // for the upward drag.
  const engine::Vector2 start{view.Center().x, view.y + view.height * 0.8f};
  engine::EventSystem::InjectPointerDown(start, 0, engine::PointerSpace::Canvas);
  Frames(1);
  // Upwards on the screen (y down in reference units) pulls the list on.
  for (int i = 1; i <= 6; ++i) {
    // Six steps of 60, one per frame, reach 360, the same point at which the pointer is released,
    // so the release itself adds no jump.
    engine::EventSystem::InjectPointerMove({start.x, start.y - 60.0f * static_cast<float>(i)}, 0,
                                           engine::PointerSpace::Canvas);
    Frames(1);
  }
  engine::EventSystem::InjectPointerUp({start.x, start.y - 360}, 0, engine::PointerSpace::Canvas);
  Frames(1);
  const float released = Scroll()->VerticalNormalizedPosition();
  EXPECT_LT(released, 1) << "the drag moved the list";
  Frames(20);
  const float coasted = Scroll()->VerticalNormalizedPosition();
  EXPECT_LT(coasted, released) << "it goes on moving after the release";
  // The list must be at rest before the wheel and key checks, or leftover coasting could pass for
  // their effect.
  Frames(300);
  EXPECT_FLOAT_EQ(Scroll()->Velocity().y, 0) << "and comes to rest";

  auto* indicator = Help()->Owner().GetComponentInChildren<UIScrollIndicator>();
  ASSERT_NE(indicator, nullptr);
  // The span holds the thumb's lower end in x and its upper end in y, with 1 as the top of the
  // track.
  const engine::Vector2 before = indicator->ThumbSpan();
  EXPECT_GT(before.y, before.x) << "the thumb is shown for a list longer than the view";
  EXPECT_LT(before.y, 1) << "and has left the top";

  const float y = Scroll()->VerticalNormalizedPosition();
  engine::Input::AddWheel(-3);  // towards the player: further down the list
  engine::Input::BeginFrame();
  Frames(1);
  engine::Input::BeginFrame();
  Frames(1);
  EXPECT_LT(Scroll()->VerticalNormalizedPosition(), y);
  EXPECT_LT(indicator->ThumbSpan().x, before.x) << "the thumb follows";
  const float afterWheel = Scroll()->VerticalNormalizedPosition();
  PressKey(engine::Key::Up);
  EXPECT_GT(Scroll()->VerticalNormalizedPosition(), afterWheel);
  // Starts from above the wheel position after the Up key, so passing that position again needs a
  // page to be longer than a single Up step.
  PressKey(engine::Key::PageDown);
  EXPECT_LT(Scroll()->VerticalNormalizedPosition(), afterWheel);

  PressKey(engine::Key::Escape);
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow) << "Escape is the back button";
}

}  // namespace
