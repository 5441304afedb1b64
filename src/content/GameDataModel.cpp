/*
 * Builds the flags set, loads it, then passes its distinct ids to the look-alike table, so the set
 * must load first. The static getters find the attached registry through TheGame and answer null
 * or nullopt without one; otherwise a content kind is resolved by Set.
 */
#include "content/GameDataModel.h"

#include <set>
#include <stdexcept>
#include <string>

#include "content/ContentError.h"
#include "content/FlagsDataModel.h"
#include "core/TheGame.h"
#include "engine/sys/Log.h"

void GameDataModel::Init() {
  _data[ETypeDataModel::Flags] = std::make_unique<FlagsDataModel>();
  for (auto& [kind, set] : _data) set->Init();
  std::set<int> ids;
  for (const IGameDataParticleModel* item : _data[ETypeDataModel::Flags]->GetData())
    ids.insert(item->GetID());
  // Only this step's ContentError is caught; the same error from a set's Init above leaves the
  // function.
  try {
    _lookAlikes.Init(ids);
  } catch (const ContentError& error) {
    engine::Log::Error(std::string("Look-alikes left out: ") + error.what());
  }
}

const LookAlikes* GameDataModel::GetLookAlikes() {
  GameDataModel* registry = TheGame::GetComponent<GameDataModel>();
  // Points into the registry, so it lasts no longer than that object.
  return registry ? &registry->_lookAlikes : nullptr;
}

const IGameDataModel& GameDataModel::Set(ETypeDataModel eTypeData) const {
  auto it = _data.find(eTypeData);
  if (it == _data.end()) {
    throw std::out_of_range("no content set of kind " + std::to_string(static_cast<int>(eTypeData)));
  }
  return *it->second;
}

const GameDataList* GameDataModel::GetData(ETypeDataModel eTypeData) {
  GameDataModel* registry = TheGame::GetComponent<GameDataModel>();
  if (!registry) return nullptr;
  return &registry->Set(eTypeData).GetData();
}

std::optional<std::string> GameDataModel::GetNameSprite(ETypeDataModel eTypeData) {
  GameDataModel* registry = TheGame::GetComponent<GameDataModel>();
  if (!registry) return std::nullopt;
  return registry->Set(eTypeData).GetNameSprite();
}
