#pragma once
// The kind of a content set. Only Flags has a registered set.
#include <cstdint>

enum class ETypeDataModel : std::int32_t {
  None = 0,
  Flags = 1,
  Capitals = 2,
  States = 3,
  Presidents = 4,
  Map = 5
};
