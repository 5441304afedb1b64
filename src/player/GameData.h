#pragma once
// The player-data service on the application root: owns the player record, reads it from the save file at
// boot and writes it back a short time after each change, so that a burst of changes costs one write. A
// pending write is also made at once when the app quits or goes to the background.
#include <memory>
#include <string>

#include "content/ETypeRegion.h"
#include "core/TheGame.h"
#include "player/ETypeGame.h"
#include "player/PlayerDataModel.h"

class GameData final : public TheGameComponent {
 public:
  GameData() = default;
  ~GameData() override;
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // Names the save file after the package identifier, reads it, and starts listening for quit and background.
  void Init() override;
  // Every frame: counts the pending write down in frame time.
  void Update() override;
  void OnDestroy() override;

  // The record (made fresh if there is none), or null when the service is missing.
  [[nodiscard]] static PlayerDataModel* GetPlayerData();
  // Stores a finished run, won or lost, and schedules a save.
  static void SetProgress(ETypeRegion type, ETypeGame mode, bool isWin, int score);
  // Clears all results (theme, language and sound stay) and schedules a save.
  static void NewGame();
  static void SetSoundVolume(float volume);
  // The record's volume, or 0 without the service.
  [[nodiscard]] static float GetSoundVolume();
  // Schedules a save `_constWaitTime` seconds of frame time from now; every call restarts the delay.
  static void SaveInTime();

  // Writes a pending save now. Returns false when a save is still pending (the write failed).
  bool FlushPendingSave();
  [[nodiscard]] bool IsSavePending() const { return _isNeedSave; }
  [[nodiscard]] const std::string& FileName() const { return _fileName; }

 private:
  void Load();
  void UpdateTimer();
  // Returns false when the write failed; the first failure of a series is logged, later ones are not.
  bool SaveToFile();
  PlayerDataModel& Record();
  void StopListening();

  std::string _fileName;
  std::unique_ptr<PlayerDataModel> _playerDataModel;
  bool _isNeedSave = false;
  float _timeToNextSave = 0;
  float _constWaitTime = 2;
  bool _saveFailing = false;
  int _quitListener = 0;
  int _backgroundListener = 0;
};
