#pragma once
// The player-data service on the application root: owns the player record, reads it from the save file at
// boot and writes it back a short time after each change, so that a burst of changes costs one write. A
// pending write is also made at once when the app quits or goes to the background. The write itself runs
// off the frame (SaveWriter). One copy of the game owns the data folder (FolderLock); a second copy, or a
// save file that could not be read, plays on without saving rather than write over what it could not keep.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/ETypeRegion.h"
#include "core/TheGame.h"
#include "player/ETypeGame.h"
#include "player/FolderLock.h"
#include "player/PlayerDataModel.h"
#include "player/SaveWriter.h"

class GameData final : public TheGameComponent {
 public:
  GameData();
  ~GameData() override;
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // Names the save file after the package identifier, reads it, and starts listening for quit and background.
  void Init() override;
  // Every frame: collects the outcome of a finished write and counts the pending write down in frame time.
  void Update() override;
  void OnDestroy() override;

  // The record (made fresh if there is none), or null when the service is missing.
  [[nodiscard]] static PlayerDataModel* GetPlayerData();
  // Stores a finished run, won or lost, and schedules a save.
  static void SetProgress(ETypeRegion type, ETypeGame mode, bool isWin, int score);
  // Counts the daily ten of day `day` with its first-tap marks (bit i: question i right), unless an attempt
  // of that day counted already, and asks for a save when it counts.
  static void SetDailyResult(int day, int marks);
  // Clears all results and the flags' memory (theme, language and sound stay) and schedules a save.
  static void NewGame();
  // A run begins: counts it in the flags' memory, so that "last asked" can be told in runs. Returns the
  // run's number, 0 without the service.
  static std::int32_t BeginRun();
  // One question answered in any run (`right`: its first tap was right): updates the flag's memory and
  // schedules a save, so that leaving in the middle of a run keeps what was answered.
  static void RecordAnswer(std::int32_t flagId, bool right);
  // Today as the flags' memory counts days: the local date, or the day set by SetToday.
  [[nodiscard]] static std::int32_t Today();
  // Fixes the day for tests and scripts (a day number as engine::Calendar gives); a negative one goes back
  // to the clock.
  static void SetToday(std::int32_t day);
  static void SetSoundVolume(float volume);
  // The record's volume, or 0 without the service.
  [[nodiscard]] static float GetSoundVolume();
  // Schedules a save `_constWaitTime` seconds of frame time from now; every call restarts the delay.
  static void SaveInTime();

  // Writes a pending save now and waits for it. Returns false when a save is still pending (the write
  // failed, or this copy does not save).
  bool FlushPendingSave();
  // Waits for the write in flight, if any, and takes its outcome as the next frame would.
  void WaitForWrites();
  [[nodiscard]] bool IsSavePending() const { return _isNeedSave; }
  // False when this copy plays without saving: another copy owns the folder, or the save file could not be
  // read or kept.
  [[nodiscard]] bool SavingAllowed() const { return !_savingBlocked; }
  [[nodiscard]] const std::string& FileName() const { return _fileName; }

  // How many kept copies of damaged save files stay beside the save; older ones are removed.
  static constexpr int KeptBadCopies = 3;

 private:
  void Load();
  void UpdateTimer();
  // The record as text for a write, with the theme and language as they are now, marked as in flight;
  // nothing when this copy may not write now (a failure is logged once per series).
  std::optional<std::string> BeginWrite();
  // Hands the record to the writer; false when it cannot be written now.
  bool StartSave();
  // Takes the outcome of a finished write: "Save Game", or the failure (logged once per series).
  void CollectOutcome();
  // Makes this copy the folder's one writer, once; false when it cannot be (yet).
  bool EnsureOwner();
  void BlockSaving(const std::string& why);
  void ReportFailure(const std::string& why);
  // Keeps the damaged save file's bytes beside it before anything writes over it; false when it could not.
  bool KeepBadCopy(const std::string& path, const std::string& content, std::string& copyPath);
  [[nodiscard]] std::string SavePath() const;
  PlayerDataModel& Record();
  void StopListening();

  std::string _fileName;
  std::unique_ptr<PlayerDataModel> _playerDataModel;
  bool _isNeedSave = false;
  float _timeToNextSave = 0;
  float _constWaitTime = 2;
  bool _saveFailing = false;
  bool _savingBlocked = false;
  // Every change counts up; a write clears the pending save only when no change came after it was taken.
  std::uint64_t _changes = 0;
  std::uint64_t _changesInFlight = 0;
  bool _writeInFlight = false;
  FolderLock _lock;
  std::unique_ptr<SaveWriter> _writer;
  int _quitListener = 0;
  int _backgroundListener = 0;
};
