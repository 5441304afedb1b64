#pragma once
// A content set: it loads itself once and hands out its items. The set owns the items; the list it hands
// out is its own (the same object at every call, in load order) and holds non-owning pointers.
#include <string>
#include <vector>

#include "content/IGameDataParticleModel.h"

using GameDataList = std::vector<IGameDataParticleModel*>;

class IGameDataModel {
 public:
  virtual ~IGameDataModel() = default;

  // Fills the set; throws when its file is missing or malformed.
  virtual void Init() = 0;
  [[nodiscard]] virtual const GameDataList& GetData() const = 0;
  // What names the set's pictures; empty for the flags, whose pictures are named by id alone.
  [[nodiscard]] virtual std::string GetNameSprite() const = 0;
};
