/*
 * Checks how the waiting and loading scenes hand over to the next scene, one frame at a time. The
 * wait scene opens "Loading", which logs a line, waits, logs another and opens the scene named in
 * Startup::LoadLevelAfterAuth. That static is the link between the scenes, and it is read when the
 * wait ends. The tests step frames by hand and look at the active scene and the log after each.
 */
#include "boot/LoadingScene.h"

#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "boot/WaitScene.h"

namespace {

class SceneFlowTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    engine::SceneManager::Register(
        "Loading", [](engine::Scene& scene) { scene.CreateRoot("Loading")->AddComponent<LoadingScene>(); });
    engine::SceneManager::Register(
        "Waiting", [](engine::Scene& scene) { scene.CreateRoot("Wait")->AddComponent<WaitScene>(); });
    // Empty destinations: arriving there shows in the active scene's name and adds nothing to the
    // log.
    for (const char* name : {"Main", "Other"}) engine::SceneManager::Register(name, [](engine::Scene&) {});
  }
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const auto& e : engine::Log::Entries()) lines.push_back(engine::Log::Format(e));
    return lines;
  }
};

TEST_F(SceneFlowTest, LoadingLogsAroundItsWaitAndOpensTheSceneNamedWhenTheWaitEnds) {
  // No ads service is attached: the scene still logs both lines and moves on.
  engine::SceneManager::LoadNow("Loading");
  Frames(1);
  // One frame logs the first line only; the second belongs to the end of the wait.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[warning] Start Loading"}));
  Startup::LoadLevelAfterAuth = "Other";  // written during the wait: this is the one used
  Frames(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[warning] Start Loading", "[warning] End Loading"}));
  EXPECT_EQ(engine::SceneManager::ActiveName(), "Other");
}

TEST_F(SceneFlowTest, LoadingNeverFinishesInItsFirstFrame) {
  engine::SceneManager::LoadNow("Loading");
  Frames(1, 10.0f);  // even a long frame only starts the wait
  EXPECT_EQ(engine::SceneManager::ActiveName(), "Loading");
  EXPECT_FALSE(engine::Log::Contains("End Loading"));
  Frames(1);
  // No test code here sets the next scene, so "Main" is the name that LoadLevelAfterAuth holds at
  // the start.
  EXPECT_EQ(engine::SceneManager::ActiveName(), "Main");
}

TEST_F(SceneFlowTest, WaitSceneOpensLoadingATenthOfASecondAfterItsFirstFrame) {
  engine::SceneManager::LoadNow("Waiting");
  Frames(1, 0.05f);  // first frame: the wait begins
  // Only this frame's 0.05 s counts so far. Had the first frame counted too, the tenth of a second
  // would be over and the scene already changed.
  Frames(1, 0.05f);
  EXPECT_EQ(engine::SceneManager::ActiveName(), "Waiting");
  // 0.05 + 0.05 reaches 0.1 s, so the next scene opens within this frame.
  Frames(1, 0.05f);
  EXPECT_EQ(engine::SceneManager::ActiveName(), "Loading");
  EXPECT_FALSE(engine::Log::Contains("Start Loading")) << "the loading scene has not had a frame yet";
  EXPECT_EQ(engine::Log::Entries().size(), 0u) << "the wait itself logs nothing";
}

}  // namespace
