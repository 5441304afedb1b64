#pragma once
// One flag of the flags set: its id (also the name of its picture), its region key as read and the
// country's name per language. Owned by FlagsDataModel.
#include <map>
#include <string>

#include "content/ETypeRegion.h"
#include "content/IGameDataParticleModel.h"
#include "content/Language.h"

class FlagDataModel final : public IGameDataParticleModel {
 public:
  int Id = 0;
  std::string region;
  std::map<Language, std::string> Names;

  [[nodiscard]] ETypeRegion ETypeData() const override { return _eTypeData; }
  void SetETypeData(ETypeRegion value) override { _eTypeData = value; }
  [[nodiscard]] int GetID() const override { return Id; }
  // The name in the current language of the text table, else the English one (empty when neither exists).
  [[nodiscard]] const std::string& GetName() const override;

 private:
  ETypeRegion _eTypeData = ETypeRegion::None;
};
