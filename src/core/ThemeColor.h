#pragma once
// A colour for each theme: what a themed element shows by day and by night.
#include "engine/Math.h"

struct ThemeColor {
  engine::Color day;
  engine::Color night;
};
