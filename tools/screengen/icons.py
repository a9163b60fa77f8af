"""Icon sprites for the screens, drawn as shapes and written as PNG (no dependencies).
Coordinates are in [-0.5, 0.5], y up; each shape is a predicate. The screen icons are
white (the views tint them); the skin icons are coloured layers."""
import math
import struct
import zlib


def _png(path, size, pixels):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row += bytes(pixels[y * size + x])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def _coverage(inside, px, py, size, ss):
    hits = 0
    for sy in range(ss):
        for sx in range(ss):
            x = (px + (sx + 0.5) / ss) / size - 0.5
            y = 0.5 - (py + (sy + 0.5) / ss) / size
            hits += 1 if inside(x, y) else 0
    return hits / (ss * ss)


def render(path, inside, size=128, ss=3):
    pixels = [(255, 255, 255, round(255 * _coverage(inside, px, py, size, ss)))
              for py in range(size) for px in range(size)]
    _png(path, size, pixels)


def render_layers(path, layers, size=128, ss=3):
    """Layers of (shape, (r, g, b, a)), painted bottom first ("over")."""
    # Clear pixels keep the top layer's colour: a filtered edge blends into it, not into black.
    clear = layers[-1][1][:3] + (0,)
    pixels = []
    for py in range(size):
        for px in range(size):
            r = g = b = a = 0.0  # premultiplied
            for inside, (lr, lg, lb, la) in layers:
                cover = _coverage(inside, px, py, size, ss) * la / 255
                r, g, b = (lr * cover + r * (1 - cover), lg * cover + g * (1 - cover), lb * cover + b * (1 - cover))
                a = cover + a * (1 - cover)
            pixels.append(clear if a <= 0 else (round(r / a), round(g / a), round(b / a), round(255 * a)))
    _png(path, size, pixels)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def box(x0, y0, x1, y1, r=0.0):
    def f(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        if r <= 0:
            return True
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return f


def poly(points):
    def f(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            xa, ya = points[i]
            xb, yb = points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                inside = not inside
        return inside
    return f


def bar(xa, ya, xb, yb, w):
    """A stroke of width w from a to b with round ends."""
    def f(x, y):
        dx, dy = xb - xa, yb - ya
        t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)))
        px, py = xa + t * dx, ya + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return f


def union(*fs):
    return lambda x, y: any(f(x, y) for f in fs)


def minus(a, *bs):
    return lambda x, y: a(x, y) and not any(b(x, y) for b in bs)


def star_points(n, r0, r1, rot=90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r1 if i % 2 == 0 else r0
        pts.append((r * math.cos(a), r * math.sin(a) - 0.02))
    return pts


def gear(x, y):
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    tooth = (a / (2 * math.pi / 8)) % 1.0
    outer = 0.46 if 0.25 < tooth < 0.75 else 0.34
    return 0.14 <= r <= outer


ICONS = {
    "IconCoin": minus(circle(0, 0, 0.47), ring(0, 0, 0.31, 0.36), box(-0.05, -0.17, 0.05, 0.17, 0.03)),
    "IconGear": gear,
    "IconLock": union(minus(box(-0.32, -0.42, 0.32, 0.06, 0.07), circle(0, -0.14, 0.07), box(-0.03, -0.3, 0.03, -0.14)),
                      minus(ring(0, 0.08, 0.14, 0.25), box(-0.5, -0.5, 0.5, 0.08))),
    "IconPlay": poly([(-0.26, -0.38), (-0.26, 0.38), (0.38, 0.0)]),
    "IconStar": poly(star_points(5, 0.2, 0.48)),
    "IconBack": union(poly([(-0.42, 0.0), (-0.04, 0.34), (-0.04, -0.34)]), box(-0.1, -0.11, 0.4, 0.11, 0.05)),
    "IconVideoCam": union(box(-0.44, -0.26, 0.16, 0.26, 0.08), poly([(0.1, 0.0), (0.44, 0.24), (0.44, -0.24)])),
    "IconClose": union(bar(-0.3, -0.3, 0.3, 0.3, 0.16), bar(-0.3, 0.3, 0.3, -0.3, 0.16)),
    "IconCheck": union(bar(-0.32, 0.0, -0.08, -0.26, 0.15), bar(-0.08, -0.26, 0.36, 0.26, 0.15)),
    "IconPlus": union(box(-0.08, -0.36, 0.08, 0.36, 0.05), box(-0.36, -0.08, 0.36, 0.08, 0.05)),
    "IconSound": union(box(-0.4, -0.13, -0.2, 0.13), poly([(-0.22, -0.13), (0.02, -0.36), (0.02, 0.36), (-0.22, 0.13)]),
                       minus(ring(0.02, 0, 0.18, 0.26), box(-0.5, -0.5, 0.06, 0.5)),
                       minus(ring(0.02, 0, 0.34, 0.42), box(-0.5, -0.5, 0.06, 0.5))),
    "IconMusic": union(circle(-0.2, -0.26, 0.14), circle(0.26, -0.18, 0.14), box(-0.1, -0.26, -0.02, 0.36),
                       box(0.36, -0.18, 0.44 - 0.0, 0.44), poly([(-0.1, 0.28), (0.44, 0.44), (0.44, 0.32), (-0.1, 0.16)])),
    "IconInfinity": union(ring(-0.2, 0, 0.1, 0.2), ring(0.2, 0, 0.1, 0.2)),
    "IconMap": union(box(-0.4, 0.14, -0.14, 0.4, 0.06), box(-0.13, 0.14, 0.13, 0.4, 0.06), box(0.14, 0.14, 0.4, 0.4, 0.06),
                     box(-0.4, -0.13, -0.14, 0.13, 0.06), box(-0.13, -0.13, 0.13, 0.13, 0.06), box(0.14, -0.13, 0.4, 0.13, 0.06),
                     box(-0.4, -0.4, -0.14, -0.14, 0.06)),
    "IconShirt": poly([(-0.2, 0.38), (-0.44, 0.22), (-0.34, 0.04), (-0.24, 0.1), (-0.24, -0.4), (0.24, -0.4), (0.24, 0.1),
                       (0.34, 0.04), (0.44, 0.22), (0.2, 0.38), (0.1, 0.28), (-0.1, 0.28)]),
    "IconGift": union(box(-0.38, -0.42, 0.38, 0.06, 0.04), box(-0.44, 0.08, 0.44, 0.24, 0.04),
                      minus(ring(-0.12, 0.34, 0.04, 0.12), box(-0.5, -0.5, 0.5, 0.26)),
                      minus(ring(0.12, 0.34, 0.04, 0.12), box(-0.5, -0.5, 0.5, 0.26))),
    "IconRetry": union(minus(ring(0, 0, 0.24, 0.38), poly([(0, 0), (0.5, 0.5), (0.5, 0.05)])),
                       poly([(0.16, 0.1), (0.46, 0.12), (0.38, 0.42)])),
    "IconVibrate": union(minus(box(-0.17, -0.34, 0.17, 0.34, 0.07), box(-0.1, -0.22, 0.1, 0.26)),
                         bar(-0.3, -0.16, -0.3, 0.16, 0.07), bar(0.3, -0.16, 0.3, 0.16, 0.07),
                         bar(-0.42, -0.08, -0.42, 0.08, 0.06), bar(0.42, -0.08, 0.42, 0.08, 0.06)),
    "IconPause": union(box(-0.3, -0.36, -0.08, 0.36, 0.05), box(0.08, -0.36, 0.3, 0.36, 0.05)),
    "IconHome": union(poly([(-0.44, 0.02), (0, 0.42), (0.44, 0.02)]), minus(box(-0.3, -0.4, 0.3, 0.06), box(-0.08, -0.4, 0.08, -0.12))),
}


# Ball skins for the shop, named as the skin table's ImageName column: the ball's own
# light colour, rimmed so it reads on a light cell, with the trim each skin's template adds
# (a gold band, a comet's tail).
BALL = (244, 235, 221, 255)
GOLD = (255, 210, 63, 255)
FLAME = (255, 140, 66, 255)
EMBER = (255, 90, 54, 255)
RIM = (196, 178, 152, 255)
SKINS = {
    "actor1": [(circle(0, 0, 0.39), RIM), (circle(0, 0, 0.36), BALL)],
    "actor2": [(circle(0, 0, 0.39), RIM), (circle(0, 0, 0.36), BALL), (ring(0, 0, 0.2, 0.28), GOLD)],
    "actor3": [(poly([(-0.24, 0.08), (0.24, 0.08), (0, -0.48)]), FLAME), (circle(0, 0.12, 0.33), RIM),
               (circle(0, 0.12, 0.3), BALL)],
    "actor3b": [(poly([(-0.26, 0.08), (0.26, 0.08), (0, -0.49)]), EMBER),
                (poly([(-0.15, 0.06), (0.15, 0.06), (0, -0.32)]), FLAME), (circle(0, 0.12, 0.33), RIM),
                (circle(0, 0.12, 0.3), BALL)],
}
