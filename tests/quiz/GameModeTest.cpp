// The game modes: the base shows a question on one view and hides the others; the flag mode takes its pool
// from the flags of a region, alternates the picture and the name view and hands each the right texts.
#include "quiz/GameModeFlag.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "ContentTestSupport.h"
#include "QuizTestSupport.h"
#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "quiz/GameLogicLoop.h"

namespace {

using quiz_test::FakeItem;
using quiz_test::MockGameView;
using quiz_test::Pool;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;

// A mode with the base's showing and fixed texts, to watch GameMode on its own.
class TextMode final : public GameMode {
 public:
  using GameMode::GameMode;
  // Counts calls of GetQuestion, so a test can tell that texts were made even when no view
  // received them.
  int QuestionsAsked = 0;

 protected:
  // The text carries the item's id, so an item with id 1 gives "q1" and a mixed-up item shows in
  // the expectation.
  std::string GetQuestion(IGameDataParticleModel* data, int) override {
    ++QuestionsAsked;
    return "q" + std::to_string(data->GetID());
  }
  std::vector<std::string> GetAnswers(const GameDataList& data, int) override {
    std::vector<std::string> texts;
    for (auto* item : data) texts.push_back("a" + std::to_string(item->GetID()));
    return texts;
  }
};

TEST(GameModeTest, SetupHidesEveryViewThenShowsTheChosenOne) {
  MockGameView first, second;
  TextMode mode({&first, &second});
  Pool pool(3);
  {
    // Without the sequence the mock would accept these calls in any order, and showing the second
    // view before hiding it would pass.
    InSequence order;
    EXPECT_CALL(first, Show(false));
    EXPECT_CALL(second, Show(false));
    EXPECT_CALL(second, Show(true));
    // The pool numbers its items from 1, so List()[0] gives "q1" and the two answers give "a2" and
    // "a3".
    EXPECT_CALL(second, Setup("q1", ElementsAre("a2", "a3"), _));
  }
  mode.Setup(
      pool.List()[0], {pool.List()[1], pool.List()[2]}, [](int) {}, 1);
}

TEST(GameModeTest, ViewIndexPastTheEndHidesAllShowsNoneAndCountsFour) {
  MockGameView first, second;
  TextMode mode({&first, &second});
  Pool pool(2);
  EXPECT_CALL(first, Show(false));
  EXPECT_CALL(second, Show(false));
  // Expectations are told apart by argument: Show(false) must come once for each view, while a
  // single Show(true) fails the test.
  EXPECT_CALL(first, Show(true)).Times(0);
  EXPECT_CALL(second, Show(true)).Times(0);
  EXPECT_CALL(first, Setup).Times(0);
  EXPECT_CALL(second, Setup).Times(0);
  EXPECT_CALL(first, BlockButton).Times(0);
  EXPECT_CALL(second, BlockButton).Times(0);
  EXPECT_CALL(first, GetMaxAnswers).Times(0);
  // With two views the valid indices are 0 and 1, so 2 is the first one past the end.
  mode.Setup(
      pool.List()[0], pool.List(), [](int) {}, 2);
  EXPECT_EQ(mode.QuestionsAsked, 1) << "texts are made before the index is tested";
  // The 4 is a fallback and not a view's answer, since the first view must not be asked at all.
  EXPECT_EQ(mode.GetMaxAnswers(2), 4);
  EXPECT_EQ(mode.GetMaxAnswers(-1), 4);
  // The first argument is the button and the second the view; view 5 does not exist, so neither
  // mock may receive BlockButton.
  mode.BlockAnswer(1, 5);
}

TEST(GameModeTest, CountsAndBlocksGoToTheChosenView) {
  MockGameView first, second;
  TextMode mode({&first, &second});
  EXPECT_CALL(first, GetMaxAnswers()).WillOnce(Return(4));
  EXPECT_CALL(second, GetMaxAnswers()).WillOnce(Return(6));
  // BlockAnswer(3, 1) must arrive as button 3 on view 1; swapped arguments would miss this
  // expectation.
  EXPECT_CALL(second, BlockButton(3));
  EXPECT_EQ(mode.GetMaxAnswers(0), 4);
  EXPECT_EQ(mode.GetMaxAnswers(1), 6);
  mode.BlockAnswer(3, 1);
}

TEST(GameModeTest, BaseModeHasNoPool) {
  GameMode mode({});
  EXPECT_EQ(mode.GetQuestionData(), nullptr);
}

TEST(GameModeFlagTest, PictureNamesHaveAtLeastThreeDigits) {
  // Short numbers are padded with zeros to three digits, and 1234 shows that longer ones are not
  // cut.
  const std::pair<int, const char*> cases[] = {
      {5, "005"}, {7, "007"}, {42, "042"}, {250, "250"}, {1234, "1234"}};
  for (const auto& [id, name] : cases) EXPECT_EQ(GameModeFlag::PictureName(id), name);
}

TEST(GameModeFlagTest, PictureViewGetsAPictureAndNamesNameViewANameAndPictures) {
  // The nice mocks let the Show calls pass silently, as this test sets no expectation for them.
  NiceMock<MockGameView> pictureView, nameView;
  ON_CALL(pictureView, GetMaxAnswers()).WillByDefault(Return(4));
  ON_CALL(nameView, GetMaxAnswers()).WillByDefault(Return(6));
  GameModeFlag mode({&pictureView, &nameView});
  FakeItem five(5, ETypeRegion::Asia, "Five");
  FakeItem twelve(12, ETypeRegion::Asia, "Twelve");
  FakeItem big(250, ETypeRegion::Asia, "Two fifty");
  // The answers are deliberately out of id order, so the expected texts also prove that the given
  // order is kept.
  const GameDataList answers = {&twelve, &five, &big};

  // Init followed by one Next selects the picture view; each further Next switches to the other
  // view.
  mode.Init();
  mode.Next();
  EXPECT_EQ(mode.GetMaxAnswers(1), 4) << "the given index is ignored";
  EXPECT_CALL(pictureView, Setup("005", ElementsAre("Twelve", "Five", "Two fifty"), _));
  EXPECT_CALL(pictureView, BlockButton(2));
  // Index 7 would reach no view in the base mode, but here the question still goes to the view
  // chosen by Next.
  mode.Setup(
      &five, answers, [](int) {}, 7);
  mode.BlockAnswer(2, 1);

  mode.Next();
  EXPECT_EQ(mode.GetMaxAnswers(0), 6);
  EXPECT_CALL(nameView, Setup("Five", ElementsAre("012", "005", "250"), _));
  EXPECT_CALL(nameView, BlockButton(0));
  mode.Setup(
      &five, answers, [](int) {}, 0);
  mode.BlockAnswer(0, 0);
}

// The flags set as shipped, in English.
class GameModeFlagDataTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Lang::Create().Load();
    ASSERT_NE(TheGame::AddComponent<GameDataModel>(), nullptr);
    _all = GameDataModel::GetData(ETypeDataModel::Flags);
    // A fatal failure in SetUp keeps the test body from running, so the tests may dereference _all
    // without checking it.
    ASSERT_NE(_all, nullptr);
    ASSERT_FALSE(_all->empty());
    ON_CALL(_pictureView, GetMaxAnswers()).WillByDefault(Return(4));
    ON_CALL(_nameView, GetMaxAnswers()).WillByDefault(Return(6));
  }
  const GameDataList* _all = nullptr;
  NiceMock<MockGameView> _pictureView, _nameView;
  // Declared after the views because it is given their addresses: members are destroyed in reverse
  // order, so the views outlive the mode.
  GameModeFlag _mode{{&_pictureView, &_nameView}};
};

TEST_F(GameModeFlagDataTest, WholeWorldIsTheRegistrysOwnList) {
  _mode.SetRegion(ETypeRegion::All);
  // This compares addresses, so a copy with equal contents would fail.
  EXPECT_EQ(_mode.GetQuestionData(), _all);
}

TEST_F(GameModeFlagDataTest, EveryRegionPoolIsItsItemsInRegistryOrderAndServesBothViews) {
  std::size_t total = 0;
  for (ETypeRegion region : {ETypeRegion::Europe, ETypeRegion::Asia, ETypeRegion::America,
                             ETypeRegion::Africa, ETypeRegion::Oceania}) {
    _mode.SetRegion(region);
    const GameDataList* pool = _mode.GetQuestionData();
    ASSERT_NE(pool, nullptr);
    GameDataList expected;
    for (auto* item : *_all) {
      if (item->ETypeData() == region) expected.push_back(item);
    }
    // Comparing whole lists checks order and repeats as well as membership.
    EXPECT_EQ(*pool, expected) << static_cast<int>(region);
    // The set drops repeated ids, so the minimum below counts distinct flags and not list entries.
    std::set<int> ids;
    for (auto* item : *pool) ids.insert(item->GetID());
    // The name view has six buttons; a region with fewer distinct flags could not be played.
    EXPECT_GE(ids.size(), 6u) << static_cast<int>(region);
    total += pool->size();
  }
  // An item has one region, so the five pool sizes add up to the whole list only if no item lies
  // outside these regions.
  EXPECT_EQ(total, _all->size()) << "every flag belongs to one of the five regions";
}

TEST_F(GameModeFlagDataTest, RunAlternatesViewsAndOffersOnlyTheRegionsFlags) {
  _mode.SetRegion(ETypeRegion::Asia);
  std::set<std::string> asiaNames, asiaPictures;
  for (auto* item : *_all) {
    if (item->ETypeData() != ETypeRegion::Asia) continue;
    asiaNames.insert(item->GetName());
    asiaPictures.insert(GameModeFlag::PictureName(item->GetID()));
  }
  std::vector<int> shown;
  std::function<void(int)> click;
  int right = -1;
  // Builds the action for one view's Setup. The view number and both sets are captured by copy,
  // because the parameters are gone once record returns; shown, click and right are shared by
  // reference with the test body.
  auto record = [&](int view, const std::set<std::string>& questions, const std::set<std::string>& answers) {
    return [&, view, questions, answers](const std::string& q, const std::vector<std::string>& a,
                                         std::function<void(int)> onClick) {
      shown.push_back(view);
      EXPECT_EQ(a.size(), view == 0 ? 4u : 6u);
      EXPECT_TRUE(questions.count(q)) << q;
      for (const auto& text : a) EXPECT_TRUE(answers.count(text)) << text;
      click = std::move(onClick);
      // The loop's last error line names the right button.
      const std::string line = engine::Log::Entries().back().text;
      // The number in the log counts from 1 and buttons from 0: a line ending in ":= 3" gives
      // right = 2. This needs the loop to log the answer before it calls the view's Setup.
      right = std::stoi(line.substr(line.find(":= ") + 3)) - 1;
    };
  };
  EXPECT_CALL(_pictureView, Setup).WillRepeatedly(record(0, asiaPictures, asiaNames));
  EXPECT_CALL(_nameView, Setup).WillRepeatedly(record(1, asiaNames, asiaPictures));
  // Once Show(true) has an expectation, even a nice mock reports a Show call that matches none, so
  // hiding must be allowed explicitly.
  EXPECT_CALL(_pictureView, Show(false)).Times(::testing::AnyNumber());
  EXPECT_CALL(_nameView, Show(false)).Times(::testing::AnyNumber());
  // Three questions alternate picture, name, picture, hence two showings here and one for the name
  // view.
  EXPECT_CALL(_pictureView, Show(true)).Times(2);
  EXPECT_CALL(_nameView, Show(true)).Times(1);

  engine::Random::Seed(17);
  GameLogicLoop loop;
  bool won = false;
  loop.Setup(
      3, 3, &_mode, [&](bool w, int) { won = w; }, nullptr, nullptr);
  // The loop's Setup has already shown the first question. Each right press brings the next
  // question's Setup, which refills click and right for the following press; the third press ends
  // the run.
  for (int i = 0; i < 3; ++i) click(right);
  EXPECT_TRUE(won);
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(_mode.CurrentGameView(), 0);

  // A new run starts on the picture view again.
  ::testing::Mock::VerifyAndClearExpectations(&_pictureView);
  // The first run ended on the picture view, so a mode that merely went on alternating would now
  // show the name view. Clearing removed the picture view's expectations but kept its default of
  // four answers, which the recorded action checks again.
  EXPECT_CALL(_pictureView, Setup).WillOnce(record(0, asiaPictures, asiaNames));
  loop.Setup(3, 3, &_mode, nullptr, nullptr, nullptr);
}

}  // namespace
