#!/usr/bin/python3
"""Writes src/core/Palette.h, the game's colours for the C++ code, from artlib/palette.py, the colours the
pictures are drawn with, so that the art, the code and the tests share one source.

  palette_header.py           rewrite the header (tools/art/build.sh runs this)
  palette_header.py --check   exit 1, naming the difference, when the committed header is not what the
                              palette gives (./test runs this)
"""
import difflib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from artlib.palette import PALETTE, REGION, USES  # noqa: E402

HEADER = os.path.join(HERE, "..", "..", "src", "core", "Palette.h")


def pascal(key):
    return "".join(part.capitalize() for part in key.split("_"))


def hex_literal(colour):
    value = colour.lstrip("#").upper()
    if len(value) != 6 or any(c not in "0123456789ABCDEF" for c in value):
        raise ValueError(f"not a #RRGGBB colour: {colour}")
    return f"Color::Hex(0x{value})"


def render():
    day, night = PALETTE["day"], PALETTE["night"]
    if day.keys() != night.keys():
        raise ValueError(f"day and night name different colours: {sorted(day.keys() ^ night.keys())}")
    if REGION["day"].keys() != REGION["night"].keys():
        raise ValueError("day and night name different regions")
    lines = [
        "#pragma once",
        "// The art's colours by day and by night, the values the pictures are drawn with. Made by",
        "// tools/art/palette_header.py from tools/art/artlib/palette.py: change the colours there and run it",
        "// (or tools/art/build.sh); ./test fails while this file and the palette differ.",
        '#include "core/ThemeColor.h"',
        "",
        "namespace art {",
        "using engine::Color;",
    ]
    for key in day:
        lines.append(f"// {USES[key]}")
        lines.append(f"inline constexpr ThemeColor {pascal(key)}{{{hex_literal(day[key])}, {hex_literal(night[key])}}};")
    lines.append("")
    lines.append("// One colour per region: its icon, its globe, its part of the world map.")
    for key in REGION["day"]:
        lines.append(f"inline constexpr ThemeColor Region{pascal(key)}{{{hex_literal(REGION['day'][key])}, "
                     f"{hex_literal(REGION['night'][key])}}};")
    lines.append("}  // namespace art")
    return "\n".join(lines) + "\n"


def main():
    text = render()
    if "--check" in sys.argv:
        current = open(HEADER).read() if os.path.exists(HEADER) else ""
        if current != text:
            sys.stdout.writelines(difflib.unified_diff(current.splitlines(True), text.splitlines(True),
                                                       "src/core/Palette.h", "from tools/art/artlib/palette.py"))
            print("src/core/Palette.h differs from the palette: run tools/art/palette_header.py")
            return 1
        print("palette: src/core/Palette.h matches tools/art/artlib/palette.py")
        return 0
    with open(HEADER, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
