// The player-data service: reading the save file at boot, the delayed write counted in frame time, writes on
// quit and on going to the background, damaged files, and a folder that cannot be written.
#include "player/GameData.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "PlayerTestSupport.h"
#include "core/FileUtils.h"

namespace {

using engine::Log;
using engine::LogLevel;

PlayerDataModel NewRecord() {
  PlayerDataModel record;
  record.Init();
  return record;
}

int SaveLines() {
  return Log::Count(LogLevel::Info, "Save Game");
}

class GameDataTest : public PlayerDataTest {};

TEST_F(GameDataTest, FirstStartWithoutAFileHasANewRecordAndWritesNothing) {
  GameData* data = StartGameData();
  EXPECT_EQ(data->FileName(), "org.flagquiz.test.data");
  ASSERT_NE(GameData::GetPlayerData(), nullptr);
  EXPECT_EQ(*GameData::GetPlayerData(), NewRecord());
  EXPECT_TRUE(DaySwitcher::Instance()->IsDay);
  EXPECT_EQ(Lang::Instance()->CurLang(), Language::English) << "the device's language stays";
  Frames(300);
  EXPECT_FALSE(SaveFileExists());
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(GameDataTest, LoadAppliesThemeAndLanguageAndIgnoresASecondLine) {
  PlayerDataModel saved = NewRecord();
  saved.isDay = false;
  saved.langId = 13;
  saved.soundVolume = 0.25f;
  saved.progress.SetGameProgress(ETypeRegion::America, ETypeGame::Game100Question, true, 5050);
  WriteSaveFile(saved.ToJson() + "\nthis second line is not JSON\n");
  StartGameData();
  EXPECT_EQ(*GameData::GetPlayerData(), saved);
  EXPECT_FALSE(DaySwitcher::Instance()->IsDay);
  EXPECT_EQ(static_cast<int>(Lang::Instance()->CurLang()), 13);
  EXPECT_FLOAT_EQ(GameData::GetSoundVolume(), 0.25f);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(GameDataTest, SavedLanguageMinusOneKeepsTheDevicesLanguage) {
  Lang::Instance()->SetCurLang(Language::Danish);
  WriteSaveFile(R"({"isDay":true,"langId":-1})");
  StartGameData();
  EXPECT_EQ(Lang::Instance()->CurLang(), Language::Danish);
}

struct DamagedFile {
  const char* name;
  std::string content;
};

// Test names and failure messages show the case name, not the bytes.
void PrintTo(const DamagedFile& c, std::ostream* os) {
  *os << c.name;
}

class DamagedSaveFileTest : public PlayerDataTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSaveFileTest, StartsANewRecordWithOneErrorLineAndIsReplacedByTheNextSave) {
  WriteSaveFile(GetParam().content);
  StartGameData();
  EXPECT_EQ(*GameData::GetPlayerData(), NewRecord()) << "nothing of the file is applied";
  EXPECT_TRUE(DaySwitcher::Instance()->IsDay);
  EXPECT_EQ(Lang::Instance()->CurLang(), Language::English);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);

  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::Game50Question, true, 100);
  Frames(3, 1.0f);
  Restart();
  EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "the replaced file reads cleanly";
  EXPECT_EQ(GameData::GetPlayerData()
                ->progress.GetGameProgress(ETypeRegion::Asia)
                .GetProgress(ETypeGame::Game50Question)
                ->Score,
            100);
}

std::string CutInTheMiddle() {
  PlayerDataModel record = NewRecord();
  record.isDay = false;
  const std::string text = record.ToJson();
  return text.substr(0, text.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveFileTest,
    ::testing::Values(DamagedFile{"Empty", ""}, DamagedFile{"NotJson", "<html>not a save</html>"},
                      DamagedFile{"CutInTheMiddle", CutInTheMiddle()},
                      // The theme comes first and is valid; the language after it is not. Neither may apply.
                      DamagedFile{"WrongTypeAfterAValidField", R"({"isDay":false,"langId":"13"})"},
                      DamagedFile{
                          "WrongTypeDeepInProgress",
                          R"({"isDay":false,"progress":{"GameRegionProgresses":[{"TypeRegion":"Asia"}]}})"},
                      DamagedFile{"BinaryNoise", std::string("\x00\xff\x13\x37", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, BurstOfChangesIsWrittenOnceTwoSecondsAfterTheLast) {
  StartGameData();
  // Frames of a quarter second add up exactly. Changes at 0, 0.25, 0.5 and 0.75 s.
  for (int i = 0; i < 4; ++i) {
    GameData::SetSoundVolume(0.1f * static_cast<float>(i + 1));
    Frames(1, 0.25f);
  }
  // The last change came before the frame that ended at 1.0 s; the write is due 2 s of frames after it.
  Frames(6, 0.25f);
  EXPECT_FALSE(SaveFileExists());
  EXPECT_EQ(SaveLines(), 0);
  Frames(1, 0.25f);
  ASSERT_TRUE(SaveFileExists());
  EXPECT_EQ(SaveLines(), 1);
  Frames(40, 0.25f);
  EXPECT_EQ(SaveLines(), 1) << "idle again after the write";
  EXPECT_FLOAT_EQ(PlayerDataModel::FromJson(ReadSaveFile()).soundVolume, 0.4f);
}

TEST_F(GameDataTest, SliderDragAtSixtyFramesASecondWritesOnce) {
  StartGameData();
  for (int i = 0; i < 90; ++i) {
    GameData::SetSoundVolume(static_cast<float>(i) / 90.0f);
    Frames(1);
  }
  int framesUntilWrite = 0;
  while (!SaveFileExists() && framesUntilWrite < 1000) {
    Frames(1);
    ++framesUntilWrite;
  }
  EXPECT_NEAR(framesUntilWrite, 119, 1);  // two seconds at 60 frames a second, counted from the last change
  EXPECT_EQ(SaveLines(), 1);
}

TEST_F(GameDataTest, WriteCopiesTheCurrentThemeAndLanguage) {
  StartGameData();
  DaySwitcher::Instance()->IsDay = false;
  Lang::Instance()->SetCurLang(Language::Chinese);
  GameData::SaveInTime();
  Frames(1, 2.0f);
  const PlayerDataModel written = PlayerDataModel::FromJson(ReadSaveFile());
  EXPECT_FALSE(written.isDay);
  EXPECT_EQ(written.langId, 6);
}

TEST_F(GameDataTest, NewGameClearsResultsAndKeepsTheSettings) {
  StartGameData();
  PlayerDataModel* record = GameData::GetPlayerData();
  record->isDay = false;
  record->langId = 34;
  record->soundVolume = 0.5f;
  record->activeSound = false;
  GameData::SetProgress(ETypeRegion::Europe, ETypeGame::TimeGame, true, 300);
  GameData::NewGame();
  PlayerDataModel expected = NewRecord();
  expected.isDay = false;
  expected.langId = 34;
  expected.soundVolume = 0.5f;
  expected.activeSound = false;
  EXPECT_EQ(*record, expected);
  EXPECT_TRUE(TheGame::GetComponent<GameData>()->IsSavePending());
}

TEST_F(GameDataTest, PendingSaveIsWrittenAtOnceOnQuitAndOnGoingToTheBackground) {
  StartGameData();
  GameData::SetProgress(ETypeRegion::Africa, ETypeGame::Game50Question, true, 1275);
  Frames(1);
  engine::Application::NotifyQuitting();
  ASSERT_TRUE(SaveFileExists());
  EXPECT_EQ(SaveLines(), 1);
  engine::Application::NotifyQuitting();
  EXPECT_EQ(SaveLines(), 1) << "nothing pending, nothing written";

  GameData::SetProgress(ETypeRegion::Africa, ETypeGame::TimeGame, false, 60);
  engine::Application::NotifyBackground(false);
  EXPECT_EQ(SaveLines(), 1) << "coming back to the foreground writes nothing";
  engine::Application::NotifyBackground(true);
  EXPECT_EQ(SaveLines(), 2);
  Frames(200);
  EXPECT_EQ(SaveLines(), 2) << "the flushed save is no longer pending";

  Restart();
  const GameProgressModel& africa = GameData::GetPlayerData()->progress.GetGameProgress(ETypeRegion::Africa);
  EXPECT_EQ(africa.GetProgress(ETypeGame::Game50Question)->Score, 1275);
  EXPECT_EQ(africa.GetProgress(ETypeGame::TimeGame)->Score, 60);
}

TEST_F(GameDataTest, SoundSwitchAloneIsNotWrittenOnQuit) {
  StartGameData();
  GameData::GetPlayerData()->activeSound = false;  // the top bar's switch asks for no save
  engine::Application::NotifyQuitting();
  EXPECT_FALSE(SaveFileExists());
  Restart();
  EXPECT_TRUE(GameData::GetPlayerData()->activeSound);
}

TEST_F(GameDataTest, UnwritableFolderKeepsTheSavePendingWithOneErrorLine) {
  std::ofstream(_folder / "blocker") << "a file where the folder should be";
  engine::Application::SetPersistentDataPath(_folder / "blocker" / "data");
  StartGameData();
  GameData::SetProgress(ETypeRegion::Oceania, ETypeGame::Game100Question, false, 42);
  Frames(300);
  engine::Application::NotifyQuitting();
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_EQ(SaveLines(), 0);
  EXPECT_TRUE(TheGame::GetComponent<GameData>()->IsSavePending());

  // The folder becomes writable: the next frame's retry succeeds.
  std::filesystem::remove(_folder / "blocker");
  std::filesystem::create_directories(_folder / "blocker" / "data");
  Frames(1);
  EXPECT_EQ(SaveLines(), 1);
  EXPECT_FALSE(TheGame::GetComponent<GameData>()->IsSavePending());
  EXPECT_TRUE(std::filesystem::exists(_folder / "blocker" / "data" / "org.flagquiz.test.data"));

  // A later failure is reported again, once.
  std::filesystem::remove_all(_folder / "blocker");
  std::ofstream(_folder / "blocker") << "blocked again";
  GameData::SaveInTime();
  Frames(300);
  EXPECT_EQ(Log::Count(LogLevel::Error), 2);
}

TEST_F(GameDataTest, WithoutTheServiceStaticOperationsDoNothing) {
  EXPECT_EQ(GameData::GetPlayerData(), nullptr);
  EXPECT_EQ(GameData::GetSoundVolume(), 0.0f);
  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::TimeGame, true, 1);
  GameData::NewGame();
  GameData::SetSoundVolume(0.5f);
  GameData::SaveInTime();
  Frames(200, 0.1f);
  EXPECT_FALSE(SaveFileExists());
}

TEST_F(GameDataTest, VolumeIsKeptWithinZeroToOne) {
  StartGameData();
  GameData::SetSoundVolume(3.0f);
  EXPECT_FLOAT_EQ(GameData::GetSoundVolume(), 1.0f);
  GameData::SetSoundVolume(-1.0f);
  EXPECT_FLOAT_EQ(GameData::GetSoundVolume(), 0.0f);
}

TEST_F(GameDataTest, KillingTheGameWhileItSavesNeverLeavesAnUnreadableFile) {
  StartGameData();
  GameData::SetProgress(ETypeRegion::Europe, ETypeGame::Game50Question, false, 1);
  ASSERT_TRUE(TheGame::GetComponent<GameData>()->FlushPendingSave());
  for (int round = 0; round < 25; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child saves a growing best score as fast as it can until it is killed.
      for (int score = 2;; ++score) {
        GameData::SetProgress(ETypeRegion::Europe, ETypeGame::Game50Question, false, score);
        TheGame::GetComponent<GameData>()->FlushPendingSave();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const auto text = FileUtils::LoadTextFromFile("org.flagquiz.test.data");
    ASSERT_TRUE(text && !text->empty()) << "round " << round;
    PlayerDataModel record;
    ASSERT_NO_THROW(record = PlayerDataModel::FromJson(*text)) << "round " << round << ": " << *text;
    EXPECT_GE(
        record.progress.GetGameProgress(ETypeRegion::Europe).GetProgress(ETypeGame::Game50Question)->Score,
        1);
  }
}

}  // namespace
