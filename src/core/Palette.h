#pragma once
// The art's colours by day and by night, the same values the pictures are drawn with.
#include "core/ThemeColor.h"

namespace art {
using engine::Color;
inline constexpr ThemeColor Text{Color::Hex(0x1D3557), Color::Hex(0xEAF2FF)};
inline constexpr ThemeColor TextSoft{Color::Hex(0x5B6F8C), Color::Hex(0x9FB3CF)};
inline constexpr ThemeColor TextOnAccent{Color::Hex(0xFFFFFF), Color::Hex(0x0B1A3A)};
inline constexpr ThemeColor Face{Color::Hex(0xFFFFFF), Color::Hex(0x1C3160)};
inline constexpr ThemeColor Primary{Color::Hex(0x2F80ED), Color::Hex(0x3FB5A8)};
inline constexpr ThemeColor Accent{Color::Hex(0xFF8A3D), Color::Hex(0xFFC94D)};
inline constexpr ThemeColor Error{Color::Hex(0xE5484D), Color::Hex(0xF0606A)};
inline constexpr ThemeColor Heart{Color::Hex(0xFF4F6D), Color::Hex(0xFF6B81)};
inline constexpr ThemeColor StarOn{Color::Hex(0xFFC53D), Color::Hex(0xFFD35C)};
inline constexpr ThemeColor StarOff{Color::Hex(0xD3DCE8), Color::Hex(0x34496E)};

inline constexpr ThemeColor RegionEurope{Color::Hex(0x8B6CF6), Color::Hex(0xA48BF7)};
inline constexpr ThemeColor RegionAsia{Color::Hex(0xF25F5C), Color::Hex(0xF47C7A)};
inline constexpr ThemeColor RegionAmerica{Color::Hex(0x2EBD74), Color::Hex(0x4FCB8B)};
inline constexpr ThemeColor RegionAfrica{Color::Hex(0xFF9F1C), Color::Hex(0xFFB347)};
inline constexpr ThemeColor RegionOceania{Color::Hex(0xEC5FA8), Color::Hex(0xF07CB8)};
inline constexpr ThemeColor RegionWorld{Color::Hex(0x14B8A6), Color::Hex(0x3CCABB)};
}  // namespace art
