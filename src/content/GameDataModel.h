#pragma once
// The content registry, a service of the application root: it owns the content sets by kind and gives
// callers their items. The flags set is the one registered; it is read when the service is set up, and with
// it the groups of flags that look alike.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/ETypeDataModel.h"
#include "content/IGameDataModel.h"
#include "content/LookAlikes.h"
#include "core/TheGameComponent.h"

class GameDataModel final : public TheGameComponent {
 public:
  // Registers the sets and reads them; a malformed file ends it with the set's error. Then reads the
  // look-alikes of the flags: a missing or malformed file logs one error and leaves them empty, since the
  // quiz plays without them.
  void Init() override;

  // The items of a kind, or null when the service is not attached. A kind with no set throws
  // std::out_of_range.
  [[nodiscard]] static const GameDataList* GetData(ETypeDataModel eTypeData);
  // The picture naming of a kind, or nullopt when the service is not attached; throws like GetData.
  [[nodiscard]] static std::optional<std::string> GetNameSprite(ETypeDataModel eTypeData);

  // The look-alikes of the flags, or null when the service is not attached.
  [[nodiscard]] static const LookAlikes* GetLookAlikes();

  // The set of a kind on this registry; throws std::out_of_range for a kind with no set.
  [[nodiscard]] const IGameDataModel& Set(ETypeDataModel eTypeData) const;
  [[nodiscard]] const LookAlikes& FlagLookAlikes() const { return _lookAlikes; }

 private:
  std::map<ETypeDataModel, std::unique_ptr<IGameDataModel>> _data;
  LookAlikes _lookAlikes;
};
