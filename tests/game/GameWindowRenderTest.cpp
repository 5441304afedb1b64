// Headless renders of the game window, written to PNG to be looked at (test-output/game/ under the build
// folder): both question kinds with a blocked answer, the timed game's clock, day and night, on a 1920 and a
// 1440 high canvas, and the longest names of the flags. Checked automatically: every flag name of every
// language fits its answer button and the question card, and what must be visible shows where it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameWindowTestSupport.h"
#include "TestOutput.h"
#include "core/DaySwitcher.h"
#include "engine/sys/Random.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Text.h"
#include "quiz/GameModeFlag.h"

namespace {

using engine::SceneObject;

std::filesystem::path OutputDir() {
  return TestOutputDir("game");
}

const Language kLanguages[] = {
    Language::Chinese,   Language::Danish,     Language::English,    Language::Finnish,  Language::French,
    Language::German,    Language::Indonesian, Language::Italian,    Language::Japanese, Language::Korean,
    Language::Norwegian, Language::Polish,     Language::Portuguese, Language::Russian,  Language::Spanish};

class GameWindowRenderTest : public GameWindowTest {
 protected:
  // The same questions on every run, so that the pictures can be compared from one change to the next.
  void SetUp() override {
    GameWindowTest::SetUp();
    engine::Random::Seed(11);
  }
  // A surface 540 wide: the canvas is 1080 x (2 x height) units.
  void Shoot(engine::OffscreenTarget& target, const std::string& name) {
    engine::Screen::SetSize(static_cast<float>(target.Width()), static_cast<float>(target.Height()));
    Frames(2);
    target.Draw();
    ASSERT_TRUE(target.SavePng((OutputDir() / (name + ".png")).string()));
  }
  void SetDay(bool day) {
    DaySwitcher::Instance()->IsDay = day;
    Frames(1);
  }
  // The pixel at reference-canvas point (x, y) (origin top-left) of a surface 540 wide.
  static engine::Pixel At(engine::OffscreenTarget& target, float x, float y) {
    return target.At(static_cast<int>(x / 2), static_cast<int>(y / 2));
  }
  static engine::Vector2 CentreOf(const SceneObject& o) {
    const engine::Rect r = engine::ReferenceRectOf(o);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // The canvas rectangle that a centred text took in its last layout.
  static engine::Rect Drawn(const engine::Text& text) {
    const engine::Rect box = text.Transform().WorldRect();
    const engine::Vector2 used = text.RenderedSize();
    return {box.x + (box.width - used.x) / 2, box.y + (box.height - used.y) / 2, used.x, used.y};
  }
  // A name on an answer button stays on the button's face, clear of the cross mark of a blocked answer (and
  // of the same room on the left), within the height of its label (and the half pixel the layout allows).
  static testing::AssertionResult FitsButton(const UIGameButtonText& button) {
    const engine::Rect drawn = Drawn(*button._text.Get());
    const engine::Rect label = button._text->Transform().WorldRect();
    const engine::Rect cross = button._maskBlock->Find("Cross")->Transform().WorldRect();
    const float centre = label.x + label.width / 2;
    const float room = 2 * (cross.x - 4 - centre);
    if (drawn.width <= room && drawn.height <= label.height + 1) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << button._text->GetText() << "\" takes " << drawn.width
                                       << " x " << drawn.height << " of " << room << " x " << label.height;
  }
  // The name of the name view stays inside its card, away from the rounded corners.
  static testing::AssertionResult FitsCard(const engine::Text& text) {
    const engine::Rect drawn = Drawn(text);
    const engine::Rect card = text.Owner().Parent()->Transform().WorldRect();
    if (drawn.x >= card.x + 24 && drawn.XMax() <= card.XMax() - 24 && drawn.y >= card.y + 12 &&
        drawn.YMax() <= card.YMax() - 12)
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text.GetText() << "\" takes " << drawn.width << " x "
                                       << drawn.height << " of a card " << card.width << " x " << card.height;
  }
};

TEST_F(GameWindowRenderTest, BothQuestionKindsWithABlockedAnswerByDayAndNightOnTallAndShortCanvases) {
  for (const int height : {960, 720}) {
    engine::OffscreenTarget target(540, height);
    ASSERT_TRUE(target.Ok());
    const std::string size = std::to_string(2 * height);
    SetDay(true);
    Open({"0", "0"});
    const int right = RightAnswer();
    const int wrong = right == 0 ? 1 : 0;
    Tap(AnswerButton(wrong));
    for (const bool day : {true, false}) {
      SetDay(day);
      const std::string theme = day ? "day" : "night";
      Shoot(target, "picture_" + theme + "_" + size);
      SCOPED_TRACE("picture " + theme + " " + size);
      // The blocked answer shows its red wash; the flag is drawn inside the top part.
      const engine::Vector2 blocked = CentreOf(*AnswerButton(wrong).Find("Face/Blocked/Cross"));
      const engine::Pixel cross = At(target, blocked.x, blocked.y);
      EXPECT_GT(cross.r, 200) << "the cross mark's centre is white";
      const engine::Rect flag = engine::ReferenceRectOf(PictureView()->_image->Owner());
      EXPECT_GT(flag.width, 300);
      EXPECT_GE(flag.y, 200);
      EXPECT_LT(flag.y + flag.height, engine::ReferenceRectOf(AnswerButton(0)).y);
    }
    SetDay(true);
    TapRight();
    ASSERT_TRUE(NameViewShown());
    const int right2 = RightAnswer();
    Tap(AnswerButton(right2 == 5 ? 4 : 5));
    for (const bool day : {true, false}) {
      SetDay(day);
      Shoot(target, std::string("name_") + (day ? "day" : "night") + "_" + size);
    }
    SetDay(true);
    Open({"2", "3"});
    Frames(30, 0.5f);
    Shoot(target, "timed_day_" + size);
    SetDay(false);
    Shoot(target, "timed_night_" + size);
    // The whole window sits between the top of the canvas and the banner's room.
    const float bottom = static_cast<float>(2 * height) - 1080.0f * 50 / 320;
    for (int i = 0; i < 4; ++i) {
      const engine::Rect r = engine::ReferenceRectOf(AnswerButton(i));
      EXPECT_LE(r.y + r.height, bottom) << size << " answer " << i;
    }
  }
}

TEST_F(GameWindowRenderTest, LongestDanishNamesFitTheirButtonsAndTheQuestionCard) {
  Lang::Instance()->SetCurLang(Language::Danish);
  std::vector<const IGameDataParticleModel*> items(GameDataModel::GetData(ETypeDataModel::Flags)->begin(),
                                                   GameDataModel::GetData(ETypeDataModel::Flags)->end());
  std::sort(items.begin(), items.end(),
            [](const auto* a, const auto* b) { return a->GetName().size() > b->GetName().size(); });
  ASSERT_GE(items.size(), 6u);
  std::vector<std::string> names, pictures;
  for (int i = 0; i < 6; ++i) {
    names.push_back(items[i]->GetName());
    pictures.push_back(GameModeFlag::PictureName(items[i]->GetID()));
  }
  // The longest, "Det Britiske Territorium i Det Indiske Ocean", 44 characters.
  ASSERT_GE(names[0].size(), 40u) << names[0];
  for (const int height : {960, 720}) {
    engine::OffscreenTarget target(540, height);
    Open({"0", "5"});
    PictureView()->Setup(pictures[0], {names[0], names[1], names[2], names[3]}, [](int) {});
    PictureView()->BlockButton(0);
    Shoot(target, "danish_picture_" + std::to_string(2 * height));
    for (const auto& button : PictureView()->_gameButton) EXPECT_TRUE(FitsButton(*button.Get()));
    PictureView()->Show(false);
    NameView()->Show(true);
    NameView()->Setup(names[0], pictures, [](int) {});
    Shoot(target, "danish_name_" + std::to_string(2 * height));
    EXPECT_TRUE(FitsCard(*NameView()->_questionText.Get()));
  }
}

TEST_F(GameWindowRenderTest, LongestFlagNamesOfEveryLanguageFitOnTheShortCanvas) {
  engine::OffscreenTarget target(540, 720);
  engine::Screen::SetSize(540, 720);
  Open({"0", "5"});
  const GameDataList& items = *GameDataModel::GetData(ETypeDataModel::Flags);
  for (const Language language : kLanguages) {
    Lang::Instance()->SetCurLang(language);
    std::vector<std::string> names;
    for (const IGameDataParticleModel* item : items) names.push_back(item->GetName());
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    names.resize(12);
    // Four at a time on the picture view's buttons, and the longest on the name view's card.
    for (std::size_t first = 0; first < names.size(); first += 4) {
      PictureView()->Show(true);
      NameView()->Show(false);
      PictureView()->Setup("004", {names.begin() + first, names.begin() + first + 4}, [](int) {});
      Frames(1);
      target.Draw();
      for (const auto& button : PictureView()->_gameButton)
        EXPECT_TRUE(FitsButton(*button.Get())) << LanguageCode(language);
    }
    PictureView()->Show(false);
    NameView()->Show(true);
    NameView()->Setup(names[0], {"004", "008", "012", "016", "020", "024"}, [](int) {});
    Frames(1);
    target.Draw();
    EXPECT_TRUE(FitsCard(*NameView()->_questionText.Get())) << LanguageCode(language);
  }
}

// A long name shrinks only as far as it needs, and the other names of the question follow it, so that the
// four answers read as one set; the next question starts again from the full size.
TEST_F(GameWindowRenderTest, TheNamesOfOneQuestionShareTheSizeOfTheLongest) {
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Open({"0", "0"});
  auto sizes = [this] {
    std::vector<float> out;
    for (const auto& button : PictureView()->_gameButton) out.push_back(button->_text->RenderedFontSize());
    return out;
  };
  auto settle = [&] {
    for (int i = 0; i < 3; ++i) {
      Frames(1);
      target.Draw();
    }
  };
  PictureView()->Setup(
      "004", {"Chad", "Saint Vincent and the Grenadines of the Caribbean Sea", "Peru", "Oman"}, [](int) {});
  settle();
  const std::vector<float> shared = sizes();
  Shoot(target, "shared_name_size_960");
  EXPECT_LT(shared[1], 54.0f) << "the long name shrank";
  for (float size : shared) EXPECT_FLOAT_EQ(size, shared[1]);
  PictureView()->Setup("004", {"Chad", "Peru", "Oman", "Iran"}, [](int) {});
  settle();
  for (float size : sizes()) EXPECT_FLOAT_EQ(size, 54.0f) << "short names take the full size again";
}

}  // namespace
