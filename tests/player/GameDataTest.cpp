// The player-data service: reading the save file at boot, the delayed write counted in frame time, writes on
// quit and on going to the background, damaged and unreadable files, a second copy of the game on the same
// folder, and a folder that cannot be written.
#include "player/GameData.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "PlayerTestSupport.h"
#include "core/FileUtils.h"
#include "player/FolderLock.h"

namespace {

using engine::Log;
using engine::LogLevel;

// What the service must hold when nothing could be read; the tests compare whole records with it,
// so a single stray field fails them.
PlayerDataModel NewRecord() {
  PlayerDataModel record;
  record.Init();
  return record;
}

// The log outlives Restart, so this counts the writes of the whole test and not just those since
// the last start.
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
  // 300 frames at the default sixtieth of a second are five seconds, well past the two-second save
  // delay, so a save wrongly requested at boot would have reached the disk by now.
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
  // Only the first line is the record. If the reader parsed the whole file, the second line would
  // make it invalid JSON and the settings above would be lost.
  WriteSaveFile(saved.ToJson() + "\nthis second line is not JSON\n");
  StartGameData();
  EXPECT_EQ(*GameData::GetPlayerData(), saved);
  EXPECT_FALSE(DaySwitcher::Instance()->IsDay);
  EXPECT_EQ(static_cast<int>(Lang::Instance()->CurLang()), 13);
  EXPECT_FLOAT_EQ(GameData::GetSoundVolume(), 0.25f);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(GameDataTest, SavedLanguageMinusOneKeepsTheDevicesLanguage) {
  // Set before the service starts, and to something other than the English the tests normally
  // begin with, so that a language kept can be told from one reset to a default.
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

class KeptCopyTest : public PlayerDataTest {
 protected:
  // The copies of damaged files kept beside the save, by name.
  [[nodiscard]] std::vector<std::filesystem::path> KeptCopies() const {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
      // The part of the name after the prefix differs from copy to copy, so copies are found by
      // prefix; the save itself and its lock file do not match it.
      if (entry.path().filename().string().rfind("org.flagquiz.test.data.bad-", 0) == 0) {
        copies.push_back(entry.path());
      }
    }
    // A directory is listed in no particular order. Sorting by name also puts the newest copy
    // last, which the test of the number kept relies on when it takes copies.back().
    std::sort(copies.begin(), copies.end());
    return copies;
  }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class DamagedSaveFileTest : public KeptCopyTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSaveFileTest, StartsANewRecordKeepsACopyAndIsReplacedByTheNextSave) {
  WriteSaveFile(GetParam().content);
  StartGameData();
  EXPECT_EQ(*GameData::GetPlayerData(), NewRecord()) << "nothing of the file can be applied";
  EXPECT_TRUE(DaySwitcher::Instance()->IsDay);
  EXPECT_EQ(Lang::Instance()->CurLang(), Language::English);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(TheGame::GetComponent<GameData>()->SavingAllowed());
  // An empty file has no bytes worth keeping, so the copy is checked only for the other cases.
  if (!GetParam().content.empty()) {
    // The damaged bytes stay beside the save, named in the error line, before anything writes over them.
    const auto copies = KeptCopies();
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream in(copies[0], std::ios::binary);
    std::ostringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), GetParam().content);
    EXPECT_TRUE(Log::Contains(copies[0].string()));
  }

  // A change starts the save delay, and three frames of one second carry it past two seconds, so
  // the damaged file is replaced before the restart reads it. The log still holds the first
  // start's error, so a count of 1 afterwards means the second start added none.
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

TEST_F(KeptCopyTest, AtMostAFewCopiesAreKept) {
  // Every start finds a different damaged text and keeps it, three more than the limit. The last
  // one is numbered KeptBadCopies + 2, so the three oldest, 0 to 2, must be the ones removed.
  for (int start = 0; start < GameData::KeptBadCopies + 3; ++start) {
    WriteSaveFile("not a record " + std::to_string(start));
    Restart();
  }
  const auto copies = KeptCopies();
  ASSERT_EQ(copies.size(), static_cast<std::size_t>(GameData::KeptBadCopies));
  std::ifstream in(copies.back(), std::ios::binary);
  std::string newest;
  std::getline(in, newest);
  EXPECT_EQ(newest, "not a record " + std::to_string(GameData::KeptBadCopies + 2)) << "the newest stay";
}

std::string CutInTheMiddle() {
  PlayerDataModel record = NewRecord();
  // Differs from a new record, so a reader that applied the readable half before failing would be
  // noticed.
  record.isDay = false;
  const std::string text = record.ToJson();
  return text.substr(0, text.size() / 2);
}

// Each of these fails as a whole, unlike a single field of the wrong type. In NumberOverflowing
// 1e400 is beyond the range of a double, and the valid isDay before it is not applied either.
// BinaryNoise needs its length given because its first byte is zero: built from a plain C string
// it would be empty.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveFileTest,
    ::testing::Values(DamagedFile{"Empty", ""}, DamagedFile{"NotJson", "<html>not a save</html>"},
                      DamagedFile{"CutInTheMiddle", CutInTheMiddle()},
                      DamagedFile{"RootIsAnArray", "[true,10]"},
                      DamagedFile{"NumberOverflowing", R"({"isDay":false,"soundVolume":1e400})"},
                      DamagedFile{"BinaryNoise", std::string("\x00\xff\x13\x37", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

// Every result of all six regions won with 42 points; the theme at night and the language French.
PlayerDataModel EighteenResults() {
  PlayerDataModel record = NewRecord();
  record.isDay = false;
  record.langId = static_cast<std::int32_t>(Language::French);
  for (auto& region : record.progress.GameRegionProgresses) {
    for (auto& entry : region.TypeGame) {
      entry.IsWin = true;
      entry.Score = 42;
    }
  }
  return record;
}

int ScoresOf42() {
  int n = 0;
  for (const auto& region : GameData::GetPlayerData()->progress.GameRegionProgresses) {
    // Adds 1 for each result that is both won and at 42, so a full record gives 6 regions times 3
    // games = 18. An entry reset to its defaults drops out of the count.
    for (const auto& entry : region.TypeGame) n += entry.IsWin && entry.Score == 42;
  }
  return n;
}

TEST_F(GameDataTest, OneBadFieldCostsThatFieldOnlyAndTheFileAsItWasIsKept) {
  std::string text = EighteenResults().ToJson();
  // The 11 and 10 are the lengths of the fragments replaced, and French is 14. Only the first
  // score is found and changed, so one result of the eighteen is damaged and 17 remain.
  text.replace(text.find(R"("langId":14)"), 11, R"("langId":"14")");
  text.replace(text.find(R"("Score":42)"), 10, R"("Score":true)");
  WriteSaveFile(text + "\n");
  StartGameData();
  EXPECT_FALSE(DaySwitcher::Instance()->IsDay) << "the theme before the bad field applies";
  EXPECT_EQ(Lang::Instance()->CurLang(), Language::English) << "the bad language keeps the device's";
  EXPECT_EQ(ScoresOf42(), 17) << "only the entry with the bad score is lost";
  ASSERT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(Log::Contains("org.flagquiz.test.data.bad-")) << "the error line names the kept copy";

  // Reading a partly damaged file is followed here by an explicit save request, so that the
  // restart reads the file written from what was kept.
  GameData::SaveInTime();
  Frames(3, 1.0f);
  Restart();
  EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "what was read is written back cleanly";
  EXPECT_EQ(ScoresOf42(), 17);
  EXPECT_FALSE(DaySwitcher::Instance()->IsDay);
}

// Things in the save file's place that cannot be read as a file. The game must start quickly, say why once,
// and never write over them: they may hold the player's progress.
struct UnreadableCase {
  const char* name;
  // Puts the thing at the save file's path; it runs before the service starts, so the service
  // meets it at boot.
  std::function<void(const std::filesystem::path&)> make;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
  *os << c.name;
}

class UnreadableSaveFileTest : public PlayerDataTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveFileTest, PlaysWithoutSavingAndLeavesItAsItWas) {
  GetParam().make(SavePath());
  // symlink_status looks at the link itself and does not follow it. With status the link case
  // would report the device behind it, and a link replaced by a file could not be told apart as
  // directly.
  const auto before = std::filesystem::symlink_status(SavePath()).type();
  StartGameData();  // a FIFO or an endless device would hang or eat memory here
  EXPECT_EQ(*GameData::GetPlayerData(), NewRecord());
  EXPECT_FALSE(TheGame::GetComponent<GameData>()->SavingAllowed());
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(Log::Contains("Playing without saving"));

  // Both ways to a write are tried: four seconds of frames take the change past its delay, and
  // then the quit asks for anything still pending. Neither may write or add a second error line.
  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::TimeGame, true, 18);
  Frames(4, 1.0f);
  engine::Application::NotifyQuitting();
  EXPECT_EQ(SaveLines(), 0);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "said once";
  EXPECT_EQ(std::filesystem::symlink_status(SavePath()).type(), before);
}

INSTANTIATE_TEST_SUITE_P(Things, UnreadableSaveFileTest,
                         ::testing::Values(UnreadableCase{"Directory",
                                                          [](const std::filesystem::path& p) {
                                                            std::filesystem::create_directories(p / "inside");
                                                          }},
                                           UnreadableCase{"Fifo",
                                                          [](const std::filesystem::path& p) {
                                                            // Opening a FIFO for reading normally blocks until
                                                            // something opens it for writing, and nothing does
                                                            // here. The ASSERT leaves only this lambda, not the
                                                            // test that calls it.
                                                            ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
                                                          }},
                                           UnreadableCase{"LinkToAnEndlessDevice",
                                                          [](const std::filesystem::path& p) {
                                                            // Reading /dev/zero never reaches an end, so a
                                                            // reader that goes on to the end of the file would
                                                            // not stop.
                                                            std::filesystem::create_symlink("/dev/zero", p);
                                                          }},
                                           UnreadableCase{"FarTooLarge",
                                                          [](const std::filesystem::path& p) {
                                                            // One byte over the limit, the smallest size that
                                                            // must be refused.
                                                            std::ofstream(p) << std::string(
                                                                FileUtils::MaxDataFileSize + 1, ' ');
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, ASecondCopyOnTheSameFolderPlaysWithoutSavingAndSaysSoOnce) {
  const std::string first = EighteenResults().ToJson();
  WriteSaveFile(first);
  FolderLock otherCopy;
  // The test plays the other copy by holding the lock itself, on the save path plus .lock. It must
  // be taken before StartGameData, since the service decides at its start whether it may save.
  ASSERT_EQ(otherCopy.TryAcquire(SavePath().string() + ".lock"), FolderLock::State::Owned);
  StartGameData();
  EXPECT_EQ(ScoresOf42(), 18) << "it still reads the progress";
  EXPECT_FALSE(TheGame::GetComponent<GameData>()->SavingAllowed());
  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::TimeGame, true, 100);
  Frames(3, 1.0f);
  // The refusal holds for a direct flush as well as for the delayed write, and the file keeps
  // exactly the bytes it had.
  EXPECT_FALSE(TheGame::GetComponent<GameData>()->FlushPendingSave());
  EXPECT_EQ(ReadSaveFile(), first);
  EXPECT_EQ(Log::Count(LogLevel::Error,
                       "Playing without saving: another copy of the game is using " + SavePath().string()),
            1);
  // The count for this very message was 1, and so is the count of all errors: the blocked saves
  // added no line of their own.
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);

  // Once the other copy has gone, the next start saves again.
  otherCopy.Release();
  // Ownership of the folder is settled at a start, so the service has to be started again to take
  // the released lock.
  Restart();
  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::TimeGame, true, 100);
  Frames(3, 1.0f);
  EXPECT_EQ(SaveLines(), 1);
}

TEST_F(GameDataTest, UnfinishedWritesOfAKilledCopyAreRemovedAtTheNextStart) {
  const std::string stale[] = {"org.flagquiz.test.data.tmp", "org.flagquiz.test.data.tmp.4242.7"};
  // Near misses that must survive: tmpfoo has no dot after tmp, and the other belongs to a
  // different data file. Removal has to match the save's own name followed by .tmp, alone or with
  // a further dotted part.
  const std::string others[] = {"org.flagquiz.test.data.tmpfoo", "other.data.tmp"};
  for (const auto& name : stale) std::ofstream(_folder / name) << "half a rec";
  for (const auto& name : others) std::ofstream(_folder / name) << "not ours";
  StartGameData();
  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(_folder / name)) << name;
  for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(_folder / name)) << name;
  EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(GameDataTest, TheFrameHandsTheWriteOverAndTheRecordReachesTheDiskByTheQuit) {
  StartGameData();
  GameData::SetProgress(ETypeRegion::Europe, ETypeGame::Game100Question, true, 77);
  // 121 frames of a sixtieth make about 2.02 seconds, just past the delay, so the write has been
  // handed over but may not be finished when the quit comes.
  engine::Runtime::Frames(121, 1.0f / 60.0f);  // the game's own frames, not waiting for the writer
  GameData* service = TheGame::GetComponent<GameData>();
  engine::Application::NotifyQuitting();  // waits for the write in flight
  EXPECT_FALSE(service->IsSavePending());
  EXPECT_EQ(SaveLines(), 1);
  Restart();
  EXPECT_EQ(GameData::GetPlayerData()
                ->progress.GetGameProgress(ETypeRegion::Europe)
                .GetProgress(ETypeGame::Game100Question)
                ->Score,
            77);
}

TEST_F(GameDataTest, AChangeWhileTheWriteIsInFlightStaysPending) {
  StartGameData();
  GameData::SetProgress(ETypeRegion::Europe, ETypeGame::Game50Question, false, 1);
  engine::Runtime::Frames(1, 2.5f);  // the write is handed over
  // Comes after the record was handed over, so the write in flight carries score 1. If its
  // completion simply cleared the pending mark, score 2 would stay in memory and never be saved.
  GameData::SetProgress(ETypeRegion::Europe, ETypeGame::Game50Question, false, 2);
  GameData* service = TheGame::GetComponent<GameData>();
  service->WaitForWrites();
  EXPECT_TRUE(service->IsSavePending()) << "the written record predates the second change";
  // The second change has its own delay, and one frame of 2.5 seconds covers it, so this writes
  // score 2.
  Frames(1, 2.5f);
  EXPECT_FALSE(service->IsSavePending());
  EXPECT_EQ(PlayerDataModel::FromJson(ReadSaveFile())
                .progress.GetGameProgress(ETypeRegion::Europe)
                .GetProgress(ETypeGame::Game50Question)
                ->Score,
            2);
}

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
  // Ninety changes over 1.5 seconds, each of which starts the delay again.
  for (int i = 0; i < 90; ++i) {
    GameData::SetSoundVolume(static_cast<float>(i) / 90.0f);
    Frames(1);
  }
  int framesUntilWrite = 0;
  // The bound ends the loop if the file never appears; the count of 1000 then fails the check
  // below.
  while (!SaveFileExists() && framesUntilWrite < 1000) {
    Frames(1);
    ++framesUntilWrite;
  }
  // The frame run after the last change is the first of the 120 that make two seconds, which
  // leaves 119. The tolerance of one allows for rounding when sixtieths are added up.
  EXPECT_NEAR(framesUntilWrite, 119, 1);  // two seconds at 60 frames a second, counted from the last change
  EXPECT_EQ(SaveLines(), 1);
}

TEST_F(GameDataTest, WriteCopiesTheCurrentThemeAndLanguage) {
  StartGameData();
  // The theme and language change only in their own singletons, not in the player record, and
  // neither asks for a save. SaveInTime does that, and the write must fetch the current values.
  DaySwitcher::Instance()->IsDay = false;
  Lang::Instance()->SetCurLang(Language::Chinese);
  GameData::SaveInTime();
  Frames(1, 2.0f);
  const PlayerDataModel written = PlayerDataModel::FromJson(ReadSaveFile());
  EXPECT_FALSE(written.isDay);
  // Chinese is language 6; the file holds the number, so renumbering the languages would change
  // what existing saves mean.
  EXPECT_EQ(written.langId, 6);
}

TEST_F(GameDataTest, NewGameClearsResultsAndKeepsTheSettings) {
  StartGameData();
  PlayerDataModel* record = GameData::GetPlayerData();
  // All four settings differ from those of a new record, so a setting that NewGame reset would
  // show in the comparison.
  record->isDay = false;
  record->langId = 34;
  record->soundVolume = 0.5f;
  record->activeSound = false;
  GameData::SetProgress(ETypeRegion::Europe, ETypeGame::TimeGame, true, 300);
  // Puts something into the flag memory. The expected record is built from a new one with only the
  // settings copied, so NewGame must clear this memory along with the results.
  GameData::BeginRun();
  GameData::RecordAnswer(250, false);
  ASSERT_FALSE(record->memory.flags.empty());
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
  // One frame is far short of the two seconds, so the write that follows can only come from the
  // quit.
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
  // 200 frames are over three seconds: had the flush left the old delay running, a third save line
  // would appear here.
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
  // The quit writes only a save that is pending, and setting the field directly makes none
  // pending. The switch is therefore back at its default after the restart.
  engine::Application::NotifyQuitting();
  EXPECT_FALSE(SaveFileExists());
  Restart();
  EXPECT_TRUE(GameData::GetPlayerData()->activeSound);
}

TEST_F(GameDataTest, UnwritableFolderKeepsTheSavePendingWithOneErrorLine) {
  // A plain file in the middle of the path makes creating the folder fail for any user. Permission
  // bits would not do, as root may write regardless of them.
  std::ofstream(_folder / "blocker") << "a file where the folder should be";
  engine::Application::SetPersistentDataPath(_folder / "blocker" / "data");
  StartGameData();
  GameData::SetProgress(ETypeRegion::Oceania, ETypeGame::Game100Question, false, 42);
  // The delay ends after two of these five seconds and the write fails. The save stays pending and
  // is tried again in later frames and at the quit, but only the first failure is logged.
  Frames(300);
  engine::Application::NotifyQuitting();
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_EQ(SaveLines(), 0);
  EXPECT_TRUE(TheGame::GetComponent<GameData>()->IsSavePending());

  // The folder becomes writable: the next frame's retry succeeds.
  std::filesystem::remove(_folder / "blocker");
  std::filesystem::create_directories(_folder / "blocker" / "data");
  // A single ordinary frame is enough: the delay has already run out, so a retry does not wait
  // another two seconds.
  Frames(1);
  EXPECT_EQ(SaveLines(), 1);
  EXPECT_FALSE(TheGame::GetComponent<GameData>()->IsSavePending());
  EXPECT_TRUE(std::filesystem::exists(_folder / "blocker" / "data" / "org.flagquiz.test.data"));

  // A later failure is reported again, once.
  std::filesystem::remove_all(_folder / "blocker");
  std::ofstream(_folder / "blocker") << "blocked again";
  // The successful write in between allows a new error line, so the count goes from 1 to 2 however
  // many retries fail during the 300 frames.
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
  // Twenty seconds of frames without StartGameData, so no service is there to take up any of the
  // calls above.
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
  // Puts a readable file in place before the first kill. Without it, a child killed before its
  // first save would leave no file, and the check for a non-empty text would fail for the wrong
  // reason.
  ASSERT_TRUE(TheGame::GetComponent<GameData>()->FlushPendingSave());
  for (int round = 0; round < 25; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child saves a growing best score as fast as it can until it is killed.
      for (int score = 2;; ++score) {
        // Flushing right after each change skips the two-second delay, so the child is writing
        // nearly all the time. The loop has no exit, so the child never returns into the test
        // framework.
        GameData::SetProgress(ETypeRegion::Europe, ETypeGame::Game50Question, false, score);
        TheGame::GetComponent<GameData>()->FlushPendingSave();
      }
    }
    // The wait grows from 0.3 ms in round 0 to 17.1 ms in round 24, so the kills land at different
    // moments of a write.
    std::this_thread::sleep_for(std::chrono::microseconds(300 + 700 * round));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // Read only once waitpid has returned, when the child is gone and can no longer change the
    // file.
    const auto text = FileUtils::LoadTextFromFile("org.flagquiz.test.data");
    ASSERT_TRUE(text && !text->empty()) << "round " << round;
    PlayerDataModel record;
    ASSERT_NO_THROW(record = PlayerDataModel::FromJson(*text)) << "round " << round << ": " << *text;
    // How far a child got is not known, so the check asks only for a score that was really saved:
    // at least the 1 written before the first round.
    EXPECT_GE(
        record.progress.GetGameProgress(ETypeRegion::Europe).GetProgress(ETypeGame::Game50Question)->Score,
        1);
  }
}

}  // namespace
