#pragma once
// The art's colours by day and by night, the values the pictures are drawn with. Made by
// tools/art/palette_header.py from tools/art/artlib/palette.py: change the colours there and run it
// (or tools/art/build.sh); ./test fails while this file and the palette differ.
#include "core/ThemeColor.h"

namespace art {
using engine::Color;
// sky gradient, top
inline constexpr ThemeColor SkyTop{Color::Hex(0x3AA8F2), Color::Hex(0x07142F)};
// sky gradient, middle
inline constexpr ThemeColor SkyMid{Color::Hex(0x7DC7F7), Color::Hex(0x10285A)};
// sky gradient, horizon
inline constexpr ThemeColor SkyBottom{Color::Hex(0xD2F0FF), Color::Hex(0x1F4A80)};
// clouds
inline constexpr ThemeColor Cloud{Color::Hex(0xFFFFFF), Color::Hex(0x2C4C80)};
// sun by day, moon by night
inline constexpr ThemeColor Sun{Color::Hex(0xFFD23F), Color::Hex(0xFFE29A)};
// halo of the sun or moon
inline constexpr ThemeColor SunGlow{Color::Hex(0xFFF1A8), Color::Hex(0xFFE29A)};
// sea on globes
inline constexpr ThemeColor Ocean{Color::Hex(0x2E8FE6), Color::Hex(0x163E6C)};
// land of other continents on region globes
inline constexpr ThemeColor Land{Color::Hex(0xD3ECFF), Color::Hex(0x2C5F8A)};
// rim and outline of globes
inline constexpr ThemeColor GlobeRim{Color::Hex(0xFFFFFF), Color::Hex(0x9CC7F0)};
// plain colour under the scene (the colour layer)
inline constexpr ThemeColor Ground{Color::Hex(0xFFFFFF), Color::Hex(0x000000)};
// main text on faces and on the ground
inline constexpr ThemeColor Text{Color::Hex(0x1D3557), Color::Hex(0xEAF2FF)};
// secondary text (score line, captions)
inline constexpr ThemeColor TextSoft{Color::Hex(0x5B6F8C), Color::Hex(0x9FB3CF)};
// text and glyphs on primary and accent faces
inline constexpr ThemeColor TextOnAccent{Color::Hex(0xFFFFFF), Color::Hex(0x0B1A3A)};
// button, card and panel faces
inline constexpr ThemeColor Face{Color::Hex(0xFFFFFF), Color::Hex(0x1C3160)};
// second face colour (alternate rows, tiles)
inline constexpr ThemeColor FaceAlt{Color::Hex(0xEAF5FF), Color::Hex(0x24406F)};
// main buttons, icons, slider, clock dial
inline constexpr ThemeColor Primary{Color::Hex(0x2A73D6), Color::Hex(0x3FB5A8)};
// call-to-action buttons (continue, like), slider knob, clock fill
inline constexpr ThemeColor Accent{Color::Hex(0xC2410C), Color::Hex(0xFFC94D)};
// highlights
inline constexpr ThemeColor Accent2{Color::Hex(0xFFC53D), Color::Hex(0xFFE08A)};
// right answer
inline constexpr ThemeColor Success{Color::Hex(0x2DBE7E), Color::Hex(0x3CCB8E)};
// wrong answer, blocked overlay, reset button
inline constexpr ThemeColor Error{Color::Hex(0xE5484D), Color::Hex(0xF0606A)};
// hearts
inline constexpr ThemeColor Heart{Color::Hex(0xFF4F6D), Color::Hex(0xFF6B81)};
// lit star
inline constexpr ThemeColor StarOn{Color::Hex(0xFFC53D), Color::Hex(0xFFD35C)};
// unlit star
inline constexpr ThemeColor StarOff{Color::Hex(0x7A8AA3), Color::Hex(0x7B92B8)};
// frames of flag pictures, empty tracks
inline constexpr ThemeColor Outline{Color::Hex(0xD3DCE8), Color::Hex(0x34496E)};
// drop shadow colour (25% alpha by day, 45% by night)
inline constexpr ThemeColor Shadow{Color::Hex(0x1D3557), Color::Hex(0x000000)};

// One colour per region: its icon, its globe, its part of the world map.
inline constexpr ThemeColor RegionEurope{Color::Hex(0x8B6CF6), Color::Hex(0xA48BF7)};
inline constexpr ThemeColor RegionAsia{Color::Hex(0xF25F5C), Color::Hex(0xF47C7A)};
inline constexpr ThemeColor RegionAmerica{Color::Hex(0x2EBD74), Color::Hex(0x4FCB8B)};
inline constexpr ThemeColor RegionAfrica{Color::Hex(0xFF9F1C), Color::Hex(0xFFB347)};
inline constexpr ThemeColor RegionOceania{Color::Hex(0xEC5FA8), Color::Hex(0xF07CB8)};
inline constexpr ThemeColor RegionWorld{Color::Hex(0x14B8A6), Color::Hex(0x3CCABB)};
}  // namespace art
