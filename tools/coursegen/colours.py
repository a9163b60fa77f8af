"""The course's colour groups, each a hue scheme whose parts sit at fixed luminances, so
every group keeps the same contrasts: side walls and deadly walls at 3:1 or more on the
background, the four cannon kinds a clear step apart in greyscale (turning, fixed,
self-firing and sliding from dark to light), coins and ice the brightest.
Writes content/tables/ColorGroup_Item.csv; course.py rotates the levels across them.

    python3 tools/coursegen/colours.py        # from the repository root
"""
import argparse
import colorsys
import os

from writer import write_csv

# Relative luminance each part is tuned to (as the accessibility guidelines compute it).
LUMINANCE = {
    "BgColor": 0.007,
    "BgBeforeColor": 0.035,
    "TrackColor": 0.12,  # the sliding cannon's track, brighter than the decoration
    "LeftWallColor": 0.16,
    "RightWallColor": 0.19,
    "BoxColor": 0.26,
    "CannonRotation": 0.22,
    "CannonFixed": 0.32,
    "CannonAuto": 0.45,
    "CannonMobile": 0.62,
    "GoldColor": 0.62,
    "IceColor": 0.85,
    "ActorColor": 0.92,
}

FIELDS = ["LeftWallColor", "RightWallColor", "CannonFixed", "CannonRotation", "CannonMobile", "CannonAuto",
          "BgColor", "BgBeforeColor", "BoxColor", "IceColor", "TrackColor", "GoldColor", "ActorColor"]


def _linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (_linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def at_luminance(hue, saturation, target):
    """The colour of this hue and saturation (HLS) whose luminance is nearest target."""
    lo, hi = 0.0, 1.0
    for _ in range(40):
        mid = (lo + hi) / 2
        if luminance(colorsys.hls_to_rgb(hue / 360, mid, saturation)) < target:
            lo = mid
        else:
            hi = mid
    r, g, b = colorsys.hls_to_rgb(hue / 360, (lo + hi) / 2, saturation)
    return "%02X%02X%02XFF" % (round(r * 255), round(g * 255), round(b * 255))


# name, then (hue, saturation) for: background and decoration, walls, deadly walls,
# the four cannons (fixed, turning, sliding, self-firing), ice, coins, ball.
GROUPS = [
    ("Midnight", (228, 0.5), (222, 0.25), (350, 1.0), [(199, 0.9), (234, 1.0), (154, 0.7), (262, 1.0)],
     (195, 0.9), (45, 1.0), (0, 0.0)),
    ("Ember", (10, 0.45), (14, 0.3), (190, 0.7), [(24, 1.0), (350, 0.8), (92, 0.7), (270, 1.0)],
     (190, 1.0), (50, 1.0), (30, 1.0)),
    ("Forest", (150, 0.45), (152, 0.25), (16, 1.0), [(162, 0.55), (208, 0.75), (80, 0.8), (290, 1.0)],
     (190, 1.0), (48, 1.0), (0, 0.0)),
    ("Dusk", (280, 0.4), (285, 0.2), (20, 1.0), [(320, 0.8), (260, 0.9), (55, 0.9), (180, 0.7)],
     (200, 1.0), (42, 1.0), (300, 0.6)),
    ("Ocean", (205, 0.6), (200, 0.3), (12, 1.0), [(190, 0.8), (225, 0.9), (140, 0.7), (35, 1.0)],
     (180, 0.9), (52, 1.0), (190, 1.0)),
    ("Moss", (95, 0.35), (90, 0.2), (330, 1.0), [(70, 0.8), (20, 0.9), (170, 0.7), (200, 0.9)],
     (175, 0.8), (46, 1.0), (60, 0.8)),
    ("Cocoa", (28, 0.35), (30, 0.2), (200, 0.9), [(38, 0.8), (0, 0.75), (180, 0.6), (120, 0.6)],
     (205, 0.9), (54, 1.0), (40, 1.0)),
    ("Slate", (210, 0.15), (210, 0.1), (2, 1.0), [(210, 0.55), (275, 0.7), (100, 0.6), (40, 1.0)],
     (195, 0.8), (50, 1.0), (210, 0.3)),
]


def rows():
    out = []
    for i, (name, bg, wall, box, cannons, ice, gold, ball) in enumerate(GROUPS):
        scheme = {"BgColor": bg, "BgBeforeColor": bg, "TrackColor": bg, "LeftWallColor": wall,
                  "RightWallColor": wall, "BoxColor": box, "CannonFixed": cannons[0], "CannonRotation": cannons[1],
                  "CannonMobile": cannons[2], "CannonAuto": cannons[3], "IceColor": ice, "GoldColor": gold,
                  "ActorColor": ball}
        out.append([i + 1, name] + [at_luminance(*scheme[f], LUMINANCE[f]) for f in FIELDS])
    return out


def main(root):
    write_csv(os.path.join(root, "content", "tables", "ColorGroup_Item.csv"), ["ID", "GroupName"] + FIELDS, rows())


if __name__ == "__main__":
    ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=ROOT, help="the tree to write into (default: this repository)")
    main(parser.parse_args().out)
