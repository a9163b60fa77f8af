"""Every ball skin, described once: the skin table (content/tables/Actor_Item.csv),
each skin's template under assets/Prefab/Game/Actor/ and its shop pictures under
assets/Texture/: a still of the skin, then eight frames of it in flight and caught,
which the shop plays for the skin picked. Run: python3 tools/regenerate.py skins

A skin's look in play (SkinLook plays it; docs/content.md, "Skins and the economy"):
- body: the ball's own shape, tinted by the colour group's ball colour;
- parts: pieces in colours of their own on or around the ball, some in groups that
  turn, pulse, wobble, blink or flap on their own;
- trail: what the ball leaves behind in flight (a TrailRenderer; parts may lay their
  own, so a pair of orbiting parts draws a double helix);
- catch and pop: the bursts when a cannon takes the ball and when it dies.
Every skin also stretches in flight and squashes when it is caught. Sizes and places
are in ball diameters (the ball is 0.34 units across); colours are RRGGBBAA.
"""
import argparse
import colorsys
import csv
import io
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BALL = 0.34          # world units across
SPEED = 5.0          # the ball's flight, units a second (PlayerControl.moveSpeed)
FRAMES = 8           # the shop's frames of a skin in flight
FRAME_TIME = 1 / 12  # seconds between them (the shop plays them at 12 a second)


class Part:
    """`rotation`: degrees anticlockwise, as the engine turns a transform."""

    def __init__(self, sprite, pos=(0, 0), size=1.0, color="FFFFFFFF", rotation=0, order=11, trail=None):
        self.sprite, self.pos, self.color, self.rotation, self.order, self.trail = \
            sprite, pos, color, rotation, order, trail
        self.size = size if isinstance(size, (tuple, list)) else (size, size)


class Motion:
    """A loop of `period` seconds: spin (turns, signed), pulse (scale at its peak),
    wobble (degrees each way), flap (width at its narrowest), blink (alpha at its
    faintest; `target` names the part that blinks)."""

    def __init__(self, kind, period, amount=1.0, target=""):
        self.kind, self.period, self.amount, self.target = kind, period, amount, target

    def tracks(self):
        p, a = self.period, self.amount
        if self.kind == "spin":
            return [("", "rotation", [(0, [0]), (p, [-360 * a])])]
        if self.kind == "wobble":
            return [("", "rotation", [(0, [0]), (p / 4, [a]), (3 * p / 4, [-a]), (p, [0])])]
        if self.kind == "pulse":
            return [("", "scale", [(0, [1, 1]), (p / 2, [a, a]), (p, [1, 1])])]
        if self.kind == "flap":
            return [("", "scale", [(0, [1, 1]), (p / 2, [a, 1]), (p, [1, 1])])]
        if self.kind == "blink":
            return [(self.target, "alpha", [(0, [1]), (p / 2, [a]), (p, [1])])]
        raise ValueError("no motion " + self.kind)

    def at(self, t):
        """(turn in degrees, scale x, scale y, alpha) at time t, as the animator plays it."""
        f = (t % self.period) / self.period
        tri = 1 - abs(2 * f - 1)  # 0 -> 1 -> 0
        if self.kind == "spin":
            return -360 * self.amount * f, 1, 1, 1
        if self.kind == "wobble":
            return self.amount * (4 * f if f < 0.25 else 2 - 4 * f if f < 0.75 else 4 * f - 4), 1, 1, 1
        if self.kind == "pulse":
            s = 1 + (self.amount - 1) * tri
            return 0, s, s, 1
        if self.kind == "flap":
            return 0, 1 + (self.amount - 1) * tri, 1, 1
        return 0, 1, 1, 1 + (self.amount - 1) * tri  # blink


class Group:
    def __init__(self, name, parts, motion=None):
        self.name, self.parts, self.motion = name, parts, motion


class Trail:
    """`ball`: the trail takes the ball's colour (keeping its alphas), so it shows on a
    light course as on a dark one; only the skin's own trail may."""

    def __init__(self, sprite, color, end=None, size=(0.7, 0.15), spacing=0.1, lifetime=0.35, align=False,
                 rotation=0, spin=0, hue_step=0, order=8, ball=False):
        self.sprite, self.color, self.size, self.spacing, self.lifetime = sprite, color, size, spacing, lifetime
        self.ball = ball
        self.end = end or color[:6] + "00"
        self.align, self.rotation, self.spin, self.hue_step, self.order = align, rotation, spin, hue_step, order

    def component(self):
        return {"type": "TrailRenderer", "sprite": "Texture/Game/" + self.sprite, "startColor": self.color,
                "endColor": self.end, "startSize": round(self.size[0] * BALL, 4), "endSize": round(self.size[1] * BALL, 4),
                "spacing": self.spacing, "lifetime": self.lifetime, "rotation": self.rotation, "spin": self.spin,
                "hueStep": self.hue_step, "alignToMotion": self.align, "emitting": False,
                "maxStamps": min(256, int(self.lifetime * SPEED / self.spacing) + 2), "sortingOrder": self.order}


class Burst:
    def __init__(self, sprite, color, count=12, speed=2.0, size=0.3, lifetime=0.4):
        self.sprite, self.color, self.count, self.speed, self.size, self.lifetime = \
            sprite, color, count, speed, size, lifetime

    def component(self):
        return {"type": "ParticleSystem", "sprite": "Texture/Game/" + self.sprite, "startColor": self.color,
                "startSize": round(self.size * BALL, 4), "startSpeed": self.speed, "startLifetime": self.lifetime,
                "burstCount": self.count, "playOnEnable": False, "sortingOrder": 20}


class Skin:
    def __init__(self, id, name, des, unlock, body="Circle", parts=(), groups=(), motion=None, trail=None,
                 catch=None, pop=None, attribute=""):
        self.id, self.name, self.des, self.unlock, self.attribute = id, name, des, unlock, attribute
        self.body, self.parts, self.groups, self.motion = body, list(parts), list(groups), motion
        self.trail, self.catch, self.pop = trail, catch, pop


GOLD, VIDEO, LEVEL, BEST, STARS = 0, 1, 2, 3, 4  # CurrencyType


def lines_between(count, radius, width, color, order=9):
    """Lines joining `count` points evenly round the ball (as ring_of places them) in turn."""
    side = 2 * radius * math.sin(math.pi / count)
    middle = radius * math.cos(math.pi / count)
    return [Part("Square", (middle * math.sin(a), middle * math.cos(a)), (side, width), color, -math.degrees(a), order)
            for a in (math.radians(360 * (i + 0.5) / count) for i in range(count))]


def ring_of(sprite, count, radius, size, color, order=9, turn=0, point_out=False):
    """`count` parts evenly round the ball, the first at the top (plus `turn` degrees)."""
    out = []
    for i in range(count):
        a = math.radians(turn + 360 * i / count)
        out.append(Part(sprite, (radius * math.sin(a), radius * math.cos(a)), size, color,
                        -math.degrees(a) if point_out else 0, order))
    return out


# The shop's order. Prices are set against the economy report (levelcheck --economy):
# a player who never watches a video affords a new skin about every five levels.
SKINS = [
    Skin(1, "Classic", "The ball every climber starts with.", (GOLD, 0),
         trail=Trail("Circle", "FFFFFF99", size=(0.8, 0.1), spacing=0.06, lifetime=0.3, ball=True)),
    Skin(4, "Ember", "A glowing heart that leaves sparks.", (GOLD, 160),
         groups=[Group("Heart", [Part("Circle", size=0.62, color="FF8A3DFF")], Motion("pulse", 0.8, 1.25))],
         trail=Trail("Circle", "FF8A3DFF", "FF3D2E00", size=(0.32, 0.06), spacing=0.12, lifetime=0.5)),
    Skin(5, "Ocean", "A blue ring that bubbles as it flies.", (GOLD, 190),
         parts=[Part("Circle", size=0.6, color="3DA5FFFF"), Part("Ring", size=0.42, color="E6F4FFFF", order=12)],
         trail=Trail("Ring", "6CC0FFCC", size=(0.25, 0.7), spacing=0.16, lifetime=0.5),
         catch=Burst("Circle", "6CC0FFFF", 14, 1.8, 0.25)),
    Skin(6, "Mint", "A mint drop with a glint going round it.", (GOLD, 210),
         parts=[Part("Circle", size=0.62, color="4FE0A0FF")],
         groups=[Group("Orbit", [Part("Circle", (0, 0.62), 0.22, "FFFFFFFF", order=12)], Motion("spin", 1.2))],
         trail=Trail("Circle", "4FE0A0D9", size=(0.4, 0.08), spacing=0.09, lifetime=0.35)),
    Skin(16, "Pixel", "A square block of a ball, eight bits of trail.", (GOLD, 220), body="Block",
         parts=[Part("Square", (-0.18, 0.1), 0.16, "1B1B2BFF", order=12), Part("Square", (0.18, 0.1), 0.16, "1B1B2BFF", order=12)],
         trail=Trail("Square", "7CFF6BFF", "7CFF6B00", size=(0.4, 0.4), spacing=0.14, lifetime=0.4),
         catch=Burst("Square", "7CFF6BFF", 8, 2.2, 0.25)),
    Skin(9, "Twin", "Two hearts going round each other.", (GOLD, 230),
         groups=[Group("Orbit", [Part("Circle", (0, 0.24), 0.36, "FF5FA2FF", order=12,
                                      trail=Trail("Circle", "FF5FA2CC", size=(0.3, 0.05), spacing=0.05, lifetime=0.3)),
                                 Part("Circle", (0, -0.24), 0.36, "5FC8FFFF", order=12,
                                      trail=Trail("Circle", "5FC8FFCC", size=(0.3, 0.05), spacing=0.05, lifetime=0.3))],
                       Motion("spin", 0.7))]),
    Skin(10, "Starlight", "A star for clearing level 10.", (LEVEL, 10), body="Star5", motion=Motion("spin", 4),
         trail=Trail("Star5", "FFF27AFF", size=(0.42, 0.12), spacing=0.18, lifetime=0.45, spin=180),
         catch=Burst("Star5", "FFF27AFF", 10, 2.0, 0.3)),
    Skin(8, "Halo", "A golden hoop that breathes, and rings behind it.", (GOLD, 240),
         groups=[Group("Halo", [Part("Hoop", size=1.5, color="FFE27AFF", order=9)], Motion("pulse", 1.0, 1.18))],
         trail=Trail("Ring", "FFE27AB3", size=(0.9, 0.3), spacing=0.2, lifetime=0.4)),
    Skin(11, "Tiger", "Orange with dark stripes; it shakes before it leaps.", (GOLD, 245),
         parts=[Part("Circle", size=0.76, color="FFA31AFF"), Part("Square", (-0.18, 0), (0.1, 0.64), "3A2410FF", order=12),
                Part("Square", (0.18, 0), (0.1, 0.64), "3A2410FF", order=12)],
         motion=Motion("wobble", 0.6, 12),
         trail=Trail("Square", "FFA31AE6", size=(0.3, 0.1), spacing=0.13, lifetime=0.4, rotation=45),
         catch=Burst("Triangle", "3A2410FF", 6, 2.4, 0.3)),
    Skin(12, "Bolt", "A blue tail of light that crackles.", (GOLD, 250),
         parts=[Part("Triangle", (0, -0.6), (0.6, 0.8), "7CE8FFCC", 180, 9)],
         trail=Trail("Spark", "7CE8FFFF", "3D8BFF00", size=(0.5, 0.12), spacing=0.09, lifetime=0.3, spin=720),
         catch=Burst("Spark", "7CE8FFFF", 12, 3.0, 0.35)),
    Skin(17, "Prism", "An eight-sided gem that paints a rainbow.", (GOLD, 255), body="Octagon",
         motion=Motion("spin", 3),
         parts=[Part("Octagon", size=0.5, color="FFFFFF66", order=12)],
         trail=Trail("Circle", "FF4B4BFF", size=(0.6, 0.12), spacing=0.07, lifetime=0.35, hue_step=24)),
    Skin(18, "Bubble", "A soap bubble, free for a video.", (VIDEO, 1),
         parts=[Part("Ring", size=1.3, color="9FE8FFCC", order=12), Part("Circle", (-0.22, 0.24), 0.2, "FFFFFFE6", order=13)],
         motion=Motion("pulse", 1.1, 1.08),
         trail=Trail("Ring", "9FE8FFCC", size=(0.2, 0.45), spacing=0.2, lifetime=0.6),
         pop=Burst("Ring", "9FE8FFFF", 8, 1.6, 0.3)),
    Skin(7, "Ruby", "A cut gem that sparkles.", (GOLD, 260), body="Hexagon",
         parts=[Part("Hexagon", size=0.6, color="E8344EFF", order=11), Part("Triangle", (-0.12, 0.12), 0.18, "FFFFFFCC", 30, 12)],
         trail=Trail("Star4", "FF6A80FF", size=(0.4, 0.1), spacing=0.15, lifetime=0.35, spin=360),
         catch=Burst("Diamond", "E8344EFF", 8, 2.2, 0.25)),
    Skin(14, "Nova", "Two violet arcs turning against each other.", (GOLD, 265),
         groups=[Group("Inner", [Part("Arc", size=0.7, color="C49BFFFF", order=12)], Motion("spin", 1.0)),
                 Group("Outer", [Part("Arc", size=1.35, color="C49BFFAA", order=9)], Motion("spin", 1.6, -1))],
         trail=Trail("Ring", "C49BFFB3", size=(0.3, 1.0), spacing=0.25, lifetime=0.4),
         catch=Burst("Circle", "C49BFFFF", 16, 2.6, 0.2)),
    Skin(19, "Shuriken", "A spinning four-pointed star with a steel streak.", (GOLD, 270), body="Star4",
         motion=Motion("spin", 0.4),
         trail=Trail("Triangle", "C0C8D8CC", size=(0.55, 0.05), spacing=0.05, lifetime=0.25, align=True, rotation=180),
         catch=Burst("Spark", "FFFFFFFF", 8, 3.0, 0.3)),
    Skin(20, "Sun", "Rays that turn, and warmth left behind.", (GOLD, 275),
         parts=[Part("Circle", size=0.66, color="FFC23DFF")],
         groups=[Group("Rays", ring_of("Triangle", 8, 0.68, (0.22, 0.3), "FFB02EFF", point_out=True), Motion("spin", 6))],
         trail=Trail("Circle", "FFB02E59", size=(0.7, 0.2), spacing=0.12, lifetime=0.3),
         catch=Burst("Triangle", "FFB02EFF", 12, 2.5, 0.25)),
    Skin(21, "Planet", "A ringed world with its own moon.", (GOLD, 280),
         parts=[Part("Circle", size=0.6, color="D9A066FF"), Part("Ring", size=(1.5, 0.42), color="F2DDB0FF", rotation=-20, order=12)],
         groups=[Group("Moon", [Part("Circle", (0, 0.85), 0.22, "C8C8D0FF", order=12)], Motion("spin", 1.6))],
         trail=Trail("Circle", "C8B48AB3", size=(0.25, 0.05), spacing=0.14, lifetime=0.6)),
    Skin(22, "Atom", "Three electrons, each with a trail of its own.", (GOLD, 285),
         parts=[Part("Circle", size=0.45, color="5FE3FFFF")],
         groups=[Group("Shell1", [Part("Circle", (0, 0.7), 0.16, "5FE3FFFF", order=12,
                                       trail=Trail("Circle", "5FE3FF99", size=(0.14, 0.02), spacing=0.04, lifetime=0.25))],
                       Motion("spin", 0.6)),
                 Group("Shell2", [Part("Circle", (0.6, -0.35), 0.16, "A0FF7AFF", order=12,
                                       trail=Trail("Circle", "A0FF7A99", size=(0.14, 0.02), spacing=0.04, lifetime=0.25))],
                       Motion("spin", 0.8, -1)),
                 Group("Shell3", [Part("Circle", (-0.6, -0.35), 0.16, "FF7AD9FF", order=12,
                                       trail=Trail("Circle", "FF7AD999", size=(0.14, 0.02), spacing=0.04, lifetime=0.25))],
                       Motion("spin", 1.0))],
         catch=Burst("Circle", "5FE3FFFF", 10, 2.4, 0.18)),
    Skin(23, "Ghost", "Fades in and out, free for a video.", (VIDEO, 1),
         parts=[Part("Circle", (-0.15, 0.08), 0.16, "2B2B3AFF", order=12), Part("Circle", (0.15, 0.08), 0.16, "2B2B3AFF", order=12)],
         motion=Motion("blink", 2.0, 0.35, "Ball"),
         trail=Trail("Circle", "FFFFFF59", "FFFFFF00", size=(0.9, 1.3), spacing=0.1, lifetime=0.5, ball=True)),
    Skin(24, "Snowflake", "Six points of ice, turning slowly.", (GOLD, 290), body="Star6",
         parts=[Part("Hexagon", size=0.42, color="CFF4FFFF", order=12)], motion=Motion("spin", 5),
         trail=Trail("Star6", "CFF4FFE6", size=(0.35, 0.1), spacing=0.16, lifetime=0.45, spin=120),
         catch=Burst("Diamond", "CFF4FFFF", 10, 2.0, 0.22)),
    Skin(25, "Flower", "Petals that turn and drift behind.", (GOLD, 295),
         parts=[Part("Circle", size=0.48, color="FFD23FFF", order=12)],
         groups=[Group("Petals", ring_of("Circle", 5, 0.5, (0.42, 0.3), "FF8FC8FF", 9, point_out=True), Motion("spin", 5))],
         trail=Trail("Circle", "FF8FC8E6", size=(0.3, 0.12), spacing=0.15, lifetime=0.5),
         catch=Burst("Circle", "FF8FC8FF", 10, 2.0, 0.25)),
    Skin(26, "Rocket", "Points the way it flies, on a tongue of flame.", (GOLD, 300), body="Triangle",
         parts=[Part("Triangle", (-0.38, -0.3), (0.3, 0.4), "E84A4AFF", 0, 9), Part("Triangle", (0.38, -0.3), (0.3, 0.4), "E84A4AFF", 0, 9),
                Part("Circle", (0, 0.05), 0.22, "7CD6FFFF", order=12)],
         trail=Trail("Triangle", "FFB02EFF", "FF3D2E00", size=(0.6, 0.1), spacing=0.05, lifetime=0.25, align=True, rotation=180),
         catch=Burst("Circle", "B0B0B8CC", 8, 1.4, 0.3)),
    Skin(15, "Summit", "The top of the climb: clear level 50.", (LEVEL, 50),
         parts=[Part("Triangle", (-0.14, -0.05), (0.5, 0.5), "6B7A99FF", order=11), Part("Triangle", (0.14, -0.1), (0.42, 0.4), "8592B3FF", order=11),
                Part("Triangle", (-0.14, 0.14), (0.18, 0.12), "FFFFFFFF", order=12)],
         trail=Trail("Square", "FFFFFFE6", size=(0.2, 0.06), spacing=0.1, lifetime=0.5, rotation=45, spin=200),
         catch=Burst("Star6", "FFFFFFFF", 10, 2.0, 0.25)),
    Skin(31, "Constellation", "Three stars joined by light: collect 130 stars.", (STARS, 130),
         parts=[Part("Circle", size=0.4, color="1B2A4DFF", order=11)],
         groups=[Group("Stars", lines_between(3, 0.8, 0.06, "BFD9FFCC") + ring_of("Star5", 3, 0.8, 0.34, "FFF3B0FF", 12),
                       Motion("spin", 4))],
         trail=Trail("Star4", "BFD9FFFF", "BFD9FF00", size=(0.3, 0.08), spacing=0.2, lifetime=0.6, spin=90),
         catch=Burst("Star5", "BFD9FFFF", 9, 1.8, 0.25)),
    Skin(3, "Comet", "Half again the score in endless mode.", (VIDEO, 1), attribute="0,0.5",
         parts=[Part("Triangle", (0, -0.7), (0.65, 0.9), "FF8C42CC", 180, 9)],
         trail=Trail("Triangle", "FF8C42FF", "FF3D2E00", size=(0.7, 0.15), spacing=0.07, lifetime=0.3, align=True, rotation=180),
         catch=Burst("Circle", "FF8C42FF", 12, 2.0, 0.18)),
    Skin(13, "Crown", "A crown for an endless best of 2000.", (BEST, 2000),
         parts=[Part("Triangle", (-0.3, 0.38), 0.32, "FFD23FFF"), Part("Triangle", (0, 0.47), 0.38, "FFD23FFF"),
                Part("Triangle", (0.3, 0.38), 0.32, "FFD23FFF"), Part("Circle", size=0.35, color="FFD23FFF")],
         trail=Trail("Star4", "FFD23FFF", size=(0.35, 0.08), spacing=0.12, lifetime=0.4, spin=300),
         catch=Burst("Star4", "FFD23FFF", 12, 2.2, 0.25)),
    Skin(2, "Gold Rush", "One extra coin for every coin you pick up.", (GOLD, 1200), attribute="1,1",
         parts=[Part("Hoop", size=0.78, color="FFD23FFF"), Part("Diamond", size=0.3, color="FFD23FFF", order=12)],
         motion=Motion("flap", 1.4, 0.25),
         trail=Trail("Circle", "FFD23FFF", "FFB02E00", size=(0.3, 0.18), spacing=0.22, lifetime=0.5),
         catch=Burst("Square", "FFD23FFF", 10, 2.2, 0.2)),
    Skin(27, "Diamond", "Cut for the dearest climbers, and glittering.", (GOLD, 15000), body="Diamond",
         parts=[Part("Diamond", size=0.62, color="B9F2FFFF", order=11), Part("Triangle", (-0.1, 0.18), 0.16, "FFFFFFE6", 20, 12)],
         motion=Motion("wobble", 2.0, 8),
         trail=Trail("Star4", "FFFFFFFF", "B9F2FF00", size=(0.4, 0.1), spacing=0.08, lifetime=0.35, spin=400, hue_step=12),
         catch=Burst("Diamond", "B9F2FFFF", 12, 2.4, 0.22)),
    Skin(28, "Phoenix", "Wings of flame that beat as it climbs.", (GOLD, 40000),
         parts=[Part("Circle", size=0.62, color="FF6A1FFF")],
         groups=[Group("Wings", [Part("Triangle", (-0.55, 0), (0.6, 0.5), "FFB02EFF", 90, 9),
                                 Part("Triangle", (0.55, 0), (0.6, 0.5), "FFB02EFF", -90, 9)], Motion("flap", 0.5, 0.55))],
         trail=Trail("Circle", "FF5A1FFF", "FFD23F00", size=(0.75, 0.15), spacing=0.06, lifetime=0.35),
         catch=Burst("Triangle", "FF8C42FF", 14, 2.6, 0.25)),
    Skin(29, "Galaxy", "Stars going round a dark heart, a rainbow behind.", (GOLD, 120000),
         parts=[Part("Circle", size=0.66, color="2B1B4DFF")],
         groups=[Group("Stars", ring_of("Star4", 4, 0.62, 0.26, "FFFFFFFF", 12), Motion("spin", 3)),
                 Group("Dust", ring_of("Circle", 6, 0.4, 0.1, "C49BFFFF", 12, turn=30), Motion("spin", 2, -1))],
         trail=Trail("Star5", "FF7AD9FF", size=(0.35, 0.1), spacing=0.12, lifetime=0.45, spin=200, hue_step=30),
         catch=Burst("Star5", "FFFFFFFF", 16, 2.6, 0.22)),
    Skin(30, "Legend", "For clearing level 100: a crown and a turning halo.", (LEVEL, 100),
         parts=[Part("Circle", size=0.5, color="FFD23FFF"), Part("Triangle", (-0.25, 0.42), 0.26, "FFD23FFF", order=12),
                Part("Triangle", (0, 0.5), 0.3, "FFD23FFF", order=12), Part("Triangle", (0.25, 0.42), 0.26, "FFD23FFF", order=12)],
         groups=[Group("Halo", [Part("Arc", size=1.45, color="FFE27AFF", order=9)], Motion("spin", 2))],
         trail=Trail("Star4", "FFD23FFF", size=(0.4, 0.1), spacing=0.1, lifetime=0.45, spin=300, hue_step=8),
         catch=Burst("Star5", "FFD23FFF", 16, 2.6, 0.25)),
]


# ---- the template


def keys(points):
    return [{"t": round(t, 4), "value": [round(v, 4) for v in value]} for t, value in points]


def animator(states, default):
    return {"type": "Animator", "defaultState": default,
            "states": [{"name": name, "duration": duration, "loop": loop,
                        "tracks": [{"path": path, "property": prop, "keys": keys(points)} for path, prop, points in tracks]}
                       for name, duration, loop, tracks in states]}


def part_object(name, p):
    transform = {"position": [round(p.pos[0] * BALL, 4), round(p.pos[1] * BALL, 4)],
                 "scale": [round(p.size[0] * BALL, 4), round(p.size[1] * BALL, 4)]}
    if p.rotation:
        transform["rotation"] = round(p.rotation, 2)
    obj = {"name": name, "transform": transform,
           "components": [{"type": "SpriteRenderer", "sprite": "Texture/Game/" + p.sprite, "sortingOrder": p.order,
                           "color": p.color}]}
    if p.trail:
        obj["children"] = [{"name": "Trail", "components": [p.trail.component()]}]
    return obj


def motion_object(name, children, motion):
    obj = {"name": name, "children": children}
    if motion:
        obj["components"] = [animator([("Loop", motion.period, True, motion.tracks())], "Loop")]
    return obj


def template(skin):
    ball = {"name": "Ball", "transform": {"position": [0, 0], "scale": [BALL, BALL]},
            "components": [{"type": "SpriteRenderer", "sprite": "Texture/Game/" + skin.body, "sortingOrder": 10}]}
    shape = motion_object("Shape", [ball] + [part_object("Part%d" % (i + 1), p) for i, p in enumerate(skin.parts)],
                          skin.motion)
    children = [{"name": "Body", "children": [shape]}]
    for g in skin.groups:
        children.append(motion_object(g.name, [part_object("Part%d" % (i + 1), p) for i, p in enumerate(g.parts)],
                                      g.motion))
    if skin.trail:
        children.append({"name": "Trail", "components": [skin.trail.component()]})
    if skin.catch:
        children.append({"name": "Catch", "components": [skin.catch.component()]})
    if skin.pop:
        children.append({"name": "Pop", "components": [skin.pop.component()]})
    # Stretched along the flight, squashed by the catch.
    states = [("Idle", 0.1, False, [("Body", "scale", [(0, [1, 1])])]),
              ("Fly", 0.12, False, [("Body", "scale", [(0, [1, 1]), (0.12, [0.88, 1.14])])]),
              ("Catch", 0.2, False, [("Body", "scale", [(0, [1.3, 0.74]), (0.2, [1, 1])])])]
    look = {"type": "SkinLook"}
    if skin.trail and skin.trail.ball:
        look["trailTakesBallColour"] = True
    return {"name": "Actor%d" % skin.id, "components": [look, animator(states, "Idle")], "children": children}


# ---- the shop's pictures: the skin drawn from the same description


def shape_of(sprite, tex):
    """The sprite's shape file as a test of a point in [-0.5, 0.5] (y up) of its box."""
    with open(os.path.join(tex, "Game", sprite + ".shape.json")) as f:
        d = json.load(f)
    kind, width = d["shape"], d["width"]
    if kind == "circle":
        return lambda u, v: u * u + v * v <= 0.25
    if kind == "ring":
        inner = 0.5 - d["thickness"] / width
        sweep = d.get("sweep", 360)
        return lambda u, v: inner * inner <= u * u + v * v <= 0.25 and (
            sweep >= 360 or math.degrees(math.atan2(u, v)) % 360 <= sweep)
    if kind == "rect":
        return lambda u, v: abs(u) <= 0.5 and abs(v) <= 0.5
    if kind == "roundedRect":
        r = d["radius"] / width

        def rounded(u, v):
            du, dv = max(abs(u) - (0.5 - r), 0), max(abs(v) - (0.5 - r), 0)
            return abs(u) <= 0.5 and abs(v) <= 0.5 and du * du + dv * dv <= r * r
        return rounded
    if kind == "triangle":
        return lambda u, v: -0.5 <= v <= 0.5 and abs(u) <= (0.5 - v) / 2
    if kind == "polygon":
        n, inner, turn = d["sides"], d.get("inner", 1), d.get("rotation", 0)
        corners = 2 * n if inner < 1 else n
        pts = []
        for i in range(corners):
            r = 0.5 * (inner if inner < 1 and i % 2 else 1)
            a = math.radians(turn + 360 * i / corners)
            pts.append((r * math.sin(a), r * math.cos(a)))
        return icons.poly(pts)
    raise ValueError("%s: no icon for shape %s" % (sprite, kind))


class Canvas:
    """Premultiplied RGBA, painted layer by layer; a layer touches only its bounds."""

    def __init__(self, size, ss):
        self.size, self.ss = size, ss
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def paint(self, inside, centre, half, turn, rgba):
        """A shape of `half` extents (icon units) at `centre`, turned `turn` degrees."""
        r, g, b, a = rgba
        if a <= 0 or half[0] <= 0 or half[1] <= 0:
            return
        c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
        reach = math.hypot(*half)
        n, ss = self.size, self.ss
        x0, x1 = max(0, int((centre[0] - reach + 0.5) * n)), min(n - 1, int((centre[0] + reach + 0.5) * n))
        y0, y1 = max(0, int((0.5 - centre[1] - reach) * n)), min(n - 1, int((0.5 - centre[1] + reach) * n))
        offsets = [(i + 0.5) / ss for i in range(ss)]
        for py in range(y0, y1 + 1):
            for px in range(x0, x1 + 1):
                hits = 0
                for oy in offsets:
                    y = 0.5 - (py + oy) / n - centre[1]
                    for ox in offsets:
                        x = (px + ox) / n - 0.5 - centre[0]
                        # into the shape's own box: unturned, unit-sized
                        if inside((x * c + y * s) / (2 * half[0]), (-x * s + y * c) / (2 * half[1])):
                            hits += 1
                if hits:
                    cover = hits / (ss * ss) * a / 255
                    p = self.px[py * n + px]
                    p[0], p[1], p[2] = r * cover + p[0] * (1 - cover), g * cover + p[1] * (1 - cover), b * cover + p[2] * (1 - cover)
                    p[3] = cover + p[3] * (1 - cover)

    def write(self, path):
        out = [(round(p[0] / p[3]), round(p[1] / p[3]), round(p[2] / p[3]), round(255 * p[3])) if p[3] > 0
               else (255, 255, 255, 0) for p in self.px]
        icons.write_png(path, self.size, out)


def rgba(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4, 6))


def turned_hue(colour, degrees):
    r, g, b, a = colour
    h, s, v = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
    r, g, b = colorsys.hsv_to_rgb((h + degrees / 360) % 1, s, v)
    return round(r * 255), round(g * 255), round(b * 255), a


BALL_COLOUR = (244, 235, 221, 255)  # a light ball on the shop's dark disc, as on the darker colour groups


def draw(canvas, skin, shapes, at, scale, t, flying, caught, stretch=True):
    """The skin at icon point `at`, one ball `scale` icon units across, `t` seconds into
    its motions; flying up with its trail behind, or `caught` that many seconds ago."""
    def place(p, spin_deg=0, sx=1, sy=1):
        a = math.radians(spin_deg)
        x, y = p.pos[0] * sx, p.pos[1] * sy
        return (at[0] + (x * math.cos(a) - y * math.sin(a)) * scale, at[1] + (x * math.sin(a) + y * math.cos(a)) * scale)

    def part(p, spin_deg=0, sx=1, sy=1, alpha=1.0):
        colour = rgba(p.color)
        canvas.paint(shapes[p.sprite], place(p, spin_deg, sx, sy), (p.size[0] * sx * scale / 2, p.size[1] * sy * scale / 2),
                     p.rotation + spin_deg, colour[:3] + (colour[3] * alpha,))

    def trail(tr, origin_at):
        """The stamps laid behind a ball flying up, where `origin_at(age)` was that long ago."""
        for i in range(int(tr.lifetime * SPEED / tr.spacing), 0, -1):
            age = i * tr.spacing / SPEED
            if age >= tr.lifetime:
                continue
            origin = origin_at(age)
            f = age / tr.lifetime
            a, b = rgba(tr.color), rgba(tr.end)
            if tr.ball:  # as the ball's colour tints it
                a, b = BALL_COLOUR[:3] + a[3:], BALL_COLOUR[:3] + b[3:]
            colour = tuple(a[k] + (b[k] - a[k]) * f for k in range(4))
            if tr.hue_step:
                colour = turned_hue(colour, -tr.hue_step * i)
            size = (tr.size[0] + (tr.size[1] - tr.size[0]) * f) * scale / 2
            centre = (origin[0], origin[1] - i * tr.spacing / BALL * scale)
            canvas.paint(shapes[tr.sprite], centre, (size, size), tr.rotation + tr.spin * age, colour)

    if flying:
        if skin.trail:
            trail(skin.trail, lambda age: at)
        for g in skin.groups:
            for p in g.parts:
                if p.trail:  # laid where the part went round: a helix
                    trail(p.trail, lambda age, p=p, g=g: place(p, g.motion.at(t - age)[0] if g.motion else 0))
    if caught is not None:
        sx, sy = 1 + 0.3 * max(0, 1 - caught / 0.2), 1 - 0.26 * max(0, 1 - caught / 0.2)
    else:
        sx, sy = (0.88, 1.14) if flying and stretch else (1, 1)
    behind = [p for p in skin.parts if p.order < 10]
    front = [p for p in skin.parts if p.order >= 10]
    turn, msx, msy, alpha = skin.motion.at(t) if skin.motion else (0, 1, 1, 1)
    groups = [(g, g.motion.at(t) if g.motion else (0, 1, 1, 1)) for g in skin.groups]
    for g, (gt, gsx, gsy, _) in groups:
        for p in g.parts:
            if p.order < 10:
                part(p, gt, gsx * sx, gsy * sy)
    for p in behind:
        part(p, turn, msx * sx, msy * sy)
    body = Part(skin.body, size=1, color="%02X%02X%02XFF" % BALL_COLOUR[:3])
    part(body, turn, msx * sx, msy * sy, alpha)
    for p in front:
        part(p, turn, msx * sx, msy * sy)
    for g, (gt, gsx, gsy, _) in groups:
        for p in g.parts:
            if p.order >= 10:
                part(p, gt, gsx * sx, gsy * sy)
    if caught is not None and skin.catch:
        c = skin.catch
        reach = c.speed * caught / BALL * scale * 0.8
        colour = rgba(c.color)
        for i in range(c.count):
            a = math.radians(360 * i / c.count + 17)
            canvas.paint(shapes[c.sprite], (at[0] + reach * math.cos(a), at[1] + reach * math.sin(a)),
                         (c.size * scale / 2, c.size * scale / 2), 0,
                         colour[:3] + (colour[3] * max(0.0, 1 - caught / c.lifetime),))


def sprites_of(skin):
    names = {skin.body}
    for p in skin.parts + [p for g in skin.groups for p in g.parts]:
        names.add(p.sprite)
        if p.trail:
            names.add(p.trail.sprite)
    for x in (skin.trail, skin.catch, skin.pop):
        if x:
            names.add(x.sprite)
    return names


def pictures(skin, tex):
    """The still (first) and the frames, as file name and canvas."""
    shapes = {name: shape_of(name, tex) for name in sprites_of(skin)}
    still = Canvas(128, 3)
    draw(still, skin, shapes, (0, 0.1), 0.5, 0, flying=True, caught=None, stretch=False)
    out = [("actor%d" % skin.id, still)]
    for k in range(FRAMES):
        frame = Canvas(96, 2)
        t = k * FRAME_TIME
        caught = None if k < FRAMES - 3 else (k - (FRAMES - 3)) * FRAME_TIME
        draw(frame, skin, shapes, (0, 0.14), 0.42, t, flying=caught is None, caught=caught)
        out.append(("actor%d_%d" % (skin.id, k + 1), frame))
    return out


# ---- the skin table


def table(skins):
    text = io.StringIO()
    text.write("# " + icons.generated_by() + "\n")
    w = csv.writer(text, lineterminator="\n")
    w.writerow(["ID", "Name", "Des", "Attribute", "CurrencyType", "CurrencyCost", "PrefabName", "ImageName"])
    for s in skins:
        images = ["actor%d" % s.id] + ["actor%d_%d" % (s.id, k + 1) for k in range(FRAMES)]
        w.writerow([s.id, s.name, s.des, s.attribute, s.unlock[0], s.unlock[1], "Actor%d" % s.id, ",".join(images)])
    return text.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=ROOT, help="the tree to write into (default: this repository)")
    out = parser.parse_args().out
    actor, tex = os.path.join(out, "assets", "Prefab", "Game", "Actor"), os.path.join(out, "assets", "Texture")
    tables = os.path.join(out, "content", "tables")
    for folder in (actor, tex, tables):
        os.makedirs(folder, exist_ok=True)
    source_tex = os.path.join(ROOT, "assets", "Texture")  # the shape files the pictures are drawn from
    for skin in SKINS:
        icons.write_json(os.path.join(actor, "Actor%d.json" % skin.id), template(skin), indent=2)
        for name, canvas in pictures(skin, source_tex):
            canvas.write(os.path.join(tex, name + ".png"))
    with open(os.path.join(tables, "Actor_Item.csv"), "w", encoding="utf-8", newline="\n") as f:
        f.write(table(SKINS))


if __name__ == "__main__":
    main()
