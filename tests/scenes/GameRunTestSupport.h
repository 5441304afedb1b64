#pragma once
// Fixture for whole runs on the real scenes, as a player plays them: on top of the main scene's fixture, the
// right answer of the question on screen (read from the game loop's "answer := " log line), taps on the
// right or a wrong answer that wait out the moment after the answer, and the text a shown object displays.
#include <gtest/gtest.h>

#include <string>

#include "MainSceneTestSupport.h"
#include "TestSupport.h"
#include "engine/ui/Text.h"
#include "game/GameWindow.h"

class GameRunTest : public MainSceneTest {
 protected:
  // Position of the right answer button of the question on screen, counted from 0.
  static int RightAnswer() { return LoggedRightAnswer(); }
  static std::string Answer(int index) { return "Answer" + std::to_string(index + 1); }
  static GameWindow* Game() { return Get<GameWindow>("Windows/GameWindow"); }
  // Lets the moment after an answer pass (five seconds of frame time at most).
  static void SettleFeedback() {
    for (int i = 0; i < 300 && Game()->GameLogic().InFeedback(); ++i) Frames(1);
    ASSERT_FALSE(Game()->GameLogic().InFeedback()) << "the feedback moment never ended";
  }
  static void TapAnswer(int index) {
    Tap(Answer(index));
    SettleFeedback();
  }
  // The first answer on screen that is neither right nor blocked; -1 when none is left.
  static int WrongAnswer() {
    for (int i = 0; i < 6; ++i) {
      engine::SceneObject* button = app::FindShownObject(Answer(i));
      engine::SceneObject* mask = button ? button->Find("Face/Blocked") : nullptr;
      if (i != RightAnswer() && button && !(mask && mask->ActiveSelf())) return i;
    }
    return -1;
  }
  static void TapWrong() {
    const int wrong = WrongAnswer();
    ASSERT_GE(wrong, 0) << "no wrong answer left";
    TapAnswer(wrong);
  }
  static std::string ShownText(const std::string& path) {
    engine::SceneObject* object = app::FindShownObject(path);
    return object ? object->GetComponentInChildren<engine::Text>()->GetText() : "(not shown)";
  }
};
