"""Draws the application icon (packaging/icons): the game's own cannon, in the first
colour group's colours, firing the white ball up and to the right over the course's
night. Writes PNGs at the sizes a desktop asks for and the same drawing as SVG.
Run from anywhere: python3 tools/screengen/appicon.py.

Proportions follow the cannon's template (a hoop of scale 0.64 with a 30/128 rim, a
34 x 56 barrel 0.2 above its centre) and the ball's (scale 0.34)."""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import icons  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SIZES = (48, 128, 256, 512)

# Colour group 1 (content/tables/ColorGroup_Item.csv): BgColor, BgBeforeColor,
# CannonFixed, ActorColor.
NIGHT = (11, 16, 32, 255)
EDGE = (34, 46, 77, 255)
CANNON = (79, 195, 247, 255)
BALL = (255, 255, 255, 255)
TRAIL = (255, 255, 255, 90)

HOOP = 0.2  # outer radius; one game unit is HOOP / 0.32
UNIT = HOOP / 0.32
AIM = math.radians(38)  # from straight up, towards the right
CENTRE = (-0.12, -0.19)


class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def inside(self, x, y):
        return (x - self.cx) ** 2 + (y - self.cy) ** 2 <= self.r ** 2

    def svg(self, fill):
        return f'<circle cx="{X(self.cx)}" cy="{Y(self.cy)}" r="{L(self.r)}" {fill}/>'


class Ring(Circle):
    def __init__(self, cx, cy, r0, r1):
        super().__init__(cx, cy, r1)
        self.r0 = r0

    def inside(self, x, y):
        return self.r0 ** 2 <= (x - self.cx) ** 2 + (y - self.cy) ** 2 <= self.r ** 2

    def svg(self, fill):
        stroke = fill.replace("fill=", "stroke=").replace("fill-opacity", "stroke-opacity")
        return (f'<circle cx="{X(self.cx)}" cy="{Y(self.cy)}" r="{L((self.r + self.r0) / 2)}" fill="none" '
                f'stroke-width="{L(self.r - self.r0)}" {stroke}/>')


class Box:
    """A rounded box, turned by `turn` radians clockwise about (px, py)."""

    def __init__(self, x0, y0, x1, y1, r, turn=0.0, pivot=(0, 0)):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, r
        self.turn, self.pivot = turn, pivot
        self.shape = icons.box(x0, y0, x1, y1, r)

    def inside(self, x, y):
        px, py = self.pivot
        c, s = math.cos(self.turn), math.sin(self.turn)
        dx, dy = x - px, y - py
        return self.shape(px + dx * c - dy * s, py + dx * s + dy * c)

    def svg(self, fill):
        turn = f' transform="rotate({math.degrees(self.turn):.3f} {X(self.pivot[0])} {Y(self.pivot[1])})"'
        return (f'<rect x="{X(self.x0)}" y="{Y(self.y1)}" width="{L(self.x1 - self.x0)}" height="{L(self.y1 - self.y0)}" '
                f'rx="{L(self.r)}"{turn if self.turn else ""} {fill}/>')


class Poly:
    def __init__(self, points):
        self.points = points
        self.shape = icons.poly(points)

    def inside(self, x, y):
        return self.shape(x, y)

    def svg(self, fill):
        pts = " ".join(f"{X(x)},{Y(y)}" for x, y in self.points)
        return f'<polygon points="{pts}" {fill}/>'


def X(x):
    return f"{(x + 0.5) * 512:.2f}"


def Y(y):
    return f"{(0.5 - y) * 512:.2f}"


def L(length):
    return f"{length * 512:.2f}"


def along(distance):
    return CENTRE[0] + distance * math.sin(AIM), CENTRE[1] + distance * math.cos(AIM)


def layers():
    cx, cy = CENTRE
    half = 34 / 128 / 2 * UNIT
    barrel = Box(cx - half, cy + 0.2 * UNIT, cx + half, cy + (0.2 + 56 / 128) * UNIT, 8 / 128 * UNIT, AIM, CENTRE)
    ball_r = 0.17 * UNIT
    bx, by = along(0.6)
    tip = along((0.2 + 56 / 128) * UNIT)
    side = (math.cos(AIM), -math.sin(AIM))
    trail = Poly([(tip[0] + side[0] * 0.02, tip[1] + side[1] * 0.02), (tip[0] - side[0] * 0.02, tip[1] - side[1] * 0.02),
                  (bx - side[0] * ball_r * 0.8, by - side[1] * ball_r * 0.8),
                  (bx + side[0] * ball_r * 0.8, by + side[1] * ball_r * 0.8)])
    return [
        (Box(-0.47, -0.47, 0.47, 0.47, 0.12), EDGE),
        (Box(-0.44, -0.44, 0.44, 0.44, 0.1), NIGHT),
        (trail, TRAIL),
        (Ring(cx, cy, HOOP * (1 - 30 / 64), HOOP), CANNON),
        (barrel, CANNON),
        (Circle(bx, by, ball_r), BALL),
    ]


def fill(colour):
    r, g, b, a = colour
    opacity = f' fill-opacity="{a / 255:.3f}"' if a < 255 else ""
    return f'fill="#{r:02x}{g:02x}{b:02x}"{opacity}'


def write_svg(path, shapes):
    body = "\n".join("  " + shape.svg(fill(colour)) for shape, colour in shapes)
    with open(path, "w") as f:
        f.write(f"<!-- {icons.generated_by()} -->\n"
                '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">\n'
                f"{body}\n</svg>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=ROOT, help="the tree to write into (default: this repository)")
    out = os.path.join(parser.parse_args().out, "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    shapes = layers()
    write_svg(os.path.join(out, "cannon-climb.svg"), shapes)
    for size in SIZES:
        icons.render_layers(os.path.join(out, f"cannon-climb-{size}.png"),
                            [(shape.inside, colour) for shape, colour in shapes], size=size, ss=4)


if __name__ == "__main__":
    main()
