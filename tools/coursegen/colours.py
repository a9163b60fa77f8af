"""The course's sixteen colour schemes. Each is drawn on its own: dark, mid-tone and
light backgrounds, neon, muted, pastel and single-hue looks, with the parts set at
luminances of the scheme's own choosing (not one pattern turned round the hue wheel).
Every scheme keeps the rules the game's readability rests on, checked here as the
table is written and again by the game's tests (ColourGroupsTest):

- the frame (side walls), the deadly walls, the cannons, the coins and the ball stand
  out from the background at 3:1 or more, ice and the track at 2:1 (relative
  luminance, as the accessibility guidelines compute it);
- the four cannon kinds stay a clear step apart in greyscale (1.25:1 between any two);
- no two schemes are a hue swap of each other: at least three parts differ between
  them by 1.5:1 or more in luminance.

Writes content/tables/ColorGroup_Item.csv; course.py rotates the levels across them.

    python3 tools/regenerate.py colours
"""
import argparse
import colorsys
import itertools
import os
import sys

from writer import write_csv

FIELDS = ["LeftWallColor", "RightWallColor", "CannonFixed", "CannonRotation", "CannonMobile", "CannonAuto",
          "BgColor", "BgBeforeColor", "BoxColor", "IceColor", "TrackColor", "GoldColor", "ActorColor"]
CANNONS = ["CannonFixed", "CannonRotation", "CannonMobile", "CannonAuto"]
STAND_OUT = {"LeftWallColor": 3.0, "RightWallColor": 3.0, "BoxColor": 3.0, "GoldColor": 3.0, "ActorColor": 3.0,
             "CannonFixed": 3.0, "CannonRotation": 3.0, "CannonMobile": 3.0, "CannonAuto": 3.0,
             "IceColor": 2.0, "TrackColor": 2.0}
CANNON_STEP = 1.25
SWAP_STEP, SWAP_FIELDS = 1.5, 3
LIGHT, DARK = 0.4, 0.05  # background luminance of a light and of a dark scheme


def _linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance_rgb(rgb):
    r, g, b = (_linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def luminance(hex_colour):
    return luminance_rgb([int(hex_colour[i:i + 2], 16) / 255 for i in (0, 2, 4)])


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def at_luminance(hue, saturation, target):
    """The colour of this hue and saturation (HLS) whose luminance is nearest target."""
    lo, hi = 0.0, 1.0
    for _ in range(40):
        mid = (lo + hi) / 2
        if luminance_rgb(colorsys.hls_to_rgb(hue / 360, mid, saturation)) < target:
            lo = mid
        else:
            hi = mid
    r, g, b = colorsys.hls_to_rgb(hue / 360, (lo + hi) / 2, saturation)
    return "%02X%02X%02XFF" % (round(r * 255), round(g * 255), round(b * 255))


# Each part as (hue in degrees, saturation 0-1, luminance 0-1). Keys: bg background,
# deco its dots and seams, frame the side walls (the right one a shade apart), box the
# deadly walls, cannons fixed/turning/sliding/self-firing, track the slider's rail,
# ice, gold, ball.
def scheme(name, bg, deco, frame, box, cannons, track, ice, gold, ball):
    return {"name": name, "BgColor": bg, "BgBeforeColor": deco, "LeftWallColor": frame,
            "RightWallColor": (frame[0], frame[1], frame[2] * (1.1 if frame[2] > bg[2] else 0.9)),
            "BoxColor": box, "CannonFixed": cannons[0], "CannonRotation": cannons[1], "CannonMobile": cannons[2],
            "CannonAuto": cannons[3], "TrackColor": track, "IceColor": ice, "GoldColor": gold, "ActorColor": ball}


SCHEMES = [
    # Dark backgrounds.
    scheme("Midnight", (228, 0.5, 0.008), (228, 0.5, 0.035), (222, 0.25, 0.16), (350, 1.0, 0.26),
           [(199, 0.9, 0.32), (234, 1.0, 0.18), (154, 0.7, 0.62), (262, 1.0, 0.45)],
           (228, 0.5, 0.1), (195, 0.9, 0.85), (45, 1.0, 0.62), (0, 0.0, 0.92)),
    scheme("Neon", (270, 0.6, 0.0), (300, 1.0, 0.02), (300, 1.0, 0.3), (0, 1.0, 0.22),
           [(180, 1.0, 0.55), (60, 1.0, 0.9), (120, 1.0, 0.4), (30, 1.0, 0.25)],
           (300, 1.0, 0.12), (190, 1.0, 0.7), (50, 1.0, 0.75), (320, 1.0, 0.45)),
    scheme("Ink", (0, 0.0, 0.012), (0, 0.0, 0.04), (0, 0.0, 0.45), (4, 0.95, 0.2),
           [(0, 0.0, 0.7), (0, 0.0, 0.3), (0, 0.0, 1.0), (0, 0.0, 0.16)],
           (0, 0.0, 0.1), (200, 0.15, 0.55), (45, 0.6, 0.5), (0, 0.0, 0.92)),
    scheme("Ember", (12, 0.55, 0.01), (14, 0.45, 0.04), (18, 0.45, 0.42), (190, 0.8, 0.16),
           [(30, 1.0, 0.2), (355, 0.9, 0.7), (55, 1.0, 0.3), (285, 0.8, 0.5)],
           (14, 0.5, 0.09), (190, 1.0, 0.85), (48, 1.0, 0.6), (35, 1.0, 0.9)),
    scheme("Forest", (150, 0.5, 0.02), (150, 0.35, 0.055), (140, 0.3, 0.2), (20, 1.0, 0.5),
           [(165, 0.6, 0.8), (205, 0.8, 0.35), (85, 0.8, 0.55), (290, 0.9, 0.18)],
           (145, 0.4, 0.12), (185, 0.9, 0.3), (48, 1.0, 0.62), (60, 0.7, 0.88)),
    scheme("Ocean", (205, 0.7, 0.018), (205, 0.6, 0.06), (200, 0.45, 0.3), (10, 1.0, 0.22),
           [(185, 0.85, 0.9), (225, 0.9, 0.17), (145, 0.7, 0.4), (35, 1.0, 0.6)],
           (200, 0.6, 0.12), (180, 0.9, 0.5), (52, 1.0, 0.3), (190, 1.0, 0.8)),
    scheme("Amber", (30, 0.6, 0.006), (30, 0.6, 0.025), (32, 0.7, 0.6), (8, 1.0, 0.14),
           [(38, 1.0, 0.42), (30, 1.0, 0.24), (45, 1.0, 0.95), (20, 1.0, 0.14)],
           (32, 0.8, 0.07), (45, 0.5, 0.9), (50, 1.0, 0.3), (42, 1.0, 0.7)),
    scheme("Dusk", (275, 0.35, 0.05), (280, 0.3, 0.1), (290, 0.25, 0.35), (18, 1.0, 0.45),
           [(320, 0.8, 0.27), (255, 0.9, 0.6), (55, 0.9, 0.85), (180, 0.7, 0.4)],
           (280, 0.3, 0.18), (200, 1.0, 0.88), (42, 1.0, 0.7), (300, 0.6, 0.95)),
    # Mid-tone backgrounds: the parts either well above or well below them.
    scheme("Sunset", (12, 0.8, 0.2), (12, 0.7, 0.28), (275, 0.7, 0.015), (60, 1.0, 0.92),
           [(300, 0.8, 0.0), (45, 1.0, 0.72), (200, 1.0, 0.03), (0, 0.0, 0.97)],
           (275, 0.6, 0.06), (190, 1.0, 0.7), (50, 1.0, 0.8), (0, 0.0, 1.0)),
    scheme("Lagoon", (178, 0.6, 0.2), (178, 0.5, 0.28), (200, 0.9, 0.015), (330, 1.0, 0.01),
           [(45, 1.0, 0.75), (220, 1.0, 0.0), (90, 1.0, 1.0), (280, 0.9, 0.03)],
           (190, 0.8, 0.06), (170, 0.6, 0.95), (55, 1.0, 0.88), (0, 0.0, 1.0)),
    # Light backgrounds: dark parts on a pale ground.
    scheme("Paper", (42, 0.7, 0.85), (40, 0.5, 0.68), (30, 0.2, 0.04), (355, 0.85, 0.13),
           [(215, 0.8, 0.16), (145, 0.75, 0.07), (275, 0.6, 0.24), (15, 0.9, 0.03)],
           (35, 0.3, 0.3), (200, 0.8, 0.25), (38, 1.0, 0.2), (225, 0.5, 0.02)),
    scheme("Sky", (205, 0.75, 0.62), (205, 0.6, 0.48), (222, 0.7, 0.1), (350, 0.95, 0.03),
           [(30, 1.0, 0.15), (260, 0.8, 0.06), (160, 0.9, 0.01), (330, 0.9, 0.1)],
           (215, 0.6, 0.22), (190, 1.0, 0.16), (40, 1.0, 0.12), (230, 0.8, 0.0)),
    scheme("Mint", (155, 0.5, 0.72), (155, 0.4, 0.56), (170, 0.6, 0.16), (340, 0.9, 0.06),
           [(200, 0.9, 0.02), (100, 0.8, 0.2), (30, 0.9, 0.1), (260, 0.7, 0.05)],
           (165, 0.5, 0.3), (185, 0.9, 0.1), (42, 1.0, 0.18), (150, 0.6, 0.01)),
    scheme("Sand", (38, 0.6, 0.62), (36, 0.45, 0.48), (15, 0.6, 0.03), (200, 0.9, 0.09),
           [(5, 0.8, 0.16), (55, 0.9, 0.06), (180, 0.8, 0.025), (290, 0.6, 0.105)],
           (25, 0.5, 0.2), (190, 0.9, 0.2), (45, 1.0, 0.06), (20, 0.6, 0.0)),
    scheme("Snow", (210, 0.25, 0.9), (210, 0.2, 0.74), (215, 0.35, 0.14), (0, 0.9, 0.16),
           [(200, 0.9, 0.22), (230, 0.7, 0.07), (170, 0.8, 0.12), (280, 0.6, 0.03)],
           (210, 0.2, 0.35), (200, 0.7, 0.3), (42, 1.0, 0.23), (215, 0.4, 0.05)),
    scheme("Candy", (330, 0.8, 0.55), (330, 0.6, 0.42), (280, 0.6, 0.06), (15, 1.0, 0.1),
           [(190, 1.0, 0.03), (55, 1.0, 0.14), (260, 0.9, 0.0), (140, 0.8, 0.06)],
           (300, 0.5, 0.2), (185, 1.0, 0.13), (45, 1.0, 0.135), (0, 0.0, 0.0)),
]


def rows():
    return [[i + 1, s["name"]] + [at_luminance(*s[f]) for f in FIELDS] for i, s in enumerate(SCHEMES)]


def problems(table):
    """Every broken rule, as a line naming the scheme and the parts."""
    out = []
    groups = [dict(zip(["ID", "GroupName"] + FIELDS, r)) for r in table]
    for g in groups:
        bg = g["BgColor"]
        for f, least in STAND_OUT.items():
            if contrast(g[f], bg) < least:
                out.append("%s: %s %s is %.2f:1 on the background %s, under %g:1" %
                           (g["GroupName"], f, g[f], contrast(g[f], bg), bg, least))
        for a, b in itertools.combinations(CANNONS, 2):
            if contrast(g[a], g[b]) < CANNON_STEP:
                out.append("%s: %s and %s are %.2f:1 apart, under %g:1" %
                           (g["GroupName"], a, b, contrast(g[a], g[b]), CANNON_STEP))
    for a, b in itertools.combinations(groups, 2):
        apart = [f for f in FIELDS if contrast(a[f], b[f]) >= SWAP_STEP]
        if len(apart) < SWAP_FIELDS:
            out.append("%s and %s differ only in hue: %d parts apart by %g:1" %
                       (a["GroupName"], b["GroupName"], len(apart), SWAP_STEP))
    light = sum(1 for g in groups if luminance(g["BgColor"]) >= LIGHT)
    dark = sum(1 for g in groups if luminance(g["BgColor"]) <= DARK)
    if light < 4 or dark < 4:
        out.append("%d light and %d dark backgrounds: at least four of each" % (light, dark))
    return out


def main(root):
    table = rows()
    broken = problems(table)
    for p in broken:
        print("colours.py: " + p, file=sys.stderr)
    if broken:
        sys.exit(1)
    write_csv(os.path.join(root, "content", "tables", "ColorGroup_Item.csv"), ["ID", "GroupName"] + FIELDS, table)


if __name__ == "__main__":
    ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=ROOT, help="the tree to write into (default: this repository)")
    main(parser.parse_args().out)
