// Sound effects through the one audio source: only when sound is on, at the saved volume, the first entry
// of an effect, nothing for None or a missing entry, and nothing before the player's first frame. The tests
// run without a sound card: the audio source counts its one-shots and remembers the last volume.
#include "gui/widgets/SoundController.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Scene.h"
#include "player/PlayerTestSupport.h"

namespace {

using engine::AudioSource;
using engine::Log;
using engine::LogLevel;

// The clip cache, the play counter and the last volume are static in AudioSource, so they outlive
// a test and are reset around each one.
class SoundControllerTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    AudioSource::ClearCache();
    // Tests compare the count with absolute numbers; plays left from an earlier test would spoil
    // them.
    AudioSource::ResetCounters();
    // The saved volume and the sound switch live in the game data, so it has to be started before
    // a test plays or changes anything.
    StartGameData();
  }
  void TearDown() override {
    AudioSource::ClearCache();
    PlayerDataTest::TearDown();
  }
  // A controller on an object of its own, started by one frame unless asked otherwise.
  SoundController* MakeController(std::shared_ptr<const SoundSetting> setting = nullptr, bool start = true) {
    engine::SceneObject* object = engine::SceneManager::Persistent().CreateRoot("Sound");
    auto* controller = object->AddComponent<SoundController>();
    // Handed over before the first frame. With no setting given the controller falls back on the
    // packed sounds, which the tests that pass none rely on.
    if (setting) controller->SetSoundSetting(std::move(setting));
    if (start) Frames(1);
    return controller;
  }
  // Loads the clip and keeps its path beside it, as the packed entries do.
  static SoundModel Entry(ESound id, const char* clip) {
    return SoundModel{id, AudioSource::LoadClip(clip), clip};
  }
};

// Checks the packed list and the controller together: each effect must have its own clip, and
// playing it must add exactly one to the count.
TEST_F(SoundControllerTest, PackedSettingsGiveEveryEffectItsClip) {
  auto setting = SoundSetting::Load();
  ASSERT_EQ(setting->Sounds.size(), 5u);
  const std::pair<ESound, const char*> expected[] = {{ESound::Click, "sounds/click"},
                                                     {ESound::WrongClick, "sounds/wrong"},
                                                     {ESound::AcceptClick, "sounds/accept"},
                                                     {ESound::LoseSound, "sounds/lose"},
                                                     {ESound::WinSound, "sounds/win"}};
  // Gets no setting, so the plays below also show that the default one has these effects.
  MakeController();
  int played = 0;
  for (const auto& [id, clip] : expected) {
    const SoundModel* model = setting->GetSound(id);
    ASSERT_NE(model, nullptr) << clip;
    EXPECT_EQ(model->ClipPath, clip);
    EXPECT_NE(model->SoundClip, nullptr) << clip;
    SoundController::PlaySound(id);
    EXPECT_EQ(AudioSource::PlayedCount(), ++played) << clip;
  }
  EXPECT_EQ(setting->GetSound(ESound::None), nullptr);
  // Looking up None gives null without logging; a missing entry is not an error.
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

// The saved volume is read at each play, not once at the start, and is written to the source
// before the one-shot goes out.
TEST_F(SoundControllerTest, PlaysAtTheSavedVolumeAndOverlaps) {
  SoundController* controller = MakeController();
  ASSERT_NE(controller->GetAudioSource(), nullptr) << "an audio source is added to the player's object";
  GameData::SetSoundVolume(0.4f);
  SoundController::PlaySound(ESound::Click);
  SoundController::PlaySound(ESound::Click);
  EXPECT_EQ(AudioSource::PlayedCount(), 2) << "a second press does not wait for the first";
  EXPECT_FLOAT_EQ(controller->GetAudioSource()->Volume, 0.4f);
  EXPECT_FLOAT_EQ(AudioSource::LastVolume(), 0.4f);
  GameData::SetSoundVolume(0.9f);
  SoundController::PlaySound(ESound::WinSound);
  EXPECT_FLOAT_EQ(AudioSource::LastVolume(), 0.9f) << "a volume change is heard with the next sound";
}

// The switch is tested before the volume is touched. The source's 0.7 is a marker: had PlaySound
// copied the saved volume first, it would be 0.2.
TEST_F(SoundControllerTest, SoundSwitchedOffPlaysNothingAndLeavesTheVolume) {
  SoundController* controller = MakeController();
  controller->GetAudioSource()->Volume = 0.7f;
  GameData::SetSoundVolume(0.2f);
  GameData::GetPlayerData()->activeSound = false;
  SoundController::PlaySound(ESound::AcceptClick);
  EXPECT_EQ(AudioSource::PlayedCount(), 0);
  EXPECT_FLOAT_EQ(controller->GetAudioSource()->Volume, 0.7f);
}

// None is turned away before the volume is written, unlike an effect that merely has no entry,
// which does set the volume.
TEST_F(SoundControllerTest, NoneTouchesNothing) {
  SoundController* controller = MakeController();
  controller->GetAudioSource()->Volume = 0.7f;
  GameData::SetSoundVolume(0.2f);
  SoundController::PlaySound(ESound::None);
  EXPECT_EQ(AudioSource::PlayedCount(), 0);
  EXPECT_FLOAT_EQ(controller->GetAudioSource()->Volume, 0.7f);
}

// Shows the order inside PlaySound: the volume is written first, then the entry is looked up, and
// the search ends at the first entry with the id even if that one has no clip.
TEST_F(SoundControllerTest, FirstEntryOfAnEffectWinsAndAMissingEntryOnlySetsTheVolume) {
  // The first Click entry has no clip; if the second were taken, a sound would play.
  auto setting = std::make_shared<SoundSetting>();
  // The Click without a clip stands before the good one, so the order of this list is what the
  // test depends on.
  setting->Sounds = {Entry(ESound::WinSound, "sounds/win"), SoundModel{ESound::Click, nullptr, "sounds/none"},
                     Entry(ESound::Click, "sounds/click")};
  SoundController* controller = MakeController(setting);
  GameData::SetSoundVolume(0.3f);
  SoundController::PlaySound(ESound::Click);
  EXPECT_EQ(AudioSource::PlayedCount(), 0);
  EXPECT_FLOAT_EQ(controller->GetAudioSource()->Volume, 0.3f);

  GameData::SetSoundVolume(0.6f);
  SoundController::PlaySound(ESound::LoseSound);  // no entry
  EXPECT_EQ(AudioSource::PlayedCount(), 0);
  EXPECT_FLOAT_EQ(controller->GetAudioSource()->Volume, 0.6f);

  // A control: this setting can play, so the zero counts above come from the entries and not from
  // a silent controller.
  SoundController::PlaySound(ESound::WinSound);
  EXPECT_EQ(AudioSource::PlayedCount(), 1);
}

// PlaySound is static and needs a live player behind it. It has none until the controller's first
// frame and none again once the object is destroyed, and in both states the call must do nothing.
TEST_F(SoundControllerTest, SilentBeforeTheFirstFrameAndAfterDestruction) {
  SoundController* controller = MakeController(nullptr, /*start=*/false);
  SoundController::PlaySound(ESound::Click);
  EXPECT_EQ(AudioSource::PlayedCount(), 0);
  Frames(1);
  SoundController::PlaySound(ESound::Click);
  EXPECT_EQ(AudioSource::PlayedCount(), 1);
  // Destroyed at once rather than at the end of the frame, so the next call already finds no
  // player.
  engine::SceneObject::DestroyImmediate(&controller->Owner());
  SoundController::PlaySound(ESound::Click);
  EXPECT_EQ(AudioSource::PlayedCount(), 1);
}

// Each controller runs its first frame before the next is made, so the second takes over from the
// first. Equal markers of 0.5 show which source was written to: only the second changes to 0.25.
TEST_F(SoundControllerTest, NewestPlayerIsTheOneInUse) {
  SoundController* first = MakeController();
  SoundController* second = MakeController();
  first->GetAudioSource()->Volume = 0.5f;
  second->GetAudioSource()->Volume = 0.5f;
  GameData::SetSoundVolume(0.25f);
  SoundController::PlaySound(ESound::Click);
  EXPECT_FLOAT_EQ(first->GetAudioSource()->Volume, 0.5f);
  EXPECT_FLOAT_EQ(second->GetAudioSource()->Volume, 0.25f);
}

// Loading is all or nothing: one bad entry gives an empty list and one error, never a null
// setting, so callers can use the result without a check.
TEST_F(SoundControllerTest, BadSettingsFileMakesEveryEffectSilentWithOneErrorLine) {
  for (const char* text :
       {"not json", R"({"other":[]})", R"({"sounds":[{"sound":"one","clip":"sounds/click"}]})",
        // Numbers no effect can be: converting them would be undefined.
        R"({"sounds":[{"sound":2e34,"clip":"sounds/click"}]})",
        R"({"sounds":[{"sound":1.5,"clip":"sounds/click"}]})",
        R"({"sounds":[{"sound":-3,"clip":"sounds/click"}]})",
        R"({"sounds":[{"sound":99999999999,"clip":"sounds/click"}]})"}) {
    // The error count is per text; without this it would add up from round to round.
    Log::Clear();
    // The same path is replaced in each round, so each load has to read the new text.
    engine::Resources::OverrideText("settings/bad_sounds", std::string(text));
    auto setting = SoundSetting::Load("settings/bad_sounds");
    EXPECT_TRUE(setting->Sounds.empty()) << text;
    EXPECT_EQ(Log::Count(LogLevel::Error), 1) << text;
  }
  Log::Clear();
  EXPECT_TRUE(SoundSetting::Load("settings/no_such_file")->Sounds.empty());
  // Counts by the message too: a file that is absent must be named in the error.
  EXPECT_EQ(Log::Count(LogLevel::Error, "File := settings/no_such_file not found!"), 1);
}

}  // namespace
