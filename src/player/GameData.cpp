#include "player/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "core/FileUtils.h"
#include "core/PathUtils.h"
#include "engine/sys/Application.h"
#include "engine/sys/Calendar.h"
#include "engine/sys/Log.h"
#include "engine/sys/Time.h"

GameData::GameData() : _writer(std::make_unique<SaveWriter>()) {}

GameData::~GameData() {
  StopListening();
  // The writer finishes what it was given before the lock goes: the folder keeps one writer to the end.
  _writer.reset();
  _lock.Release();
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

std::string GameData::SavePath() const {
  return PathUtils::Get() + _fileName;
}

void GameData::BlockSaving(const std::string& why) {
  if (_savingBlocked) return;
  _savingBlocked = true;
  engine::Log::Error("Playing without saving: " + why);
}

bool GameData::EnsureOwner() {
  if (_lock.Owned()) return true;
  if (_savingBlocked) return false;
  const std::string path = SavePath();
  switch (_lock.TryAcquire(path + ".lock")) {
    case FolderLock::State::Owned: {
      // Only the owner may clear what killed writers left: another copy's file would be its write in flight.
      const int removed = FileUtils::RemoveStaleTemporaries(path);
      if (removed > 0) {
        engine::Log::Warning("Removed " + std::to_string(removed) + " unfinished save file(s) beside " +
                             path);
      }
      return true;
    }
    case FolderLock::State::Taken:
      BlockSaving("another copy of the game is using " + path);
      return false;
    case FolderLock::State::Failed:
      break;
  }
  return false;
}

bool GameData::KeepBadCopy(const std::string& path, const std::string& content, std::string& copyPath) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::filesystem::path target(path);
  const std::string base = target.filename().string() + ".bad-" + stamp;
  // Several in one second get "-02", "-03", ... after the highest there is, so that the names sort by age
  // even after older ones were removed.
  int highest = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == base) {
      highest = std::max(highest, 1);
    } else if (name.rfind(base + "-", 0) == 0) {
      highest = std::max(highest, std::atoi(name.c_str() + base.size() + 1));
    }
  }
  const int next = highest + 1;
  copyPath =
      (target.parent_path() / (next == 1 ? base : base + (next < 10 ? "-0" : "-") + std::to_string(next)))
          .string();
  try {
    FileUtils::WriteFileAtomically(copyPath, content);
  } catch (const std::exception& e) {
    copyPath = e.what();
    return false;
  }
  // Keep the newest few: the names sort by time.
  const std::string prefix = target.filename().string() + ".bad-";
  std::vector<std::filesystem::path> copies;
  for (std::filesystem::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.find(".tmp") == std::string::npos) copies.push_back(it->path());
  }
  std::sort(copies.begin(), copies.end());
  for (std::size_t i = 0; i + KeptBadCopies < copies.size(); ++i) std::filesystem::remove(copies[i], ec);
  return true;
}

void GameData::Load() {
  const std::string path = SavePath();
  _playerDataModel.reset();
  EnsureOwner();
  const FileUtils::ReadResult read = FileUtils::ReadDataFile(path);
  if (read.state == FileUtils::ReadResult::State::Absent) {
    Record();
    return;
  }
  if (read.state == FileUtils::ReadResult::State::Unreadable) {
    // Whatever is there may hold the player's progress: never write over it.
    Record();
    BlockSaving("the save file could not be read: " + read.error);
    return;
  }
  const std::string line = read.text.substr(0, read.text.find('\n'));
  if (line.empty() || line == "\r") {
    // An empty file cannot come from the atomic writer, so the disk lost data; say so.
    engine::Log::Error("Save file " + path + " is empty, starting with a new record");
    Record();
    return;
  }
  std::vector<std::string> problems;
  try {
    PlayerDataModel::ReadResult result = PlayerDataModel::Read(line);
    _playerDataModel = std::make_unique<PlayerDataModel>(std::move(result.record));
    problems = std::move(result.problems);
  } catch (const std::exception& e) {
    problems = {std::string("nothing could be read: ") + e.what()};
    Record();
  }
  if (!problems.empty()) {
    // The next save drops what could not be read; the file as it was stays beside it.
    std::string summary = problems.front();
    if (problems.size() > 1) summary += " (and " + std::to_string(problems.size() - 1) + " more)";
    std::string copy;
    if (!_lock.Owned()) {
      engine::Log::Error("Save file " + path + " is damaged: " + summary);
    } else if (KeepBadCopy(path, read.text, copy)) {
      engine::Log::Error("Save file " + path + " is damaged, kept as " + copy + ": " + summary);
    } else {
      engine::Log::Error("Save file " + path + " is damaged: " + summary);
      BlockSaving("the damaged save file could not be kept: " + copy);
    }
  }
  if (DaySwitcher::Instance()) DaySwitcher::Instance()->IsDay = _playerDataModel->isDay;
  if (_playerDataModel->langId != -1 && Lang::Instance()) {
    Lang::Instance()->SetCurLang(static_cast<Language>(_playerDataModel->langId));
  }
}

void GameData::UpdateTimer() {
  CollectOutcome();
  if (!_isNeedSave || _savingBlocked) return;
  _timeToNextSave -= engine::Time::DeltaTime();
  if (_timeToNextSave > 0 || _writeInFlight) return;
  // A failed write stays pending and is tried again next frame.
  StartSave();
}

void GameData::ReportFailure(const std::string& why) {
  // Retried every frame: one line for the whole series, not sixty a second.
  if (!_saveFailing) engine::Log::Error("Save Game failed, will retry: " + why);
  _saveFailing = true;
}

std::optional<std::string> GameData::BeginWrite() {
  if (_savingBlocked || !EnsureOwner()) {
    if (!_savingBlocked) ReportFailure(_lock.Error());
    return std::nullopt;
  }
  PlayerDataModel& record = Record();
  if (DaySwitcher::Instance()) record.isDay = DaySwitcher::Instance()->IsDay;
  if (Lang::Instance()) record.langId = static_cast<std::int32_t>(Lang::Instance()->CurLang());
  _changesInFlight = _changes;
  _writeInFlight = true;
  return record.ToJson();
}

bool GameData::StartSave() {
  std::optional<std::string> text = BeginWrite();
  if (!text) return false;
  _writer->Post(SavePath(), std::move(*text));
  return true;
}

void GameData::CollectOutcome() {
  const std::optional<SaveWriter::Outcome> outcome = _writer->TakeOutcome();
  if (!outcome) return;
  _writeInFlight = false;
  if (!outcome->ok) {
    ReportFailure(outcome->error);
    return;
  }
  _saveFailing = false;
  if (_changesInFlight == _changes) _isNeedSave = false;
  engine::Application::DataWritten();
  engine::Log::Info("Save Game");
}

void GameData::WaitForWrites() {
  _writer->Wait();
  CollectOutcome();
}

bool GameData::FlushPendingSave() {
  CollectOutcome();
  if (!_isNeedSave) {
    // A write handed over a moment ago must still reach the disk before the app goes.
    WaitForWrites();
    return !_isNeedSave;
  }
  std::optional<std::string> text = BeginWrite();
  if (!text) return false;
  _writer->Write(SavePath(), std::move(*text));
  CollectOutcome();
  return !_isNeedSave;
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

void GameData::SetDailyResult(int day, int marks) {
  if (PlayerDataModel* record = GetPlayerData()) {
    if (record->daily.Record(day, marks)) SaveInTime();
  }
}

void GameData::NewGame() {
  if (PlayerDataModel* record = GetPlayerData()) {
    record->progress.NewGame();
    // A reset is a fresh start for the flags' memory too: nothing stays due.
    record->memory = {};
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

std::int32_t GameData::BeginRun() {
  PlayerDataModel* record = GetPlayerData();
  // No save for this alone: the run's first answer asks for one.
  return record ? record->memory.BeginRun() : 0;
}

void GameData::RecordAnswer(std::int32_t flagId, bool right) {
  if (PlayerDataModel* record = GetPlayerData()) {
    record->memory.Record(flagId, right, Today());
    SaveInTime();
  }
}

namespace {
std::int32_t fixedDay = -1;
}  // namespace

std::int32_t GameData::Today() {
  return fixedDay >= 0 ? fixedDay : engine::Calendar::DayOf(std::time(nullptr));
}

void GameData::SetToday(std::int32_t day) {
  fixedDay = day < 0 ? -1 : day;
}

float GameData::GetSoundVolume() {
  PlayerDataModel* record = GetPlayerData();
  return record ? record->soundVolume : 0.0f;
}

void GameData::SaveInTime() {
  if (GameData* service = TheGame::GetComponent<GameData>()) {
    service->_isNeedSave = true;
    service->_timeToNextSave = service->_constWaitTime;
    ++service->_changes;
  }
}
