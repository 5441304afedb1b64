#pragma once
// A region of the world. Items carry Europe to Oceania; All (the whole world) is a choice that selects
// every item, and None means no region has been chosen yet. Saved as the integer.
#include <cstdint>

enum class ETypeRegion : std::int32_t {
  None = -1,
  Europe = 0,
  Asia = 1,
  America = 2,
  Africa = 3,
  Oceania = 4,
  All = 5
};
