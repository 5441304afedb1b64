// Windows whose first frame would decode many pictures have them prepared during the window before: on the
// real main scene, run by the platform headless, the pictures a window's opening uploads are counted, after
// the window before has had its still frames (the pictures are ready) and, where it tells, right after it
// showed (they are not yet).
#include <gtest/gtest.h>

#include <string>

#include "GameRunTestSupport.h"
#include "PlatformSceneTestSupport.h"
#include "engine/gfx/Sprite.h"
#include "engine/platform/Platform.h"

namespace {

using engine::Platform;

class PreparedWindowsTest : public OnPlatform<GameRunTest> {
 protected:
  static int Uploads() { return Platform::LastFrameStats().textureUploads; }
  // The pictures uploaded from a tap on `name` until `shown` has been on screen for a few frames.
  static int UploadsOpening(const std::string& name, const std::string& shown) {
    const int before = Uploads();
    TapRun(name);
    for (int i = 0; i < 120 && !Shown(shown); ++i) Run(1);
    EXPECT_TRUE(Shown(shown)) << shown;
    Run(4);
    return Uploads() - before;
  }
  // The pictures uploaded while the screen stays as it is for `n` frames: nothing new is drawn, so they
  // are the ones asked to be prepared.
  static int UploadsWhileStill(int n) {
    const int before = Uploads();
    Run(n);
    return Uploads() - before;
  }
};

// The windows opened from the main window, the settings among them, have their own tests
// (OpenedFromMainTest).

// The learning list's first frame would cut the flags of its top rows from five of the atlas files: the mode
// selection it opens from has them decoded while the player chooses, and the opening decodes no file.
TEST_F(PreparedWindowsTest, TheLearningListsFirstFlagsAreReadyAfterTheModeSelectionsStillFrames) {
  Boot();
  Run(60);
  TapRun("Europe");
  Run(240);
  const std::uint64_t decodes = engine::TexturePage::DecodeCount();
  UploadsOpening("LearnButton", "Entry1");
  EXPECT_EQ(engine::TexturePage::DecodeCount() - decodes, 0U)
      << "files decoded by the opening: the atlas files of the top rows' flags, had they not been prepared";
}

// The miss that leaves the last heart has the loss window's background, illustration, pieces and the flag
// missed decoded while the question waits (a still question draws no new picture: what is uploaded then is
// what was asked for).
TEST_F(PreparedWindowsTest, TheLossWindowIsPreparedAtTheLastHeart) {
  Boot();
  Run(60);
  TapRun("Europe");
  Run(60);
  TapRun("Game100");
  Run(120);
  // Each miss, its feedback and two seconds of the question: the first draws the blocked answer's mark,
  // the second (the last heart) has the loss window's pictures decoded too.
  int before = Uploads();
  AnswerRun(false);
  Run(120);
  const int firstMiss = Uploads() - before;
  before = Uploads();
  AnswerRun(false);
  Run(120);
  const int lastHeart = Uploads() - before;
  EXPECT_GE(lastHeart, firstMiss + 4) << "the background's two layers, the illustration and the missed flag";
  ASSERT_GE(WrongAnswer(), 0);
  TapRun(Answer(WrongAnswer()));
  for (int i = 0; i < 120 && !Shown("ContinueButton"); ++i) Run(1);
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow);
}

// At the last question of a run the win window's background, illustration and pieces are decoded.
TEST_F(PreparedWindowsTest, TheWinWindowIsPreparedAtTheLastQuestion) {
  Boot();
  Run(60);
  TapRun("Europe");
  Run(60);
  TapRun("Game50");
  Run(60);
  const int questions = Game()->GameLogic().Progress().MaxQuestion;
  ASSERT_GT(questions, 1);
  for (int question = 1; question < questions; ++question) AnswerRun(true);
  ASSERT_EQ(Game()->GameLogic().Progress().CurQuestion, questions);
  EXPECT_GE(UploadsWhileStill(120), 3) << "the background's two layers and the illustration";
  AnswerRun(true);
  for (int i = 0; i < 120 && !Shown("LikeButton"); ++i) Run(1);
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::WinGameWindow);
}

// At the last question of a practice run the summary's region background, pieces and the flags of its lists
// are decoded.
TEST_F(PreparedWindowsTest, ThePracticeSummaryIsPreparedAtTheLastQuestion) {
  Boot();
  Run(60);
  TapRun("Europe");
  Run(60);
  TapRun("Practice");
  Run(60);
  const int questions = Game()->GameLogic().Progress().MaxQuestion;
  ASSERT_GT(questions, 1);
  // Every third flag is missed once first (a practice question waits for its right answer): the summary
  // then has both lists.
  for (int question = 1; question < questions; ++question) {
    if (question % 3 == 0) AnswerRun(false);
    AnswerRun(true);
  }
  ASSERT_EQ(Game()->GameLogic().Progress().CurQuestion, questions);
  const int prepared = UploadsWhileStill(120);
  EXPECT_GE(prepared, 3) << "at least the flags of the two lists";
  AnswerRun(true);
  Run(10);
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::PracticeSummaryWindow);
}

}  // namespace
