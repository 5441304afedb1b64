#pragma once
// One content item as all quiz code sees it: an id unique within its set, a region and a display name in
// the current language.
#include <string>

#include "content/ETypeRegion.h"

class IGameDataParticleModel {
 public:
  virtual ~IGameDataParticleModel() = default;

  [[nodiscard]] virtual ETypeRegion ETypeData() const = 0;
  virtual void SetETypeData(ETypeRegion region) = 0;
  [[nodiscard]] virtual int GetID() const = 0;
  // Looked up at each call, so it follows the current language at once.
  [[nodiscard]] virtual const std::string& GetName() const = 0;
};
