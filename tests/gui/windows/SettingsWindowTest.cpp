// The settings window on the real main scene: the thirteen language flags where the layout puts them, the
// chosen one marked, a tap switching every text at the next frame and asking for a save; the volume slider
// under the pointer; the reset with its five-second undo; and settings opened from a run leading back into
// the very question that was on screen.
#include "gui/windows/SettingsWindow.h"

#include <gtest/gtest.h>

#include "game/GameWindow.h"

#include <string>

#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/PlayerDataModel.h"
#include "scenes/MainSceneTestSupport.h"

namespace {

// Drives the settings window through taps on the booted main scene, then reads back what is on
// screen, which flags are marked, the player's record and whether a save is pending. A test boots
// the scene, puts the language, volume or progress in place, and then opens the window, since the
// window shows what it finds when it opens. The record and the language are shared with the game
// itself, so a change made on one side is seen on the other. Where a test flushes a save, it does
// so to make the next pending check speak for the step that follows.
class SettingsWindowTest : public MainSceneTest {
 protected:
  static SettingsWindow* Settings() { return Get<SettingsWindow>("Windows/SettingsWindow"); }
  // A hidden object and a shown one without any text below it both give "(not shown)", so a failed
  // comparison prints a readable string instead of crashing on null.
  static std::string ShownText(const std::string& path) {
    engine::SceneObject* object = app::FindShownObject(path);
    engine::Text* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->GetText() : "(not shown)";
  }
  // Names come in button order, and flags whose handle is empty are skipped. Comparing the result
  // with a one-name list therefore checks two things: the right flag is marked, and no other is.
  static std::vector<std::string> ChosenFlags() {
    std::vector<std::string> chosen;
    for (const auto& handle : Settings()->FlagButtons()) {
      if (UILangFlagButton* flag = handle.Get(); flag && flag->IsChosen())
        chosen.push_back(flag->Owner().Name());
    }
    return chosen;
  }
  static bool SavePending() { return TheGame::GetComponent<GameData>()->IsSavePending(); }
  // The assertion fails the test but returns only from this helper, so the caller's next lines
  // still run.
  static void Flush() { ASSERT_TRUE(TheGame::GetComponent<GameData>()->FlushPendingSave()); }
  // Press and release at a canvas point (reference canvas, origin top-left).
  static void TapAt(engine::Vector2 point) {
    // Press and release are injected in separate frames, so the press is handled before the
    // release arrives.
    engine::EventSystem::InjectPointerDown(point, 0, engine::PointerSpace::Canvas);
    Frames(1);
    engine::EventSystem::InjectPointerUp(point, 0, engine::PointerSpace::Canvas);
    Frames(1);
  }
};

TEST_F(SettingsWindowTest, ThirteenFlagsSitInTheirGridAndOnlyTheCurrentLanguageIsChosen) {
  Boot();
  // Set before the window opens, so the mark has to come from the current language and not from a
  // tap.
  Lang::Instance()->SetCurLang(Language::German);
  Tap("SettingsButton");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SettingsWindow);
  struct Expected {
    const char* name;
    float x, y;
  };
  // Columns are 203 apart and rows 180 apart. The last row holds only three flags, centred at
  // -203, 0 and 203. The order matters too: entry i is compared with button i.
  const Expected table[] = {
      {"Flag_en", -406, 0},   {"Flag_ru", -203, 0},    {"Flag_pl", 0, 0},       {"Flag_de", 203, 0},
      {"Flag_fr", 406, 0},    {"Flag_pt", -406, -180}, {"Flag_es", -203, -180}, {"Flag_ko", 0, -180},
      {"Flag_ja", 203, -180}, {"Flag_zh", 406, -180},  {"Flag_it", -203, -360}, {"Flag_nn", 0, -360},
      {"Flag_da", 203, -360},
  };
  const auto& flags = Settings()->FlagButtons();
  // Must stop the test on a mismatch: the loop indexes the table by button number, and a longer
  // button list would read past its end.
  ASSERT_EQ(flags.size(), std::size(table));
  for (std::size_t i = 0; i < flags.size(); ++i) {
    UILangFlagButton* flag = flags[i].Get();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->Owner().Name(), table[i].name);
    EXPECT_EQ(flag->GetPosition(), (engine::Vector3{table[i].x, table[i].y, 0})) << table[i].name;
    EXPECT_TRUE(Shown(table[i].name)) << table[i].name;
    EXPECT_NE(flag->_flagImage->Sprite, nullptr) << table[i].name << " has its flag picture";
    // Index 3 is Flag_de, the language set above. It keeps its full colours while the others are
    // tinted half grey, still opaque.
    const engine::Color expected = i == 3 ? engine::Color::White() : engine::Color(0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(flag->_flagImage->Color, expected) << table[i].name;
  }
  EXPECT_EQ(ChosenFlags(), std::vector<std::string>{"Flag_de"});
  EXPECT_FALSE(SavePending()) << "opening the window changes nothing";
}

TEST_F(SettingsWindowTest, TappingAFlagSwitchesEveryTextByTheNextFrameAndAsksForASave) {
  Boot();
  Tap("SettingsButton");
  EXPECT_EQ(ShownText("Canvas/Windows/SettingsWindow/Title"), "Settings");
  EXPECT_EQ(ChosenFlags(), std::vector<std::string>{"Flag_en"});
  Tap("Flag_pl");
  EXPECT_EQ(Lang::Instance()->CurLang(), Language::Polish);
  EXPECT_EQ(ChosenFlags(), std::vector<std::string>{"Flag_pl"});
  // The window was not reopened after the tap, so these texts must have changed in place.
  EXPECT_EQ(ShownText("Canvas/Windows/SettingsWindow/Title"), "Ustawienia");
  EXPECT_EQ(ShownText("Canvas/Windows/SettingsWindow/Panel/LanguageName"), "Polski");
  EXPECT_EQ(ShownText("Canvas/Windows/SettingsWindow/Panel/ResetButton"), "Zresetuj postępy");
  ASSERT_TRUE(SavePending());
  Flush();
  EXPECT_EQ(GameData::GetPlayerData()->langId, 27);

  // The flag already chosen stays chosen and still asks for a save.
  Tap("Flag_pl");
  // The earlier flush is what gives the pending check below its meaning: the request has to come
  // from this second tap.
  EXPECT_EQ(ChosenFlags(), std::vector<std::string>{"Flag_pl"});
  EXPECT_TRUE(SavePending());

  // Windows opened later are in the new language too.
  Tap("BackButton");
  EXPECT_EQ(ShownText("Canvas/Windows/MainWindow/Regions/Europe"), "Europa");
}

TEST_F(SettingsWindowTest, ALanguageWithoutAFlagMarksNoneUntilOneIsTapped) {
  Boot();
  // No flag stands for Swedish, so it can only be set from code here. The window must then mark
  // nothing rather than fall back to some other flag.
  Lang::Instance()->SetCurLang(Language::Swedish);
  Tap("SettingsButton");
  EXPECT_TRUE(ChosenFlags().empty());
  Tap("Flag_ja");
  EXPECT_EQ(ChosenFlags(), std::vector<std::string>{"Flag_ja"});
  EXPECT_EQ(ShownText("Canvas/Windows/SettingsWindow/Title"), "設定");
}

TEST_F(SettingsWindowTest, TheSliderTakesTheVolumeFromWhereThePointerIsAndSavesIt) {
  Boot();
  // Written straight into the record, before the window opens, so the slider has a value to pick
  // up and no save is requested by the test itself.
  GameData::GetPlayerData()->soundVolume = 0.8f;
  Tap("SettingsButton");
  auto* slider = app::FindShownObject("VolumeSlider")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 0.8f) << "the saved volume";
  EXPECT_FALSE(SavePending()) << "showing the saved volume asks for no save";
  // Measured in the same reference canvas units that the injected points use, so a fraction of the
  // width is also the expected volume.
  const engine::Rect track = engine::ReferenceRectOf(slider->Owner());
  // The knob travels over the slide area, which is the whole width here.
  TapAt({track.x + track.width * 0.25f, track.y + track.height / 2});
  // A quarter of the way along gives 0.25. The tolerance is one hundredth of the range: on a track
  // 400 wide, the tap lands 100 in and may be off by 4.
  EXPECT_NEAR(slider->Value(), 0.25f, 0.01f);
  EXPECT_NEAR(GameData::GetPlayerData()->soundVolume, 0.25f, 0.01f);
  EXPECT_TRUE(SavePending());

  // A drag moves it on; the last value is stored.
  engine::EventSystem::InjectPointerDown({track.x + track.width * 0.5f, track.Center().y}, 0,
                                         engine::PointerSpace::Canvas);
  Frames(1);
  // One move per frame, so each position is delivered as a separate step of the drag.
  for (float f : {0.6f, 0.7f, 0.9f}) {
    engine::EventSystem::InjectPointerMove({track.x + track.width * f, track.Center().y}, 0,
                                           engine::PointerSpace::Canvas);
    Frames(1);
  }
  engine::EventSystem::InjectPointerUp({track.x + track.width * 0.9f, track.Center().y}, 0,
                                       engine::PointerSpace::Canvas);
  Frames(1);
  // The press was at 0.5 and the tap before it at 0.25, so 0.9 can only come from following the
  // drag to its end.
  EXPECT_NEAR(GameData::GetPlayerData()->soundVolume, 0.9f, 0.01f);
}

TEST_F(SettingsWindowTest, TheResetClearsTheStarsAtOnceAndTheUndoPutsThemBackForFiveSeconds) {
  Boot();
  // Both kinds of record get something to lose: a won game with a score, and an answer for the
  // flags' memory.
  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::Game100Question, true, 4321);
  GameData::BeginRun();
  GameData::RecordAnswer(392, false);
  // A copy on purpose: a reference would follow the reset and the undo, and the later comparison
  // would match the memory with itself.
  const FlagMemory memory = GameData::GetPlayerData()->memory;
  Flush();
  Tap("SettingsButton");
  EXPECT_FALSE(Shown("UndoButton"));
  Tap("ResetButton");
  // Looks the record up again at each call, so it shows the state after the latest reset or undo
  // and not an earlier one.
  const auto asia = [] {
    return *GameData::GetPlayerData()
                ->progress.GetGameProgress(ETypeRegion::Asia)
                .GetProgress(ETypeGame::Game100Question);
  };
  EXPECT_FALSE(asia().IsWin);
  EXPECT_EQ(asia().Score, 0);
  EXPECT_TRUE(GameData::GetPlayerData()->memory.flags.empty()) << "the flags' memory starts afresh too";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "new Game"), 1);
  EXPECT_TRUE(SavePending());
  ASSERT_TRUE(Shown("UndoButton"));
  EXPECT_EQ(ShownText("UndoButton"), "Progress cleared. Undo");

  Frames(180);  // three seconds: still offered
  Tap("UndoButton");
  EXPECT_TRUE(asia().IsWin);
  EXPECT_EQ(asia().Score, 4321);
  EXPECT_EQ(GameData::GetPlayerData()->memory, memory);
  EXPECT_FALSE(Shown("UndoButton"));
  EXPECT_TRUE(SavePending()) << "the records put back are saved";

  // Without the undo the offer goes after five seconds, and the reset stays.
  Tap("ResetButton");
  // Five seconds at sixty frames a second are 300 frames; the two extra ones carry the count
  // clearly past the limit.
  Frames(5 * 60 + 2);
  EXPECT_FALSE(Shown("UndoButton"));
  // The button could be hidden while the offer was still open, so the window's own state is
  // checked as well.
  EXPECT_FALSE(Settings()->IsUndoOffered());
  EXPECT_FALSE(asia().IsWin);

  // Leaving the window ends the offer as well.
  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::Game100Question, true, 99);
  // The game was just won again with 99 points, because after the last reset a wrongly applied
  // undo would have had nothing to bring back.
  Tap("ResetButton");
  Tap("BackButton");
  // The window is opened again so that a missing undo button means the offer has ended, not merely
  // that its window is hidden.
  Tap("SettingsButton");
  EXPECT_FALSE(Shown("UndoButton"));
  EXPECT_FALSE(asia().IsWin);
}

TEST_F(SettingsWindowTest, SettingsOpenedFromARunLeadBackIntoTheSameQuestion) {
  Boot();
  Tap("Europe");
  Tap("Game50");
  // Finds the right answer in the log, since the screen does not give it away. Later lines
  // overwrite earlier ones, so the latest question counts. The logged number starts at one:
  // "answer := 3" gives 2. Without such a line the result is -1.
  const auto right = [] {
    int r = -1;
    for (const auto& e : engine::Log::Entries()) {
      if (e.text.rfind("answer := ", 0) == 0) r = std::stoi(e.text.substr(10)) - 1;
    }
    return r;
  };
  // A right answer stays lit for a moment before the next question.
  const auto settle = [this] {
    GameWindow* game = Get<GameWindow>("Windows/GameWindow");
    // Capped at 300 frames, so feedback that never ends fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 300 && game->GameLogic().InFeedback(); ++i) Frames(1);
    ASSERT_FALSE(game->GameLogic().InFeedback());
  };
  Tap("Answer" + std::to_string(right() + 1));
  settle();
  ASSERT_EQ(ShownText("GameAnswers"), "2/50");
  // Read only after the feedback has ended, when the second question is the latest one in the log.
  const int rightBefore = right();
  // Picks an index that differs from the right one: 0 becomes 1, and anything else becomes 0. With
  // the right answer at 2, the tap goes to Answer1.
  const int wrong = rightBefore == 0 ? 1 : 0;
  Tap("Answer" + std::to_string(wrong + 1));
  ASSERT_EQ(ShownText("GameHearts"), "2");
  // The names on screen (the name asked for, or the names on the answers), and the flags they stand for.
  std::vector<std::pair<engine::Text*, IGameDataParticleModel*>> names;
  for (const char* view : {"GameFirstView", "GameSecondView"}) {
    engine::SceneObject* shown = app::FindShownObject(view);
    // A view that is not on screen is passed over, so the test works whichever kind of question
    // was drawn.
    if (!shown) continue;
    for (engine::Text* label : shown->GetComponentsInChildren<engine::Text>()) {
      // Matching goes by the name in the current language, so it must happen before the switch to
      // Polish. Labels that name no flag drop out here.
      for (IGameDataParticleModel* item : *GameDataModel::GetData(ETypeDataModel::Flags)) {
        if (item->GetName() == label->GetText()) names.emplace_back(label, item);
      }
    }
  }
  // With no pairs the loop after the switch would check nothing and still pass.
  ASSERT_FALSE(names.empty());
  Tap("SettingButton");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SettingsWindow);
  Tap("Flag_pl");
  Tap("BackButton");
  // The item's name is asked for again after the switch, so each label has to show the same flag
  // as before, now translated.
  for (const auto& [label, item] : names) EXPECT_EQ(label->GetText(), item->GetName()) << "in Polish now";
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow) << "back into the run, not home";
  EXPECT_EQ(ShownText("GameAnswers"), "2/50");
  EXPECT_EQ(ShownText("GameHearts"), "2");
  EXPECT_EQ(right(), rightBefore) << "no new question was drawn";
  engine::SceneObject* blocked = app::FindShownObject("Answer" + std::to_string(wrong + 1));
  ASSERT_NE(blocked, nullptr);
  EXPECT_TRUE(blocked->Find("Face/Blocked")->ActiveSelf()) << "the wrong answer stays blocked";
  // Uses the index remembered from before the settings were opened; the count moves on only if
  // that question is still live.
  Tap("Answer" + std::to_string(rightBefore + 1));
  settle();
  EXPECT_EQ(ShownText("GameAnswers"), "3/50");
}

}  // namespace
