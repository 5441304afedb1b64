#pragma once
// The sound effects, by the value buttons and settings files name them with. None plays nothing.
#include <cstdint>

enum class ESound : std::int32_t {
  None = 0,
  Click = 1,
  WrongClick = 2,
  AcceptClick = 3,
  LoseSound = 4,
  WinSound = 5,
};
