"""The colours of the game, by theme. The README lists the same values as
hex and as 0..1 floats (tools/art/gen.py --palette prints that table)."""

PALETTE = {
    "day": {
        "sky_top": "#3AA8F2",
        "sky_mid": "#7DC7F7",
        "sky_bottom": "#D2F0FF",
        "cloud": "#FFFFFF",
        "sun": "#FFD23F",
        "sun_glow": "#FFF1A8",
        "ocean": "#2E8FE6",
        "land": "#D3ECFF",
        "globe_rim": "#FFFFFF",
        "ground": "#FFFFFF",       # the plain colour below the scene (the colour layer)
        "text": "#1D3557",         # main text on light faces
        "text_soft": "#5B6F8C",    # secondary text
        "text_on_accent": "#FFFFFF",
        "face": "#FFFFFF",         # button and panel faces
        "face_alt": "#EAF5FF",     # second face colour (answer buttons, tiles)
        "primary": "#2A73D6",      # main buttons, slider fill, clock back (white text on it reaches 4.5:1)
        "accent": "#C2410C",       # call-to-action buttons, clock fill (white text on it reaches 4.5:1)
        "accent_2": "#FFC53D",     # highlights
        "success": "#2DBE7E",
        "error": "#E5484D",        # wrong answer, blocked overlay
        "heart": "#FF4F6D",
        "star_on": "#FFC53D",
        "star_off": "#7A8AA3",     # 3:1 on faces and tiles, so a star still to win shows
        "outline": "#D3DCE8",      # quiet frames and empty tracks
        "shadow": "#1D3557",       # drop shadow colour (use at 25% alpha)
    },
    "night": {
        "sky_top": "#07142F",
        "sky_mid": "#10285A",
        "sky_bottom": "#1F4A80",
        "cloud": "#2C4C80",
        "sun": "#FFE29A",          # the moon
        "sun_glow": "#FFE29A",
        "ocean": "#163E6C",
        "land": "#2C5F8A",
        "globe_rim": "#9CC7F0",
        "ground": "#000000",
        "text": "#EAF2FF",
        "text_soft": "#9FB3CF",
        "text_on_accent": "#0B1A3A",
        "face": "#1C3160",
        "face_alt": "#24406F",
        "primary": "#3FB5A8",      # muted teal
        "accent": "#FFC94D",       # warm yellow
        "accent_2": "#FFE08A",
        "success": "#3CCB8E",
        "error": "#F0606A",
        "heart": "#FF6B81",
        "star_on": "#FFD35C",
        "star_off": "#7B92B8",
        "outline": "#34496E",
        "shadow": "#000000",
    },
}

# What each colour is for, as the README lists it.
USES = {
    "sky_top": "sky gradient, top", "sky_mid": "sky gradient, middle", "sky_bottom": "sky gradient, horizon",
    "cloud": "clouds", "sun": "sun by day, moon by night", "sun_glow": "halo of the sun or moon",
    "ocean": "sea on globes", "land": "land of other continents on region globes",
    "globe_rim": "rim and outline of globes", "ground": "plain colour under the scene (the colour layer)",
    "text": "main text on faces and on the ground", "text_soft": "secondary text (score line, captions)",
    "text_on_accent": "text and glyphs on primary and accent faces", "face": "button, card and panel faces",
    "face_alt": "second face colour (alternate rows, tiles)", "primary": "main buttons, icons, slider, clock dial",
    "accent": "call-to-action buttons (continue, like), slider knob, clock fill", "accent_2": "highlights",
    "success": "right answer", "error": "wrong answer, blocked overlay, reset button",
    "heart": "hearts", "star_on": "lit star", "star_off": "unlit star",
    "outline": "frames of flag pictures, empty tracks",
    "shadow": "drop shadow colour (25% alpha by day, 45% by night)",
}

# One colour per region, used on the globes, the region icons and the world map.
REGION = {
    "day": {"europe": "#8B6CF6", "asia": "#F25F5C", "america": "#2EBD74",
            "africa": "#FF9F1C", "oceania": "#EC5FA8", "world": "#14B8A6"},
    "night": {"europe": "#A48BF7", "asia": "#F47C7A", "america": "#4FCB8B",
              "africa": "#FFB347", "oceania": "#F07CB8", "world": "#3CCABB"},
}

# Hill colours of the front pictures: far, middle, near.
HILLS = {
    "day": {
        "green": ("#A9E4C3", "#72CF95", "#43B472"),
        "teal": ("#A7E0D6", "#6CC7B3", "#3AAA93"),
        "meadow": ("#C4E7A6", "#8ECB74", "#5BAF55"),
        "savanna": ("#F6D58E", "#EDB95E", "#D99A3E"),
        "coast": ("#8FD9E8", "#F4DFA3", "#5CC08A"),
    },
    "night": {
        "green": ("#1F5763", "#184552", "#10323D"),
        "teal": ("#1C5560", "#15434F", "#0E313C"),
        "meadow": ("#22525E", "#1A414E", "#12303B"),
        "savanna": ("#3E4A6B", "#303B5A", "#222B46"),
        "coast": ("#1B4E6E", "#33466A", "#123A44"),
    },
}


def rgb(hexcol):
    h = hexcol.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ra, rb))


def darken(c, t):
    return mix(c, "#000000", t)


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def floats(hexcol):
    return tuple(round(v / 255.0, 3) for v in rgb(hexcol))
