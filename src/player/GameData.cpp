#include "player/GameData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "core/FileUtils.h"
#include "core/PathUtils.h"
#include "engine/sys/Application.h"
#include "engine/sys/Log.h"
#include "engine/sys/Time.h"

GameData::~GameData() {
  StopListening();
}

void GameData::Init() {
  _fileName = engine::Application::Identifier() + ".data";
  Load();
  StopListening();
  // Without these a run finished in the last two seconds before leaving would never reach the file.
  _quitListener = engine::Application::AddQuitListener([this] { FlushPendingSave(); });
  _backgroundListener = engine::Application::AddBackgroundListener([this](bool inBackground) {
    if (inBackground) FlushPendingSave();
  });
}

void GameData::OnDestroy() {
  StopListening();
}

void GameData::StopListening() {
  if (_quitListener) engine::Application::RemoveListener(_quitListener);
  if (_backgroundListener) engine::Application::RemoveListener(_backgroundListener);
  _quitListener = _backgroundListener = 0;
}

void GameData::Update() {
  UpdateTimer();
}

PlayerDataModel& GameData::Record() {
  if (!_playerDataModel) {
    _playerDataModel = std::make_unique<PlayerDataModel>();
    _playerDataModel->Init();
  }
  return *_playerDataModel;
}

void GameData::Load() {
  const std::string path = PathUtils::Get() + _fileName;
  std::optional<std::string> text;
  try {
    text = FileUtils::LoadTextFromFile(_fileName);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Save file unreadable, starting with a new record: ") + e.what());
    text = std::string();
  }
  _playerDataModel.reset();
  if (!text || text->empty()) {
    // No file is a first start. A file that exists but is empty cannot come from the atomic writer, so it
    // means the disk lost data; say so.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
      engine::Log::Error("Save file " + path + " is empty, starting with a new record");
    }
    Record();
    return;
  }
  try {
    // The whole record is read before any of it is used, so a damaged file is never applied in part.
    _playerDataModel = std::make_unique<PlayerDataModel>(PlayerDataModel::FromJson(*text));
  } catch (const std::exception& e) {
    engine::Log::Error("Save file " + path + " is damaged, starting with a new record: " + e.what());
    Record();
    return;
  }
  if (DaySwitcher::Instance()) DaySwitcher::Instance()->IsDay = _playerDataModel->isDay;
  if (_playerDataModel->langId != -1 && Lang::Instance()) {
    Lang::Instance()->SetCurLang(static_cast<Language>(_playerDataModel->langId));
  }
}

void GameData::UpdateTimer() {
  if (!_isNeedSave) return;
  _timeToNextSave -= engine::Time::DeltaTime();
  if (_timeToNextSave > 0) return;
  // A failed write stays pending and is tried again next frame.
  if (SaveToFile()) _isNeedSave = false;
}

bool GameData::FlushPendingSave() {
  if (!_isNeedSave) return true;
  if (!SaveToFile()) return false;
  _isNeedSave = false;
  return true;
}

bool GameData::SaveToFile() {
  PlayerDataModel& record = Record();
  if (DaySwitcher::Instance()) record.isDay = DaySwitcher::Instance()->IsDay;
  if (Lang::Instance()) record.langId = static_cast<std::int32_t>(Lang::Instance()->CurLang());
  try {
    FileUtils::SaveTextToFile(_fileName, record.ToJson());
  } catch (const std::exception& e) {
    // Retried every frame: one line for the whole series, not sixty a second.
    if (!_saveFailing) engine::Log::Error(std::string("Save Game failed, will retry: ") + e.what());
    _saveFailing = true;
    return false;
  }
  _saveFailing = false;
  engine::Application::DataWritten();
  engine::Log::Info("Save Game");
  return true;
}

PlayerDataModel* GameData::GetPlayerData() {
  GameData* service = TheGame::GetComponent<GameData>();
  return service ? &service->Record() : nullptr;
}

void GameData::SetProgress(ETypeRegion type, ETypeGame mode, bool isWin, int score) {
  if (PlayerDataModel* record = GetPlayerData()) {
    record->progress.SetGameProgress(type, mode, isWin, score);
    SaveInTime();
  }
}

void GameData::NewGame() {
  if (PlayerDataModel* record = GetPlayerData()) {
    record->progress.NewGame();
    SaveInTime();
  }
}

void GameData::SetSoundVolume(float volume) {
  if (PlayerDataModel* record = GetPlayerData()) {
    // The reader refuses a volume outside 0 to 1, so one is never written.
    record->soundVolume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    SaveInTime();
  }
}

float GameData::GetSoundVolume() {
  PlayerDataModel* record = GetPlayerData();
  return record ? record->soundVolume : 0.0f;
}

void GameData::SaveInTime() {
  if (GameData* service = TheGame::GetComponent<GameData>()) {
    service->_isNeedSave = true;
    service->_timeToNextSave = service->_constWaitTime;
  }
}
