"""The ball skins past the first three: each skin's template under
assets/Prefab/Game/Actor/ and its shop icon under assets/Texture/, drawn from one
description, so the icon shows the ball as it flies. Run from anywhere:

    python3 tools/screengen/skins.py

A skin is the ball (its first sprite, tinted by the colour group's ball colour) and
its trims: (sprite, position, scale, rotation, colour, sorting order), in the ball's
units (the ball is 0.34 across). Trims in front of the ball use orders above 10,
tails and halos behind it below 10.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icons  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

BALL_SCALE = 0.34
ICON_BALL = (244, 235, 221, 255)  # the ball's light colour, as the first skins' icons show it
RIM = (196, 178, 152, 255)


def trim(sprite, pos=(0, 0), scale=(0.26, 0.26), color="FFFFFFFF", order=11, rotation=0):
    if not isinstance(scale, (tuple, list)):
        scale = (scale, scale)
    return {"sprite": sprite, "pos": pos, "scale": scale, "rotation": rotation, "color": color, "order": order}


def core(color, size=0.24):
    return trim("Circle", scale=size, color=color)


# template name -> trims
SKINS = {
    "Actor4": [core("FF8A3DFF")],  # Ember: an orange heart
    "Actor5": [core("3DA5FFFF"), trim("Ring", scale=0.16, color="E6F4FFFF", order=12)],  # Ocean
    "Actor6": [core("4FE0A0FF"), trim("Circle", (0.045, 0.045), 0.08, "FFFFFFE6", 12)],  # Mint
    "Actor7": [core("E8344EFF"), trim("Ring", scale=0.46, color="E8344E99", order=9)],  # Ruby
    "Actor8": [trim("Hoop", scale=0.5, color="FFE27AFF", order=9)],  # Halo
    "Actor9": [trim("Circle", (-0.075, 0), 0.13, "FF5FA2FF"), trim("Circle", (0.075, 0), 0.13, "5FC8FFFF")],  # Twin
    "Actor10": [trim("Square", scale=0.17, color="FFF27AFF", rotation=45),
                trim("Square", scale=0.17, color="FFF27AFF")],  # Starlight
    "Actor11": [core("FFA31AFF", 0.26), trim("Square", (-0.06, 0), (0.035, 0.22), "3A2410FF", 12),
                trim("Square", (0.06, 0), (0.035, 0.22), "3A2410FF", 12)],  # Tiger
    "Actor12": [trim("Triangle", (0, -0.2), (0.2, 0.28), "7CE8FFCC", 9, 180),
                trim("Triangle", (0, -0.3), (0.12, 0.18), "3D8BFF99", 8, 180)],  # Bolt
    "Actor13": [trim("Triangle", (-0.1, 0.13), 0.11, "FFD23FFF", 12), trim("Triangle", (0, 0.16), 0.13, "FFD23FFF", 12),
                trim("Triangle", (0.1, 0.13), 0.11, "FFD23FFF", 12), core("FFD23FFF", 0.12)],  # Crown
    "Actor14": [trim("Ring", scale=0.2, color="C49BFFFF"), trim("Ring", scale=0.44, color="C49BFFAA", order=9)],  # Nova
    "Actor15": [trim("Hoop", scale=0.52, color="FFFFFFFF", order=9), core("FFD23FFF", 0.2),
                trim("Square", scale=0.11, color="FFFFFFFF", order=12, rotation=45)],  # Summit
}


def template(name, trims):
    children = [{"name": "Ball", "transform": {"position": [0, 0], "scale": [BALL_SCALE, BALL_SCALE]},
                 "components": [{"type": "SpriteRenderer", "sprite": "Texture/Game/Circle", "sortingOrder": 10}]}]
    for i, t in enumerate(trims):
        transform = {"position": list(t["pos"]), "scale": list(t["scale"])}
        if t["rotation"]:
            transform["rotation"] = t["rotation"]
        children.append({"name": "Trim%d" % (i + 1), "transform": transform, "components": [
            {"type": "SpriteRenderer", "sprite": "Texture/Game/" + t["sprite"], "sortingOrder": t["order"],
             "color": t["color"]}]})
    return {"name": name, "children": children}


def _rgba(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4, 6))


def _shape(t, k):
    """The trim as an icon predicate; k maps the ball's units to the icon's."""
    cx, cy = t["pos"][0] * k, t["pos"][1] * k
    sx, sy = t["scale"][0] * k / 2, t["scale"][1] * k / 2
    a = math.radians(-t["rotation"])

    def local(x, y):  # into the trim's own frame, unrotated and unscaled to [-1, 1]
        dx, dy = x - cx, y - cy
        return (dx * math.cos(a) - dy * math.sin(a)) / sx, (dx * math.sin(a) + dy * math.cos(a)) / sy

    sprite = t["sprite"]
    if sprite == "Circle":
        return lambda x, y: sum(v * v for v in local(x, y)) <= 1
    if sprite in ("Ring", "Hoop"):
        inner = 1 - 2 * (16 if sprite == "Ring" else 30) / 128
        return lambda x, y: inner * inner <= sum(v * v for v in local(x, y)) <= 1
    if sprite == "Square":
        return lambda x, y: all(abs(v) <= 1 for v in local(x, y))
    if sprite == "Triangle":
        def tri(x, y):
            u, v = local(x, y)
            return -1 <= v <= 1 and abs(u) <= (1 - v) / 2
        return tri
    raise ValueError("no icon shape for sprite " + sprite)


def icon_layers(trims):
    k = 0.64 / BALL_SCALE  # the ball fills 64 % of the icon, leaving room for halos
    behind = [t for t in trims if t["order"] < 10]
    front = [t for t in trims if t["order"] >= 10]
    ball = [(icons.circle(0, 0, 0.375), RIM), (icons.circle(0, 0, 0.36), ICON_BALL)]
    layers = [(_shape(t, k), _rgba(t["color"])) for t in sorted(behind, key=lambda t: t["order"])]
    return layers + ball + [(_shape(t, k), _rgba(t["color"])) for t in sorted(front, key=lambda t: t["order"])]


def icon_name(template_name):
    return "actor" + template_name[len("Actor"):]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=ROOT, help="the tree to write into (default: this repository)")
    out = parser.parse_args().out
    actor, tex = os.path.join(out, "assets", "Prefab", "Game", "Actor"), os.path.join(out, "assets", "Texture")
    os.makedirs(actor, exist_ok=True)
    os.makedirs(tex, exist_ok=True)
    for name, trims in SKINS.items():
        icons.write_json(os.path.join(actor, name + ".json"), template(name, trims), indent=2)
        icons.render_layers(os.path.join(tex, icon_name(name) + ".png"), icon_layers(trims))


if __name__ == "__main__":
    main()
