/*
 * Boots the app from its `_Start` scene, on the packaged data or on a broken flags table, and
 * judges the boot by the active scene, the log, the flag sprites and the audio counter. The
 * fixture only registers the scenes, so each test loads `_Start` itself and runs some frames
 * before it looks at the result.
 */
#include "scenes/Scenes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ContentTestSupport.h"
#include "content/GameDataModel.h"
#include "core/GameStaticData.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "gui/widgets/SoundController.h"

namespace {

class ScenesTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // Must come before a test loads a scene by its name.
    RegisterScenes();
  }
};

// The real scenes on the packaged data: the boot lines come in order and the main scene is reached.
TEST_F(ScenesTest, BootGoesThroughLoadingToMainWithTheBootLinesInOrder) {
  engine::SceneManager::LoadNow("_Start");
  Frames(5);
  ASSERT_EQ(engine::SceneManager::ActiveName(), "Main");
  const char* expected[] = {"############### =- loading scene : _Start -= ###############",
                            "scene name := Main", "Start Loading", "End Loading"};
  // Other log entries may stand between the boot lines, but a missing, repeated or swapped one
  // fails the comparison.
  std::vector<std::string> seen;
  for (const auto& e : engine::Log::Entries()) {
    if (std::find(std::begin(expected), std::end(expected), e.text) != std::end(expected))
      seen.push_back(e.text);
  }
  EXPECT_EQ(seen, std::vector<std::string>(std::begin(expected), std::end(expected)));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
  engine::SceneObject* title = engine::SceneManager::Find("Canvas/Windows/MainWindow/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Text>()->GetText(), "Flag Quiz");
}

TEST_F(ScenesTest, EveryPackagedFlagHasItsPictureWhenMainOpens) {
  engine::SceneManager::LoadNow("_Start");
  Frames(5);
  ASSERT_EQ(engine::SceneManager::ActiveName(), "Main");
  const GameDataList* flags = GameDataModel::GetData(ETypeDataModel::Flags);
  ASSERT_NE(flags, nullptr);
  // With an empty list the loop below would pass without checking a picture.
  ASSERT_FALSE(flags->empty());
  for (const IGameDataParticleModel* flag : *flags) {
    // Sprite names are ids padded to three digits: 12 gives "012".
    const std::string name = fmt::format("{:03}", flag->GetID());
    EXPECT_NE(GameStaticData::GetSprite(name), nullptr) << name;
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// The sound player comes with the boot and outlives the start scene, so effects play in the main scene.
TEST_F(ScenesTest, EffectsPlayInTheMainScene) {
  engine::SceneManager::LoadNow("_Start");
  Frames(5);
  ASSERT_EQ(engine::SceneManager::ActiveName(), "Main");
  // Zeroed after the boot, so the one sound counted is the click.
  engine::AudioSource::ResetCounters();
  SoundController::PlaySound(ESound::Click);
  EXPECT_EQ(engine::AudioSource::PlayedCount(), 1);
}

TEST_F(ScenesTest, MalformedFlagsFileKeepsTheAppOnTheStartScene) {
  // Set before the load, which reads it. The header is row 1, so the bad line is row 2, with the
  // fields 12, DZ, africa and Algeria.
  engine::Resources::OverrideText("db/flags_data", std::string("id,a,region\n12,DZ,africa,Algeria"));
  engine::SceneManager::LoadNow("_Start");
  // Twice the frames a good boot is given to reach Main.
  Frames(10);
  EXPECT_EQ(engine::SceneManager::ActiveName(), "_Start");
  EXPECT_EQ(
      engine::Log::Count(engine::LogLevel::Error, "Boot failed: db/flags_data: row 2: 4 fields, 18 needed"),
      1);
  EXPECT_FALSE(engine::Log::Contains("Start Loading"));
}

}  // namespace
