#pragma once
// The content registry, a service of the application root: it owns the content sets by kind and gives
// callers their items. The flags set is the one registered; it is read when the service is set up.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/ETypeDataModel.h"
#include "content/IGameDataModel.h"
#include "core/TheGameComponent.h"

class GameDataModel final : public TheGameComponent {
 public:
  // Registers the sets and reads them; a malformed file ends it with the set's error.
  void Init() override;

  // The items of a kind, or null when the service is not attached. A kind with no set throws
  // std::out_of_range.
  [[nodiscard]] static const GameDataList* GetData(ETypeDataModel eTypeData);
  // The picture naming of a kind, or nullopt when the service is not attached; throws like GetData.
  [[nodiscard]] static std::optional<std::string> GetNameSprite(ETypeDataModel eTypeData);

  // The set of a kind on this registry; throws std::out_of_range for a kind with no set.
  [[nodiscard]] const IGameDataModel& Set(ETypeDataModel eTypeData) const;

 private:
  std::map<ETypeDataModel, std::unique_ptr<IGameDataModel>> _data;
};
