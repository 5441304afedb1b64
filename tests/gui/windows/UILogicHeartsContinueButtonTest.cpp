// The hearts of the continue button: all lit when shown, then a two-second cycle that lights one more every
// half second, restarted whenever the button is shown again.
#include "gui/windows/UILogicHeartsContinueButton.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/scene/SceneObject.h"

namespace {

class UILogicHeartsContinueButtonTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    button = engine::SceneObject::Create("Continue");
    button->SetActive(false);
    logic = button->AddComponent<UILogicHeartsContinueButton>();
    for (int i = 0; i < 3; ++i) {
      hearts.push_back(engine::SceneObject::Create("Heart" + std::to_string(i), button));
      logic->_hearts.emplace_back(hearts.back());
    }
  }
  int Lit() const {
    int lit = 0;
    for (std::size_t i = 0; i < hearts.size(); ++i) {
      if (hearts[i]->ActiveSelf()) {
        EXPECT_EQ(static_cast<int>(i), lit) << "hearts light in order";
        ++lit;
      }
    }
    return lit;
  }

  engine::SceneObject* button = nullptr;
  UILogicHeartsContinueButton* logic = nullptr;
  std::vector<engine::SceneObject*> hearts;
};

TEST_F(UILogicHeartsContinueButtonTest, TheCycleStartsFullEmptiesAndRefillsEveryHalfSecond) {
  button->SetActive(true);
  EXPECT_FLOAT_EQ(logic->Time(), 1.5f);
  struct Step {
    float dt;
    float time;
    int lit;
  };
  // Time after each frame, and the hearts lit.
  const Step steps[] = {
      {0.1f, 1.6f, 3}, {0.4f, 2.0f, 3},  // exactly 2.0 stays in the cycle
      {0.1f, 0, 0},                      // beyond 2.0 starts over at 0, the excess dropped
      {0.6f, 0.6f, 1}, {0.4f, 1.0f, 2}, {0.6f, 1.6f, 3}, {0.5f, 0, 0},
  };
  for (const Step& s : steps) {
    Frames(1, s.dt);
    EXPECT_NEAR(logic->Time(), s.time, 1e-5f);
    EXPECT_EQ(Lit(), s.lit) << "at " << s.time;
  }
}

TEST_F(UILogicHeartsContinueButtonTest, ShowingTheButtonAgainRestartsAtOneAndAHalfSeconds) {
  button->SetActive(true);
  Frames(1, 0.6f);
  ASSERT_EQ(Lit(), 0);
  button->SetActive(false);
  button->SetActive(true);
  EXPECT_FLOAT_EQ(logic->Time(), 1.5f);
  Frames(1, 0.01f);
  EXPECT_EQ(Lit(), 3);
}

TEST_F(UILogicHeartsContinueButtonTest, AFourthHeartShowsOnlyAtExactlyTwoSeconds) {
  hearts.push_back(engine::SceneObject::Create("Heart3", button));
  logic->_hearts.emplace_back(hearts.back());
  button->SetActive(true);
  Frames(1, 0.25f);
  EXPECT_EQ(Lit(), 3);
  Frames(1, 0.25f);
  EXPECT_EQ(Lit(), 4);
  Frames(1, 0.25f);
  EXPECT_EQ(Lit(), 0);
}

}  // namespace
