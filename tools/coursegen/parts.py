"""Building blocks of a map segment: cannons, walls, ice and coins as instances of the
templates under assets/Prefab/Game, written as the segment JSON the game loads.

Coordinates are the segment's own: x from -2.8 to 2.8, y from 0 (its base) to 2.8.
An aim is an angle in degrees from straight up, positive to the left (the engine's
rotation about z); `at=(x, y)` aims at a point instead, in this segment's
coordinates (y above 2.8 is in the next segment).
"""
import math

PITCH = 2.8          # height of a segment (MapControl.MapLength)
HALF_WIDTH = 2.8     # inner faces of the side walls
BALL = 0.15          # the ball's radius
CATCH = 0.36         # a cannon's catching circle
CORRIDOR = 0.4       # half width of the centre line kept clear for the hop between segments
CYCLE = 9.6          # every period divides it, so any mix of moving parts repeats within it


def aim_at(x0, y0, x1, y1):
    """The rotation that points a gun at (x0, y0) towards (x1, y1)."""
    return math.degrees(math.atan2(-(x1 - x0), y1 - y0))


def _r(v):
    return round(v, 3)


def _keys(times, values):
    return [{"t": _r(t), "value": [_r(c) for c in v]} for t, v in zip(times, values)]


def _state(name, period, path, prop, times, values):
    n = CYCLE / period
    if abs(n - round(n)) > 1e-6:
        raise ValueError("a period of %g s does not divide %g s" % (period, CYCLE))
    return {"name": name, "duration": _r(period), "loop": True,
            "tracks": [{"path": path, "property": prop, "keys": _keys(times, values)}]}


class Part:
    kind = ""        # "cannon", "wall", "ice", "coin"
    cannon = None    # "fixed", "turn", "slide", "auto"

    def __init__(self, name, x, y):
        self.name, self.x, self.y = name, x, y

    def moves(self):
        return False

    def extent(self):
        """The box (x0, y0, x1, y1) the part ever covers, for the centre-line rule."""
        return (self.x, self.y, self.x, self.y)


class Cannon(Part):
    kind = "cannon"

    def __init__(self, name, x, y, cannon, rotation=0.0, overrides=None, extra=None, reach=0.0):
        super().__init__(name, x, y)
        self.cannon, self.rotation, self.overrides, self.extra, self.reach = cannon, rotation, overrides, extra, reach

    def moves(self):
        return self.cannon in ("turn", "slide")

    def extent(self):
        r = CATCH + self.reach
        return (self.x - r, self.y - CATCH, self.x + r, self.y + CATCH)

    def json(self):
        prefab = {"fixed": "CannonFixed", "turn": "CannonRotation", "slide": "CannonMove", "auto": "CannonAuto"}
        node = {"prefab": "Prefab/Game/" + prefab[self.cannon], "name": self.name,
                "transform": {"position": [_r(self.x), _r(self.y)]}}
        if abs(self.rotation) > 1e-6:
            node["transform"]["rotation"] = _r(self.rotation)
        overrides = dict(self.overrides or {})
        if self.extra:
            overrides.setdefault("", {}).update(self.extra)
        if overrides:
            node["overrides"] = overrides
        return node


class Block(Part):
    """A deadly wall or an ice block; with `move` = (dx, dy, period) it swings from
    its place to +(dx, dy), back through it to -(dx, dy) and home, by an animation on
    the element itself."""

    def __init__(self, name, kind, x, y, w, h, move=None, phase=0.0):
        super().__init__(name, x, y)
        self.kind, self.w, self.h, self.move, self.phase = kind, w, h, move, phase

    def moves(self):
        return self.move is not None

    def extent(self):
        dx, dy = (abs(self.move[0]), abs(self.move[1])) if self.move else (0, 0)
        return (self.x - self.w / 2 - dx, self.y - self.h / 2 - dy, self.x + self.w / 2 + dx, self.y + self.h / 2 + dy)

    def json(self):
        if self.kind == "wall":
            prefab = "WallMove" if self.move else "Wall"
            node = {"prefab": "Prefab/Game/" + prefab, "name": self.name,
                    "transform": {"position": [_r(self.x), _r(self.y)], "scale": [_r(self.w), _r(self.h)]}}
        else:
            prefab = "IceMove" if self.move else "Ice"
            node = {"prefab": "Prefab/Game/" + prefab, "name": self.name,
                    "transform": {"position": [_r(self.x), _r(self.y)]}}
        if self.move:
            dx, dy, period = self.move
            times, offsets = _swing_keys(period, self.phase, dx, dy)
            # The animation moves the element itself, so its keys are places in the segment.
            values = [(self.x + ox, self.y + oy) for ox, oy in offsets]
            node["overrides"] = {"": {"Animator": {"states": [_state("Move", period, "", "position", times, values)]}}}
        return node


def _swing_keys(period, phase, dx, dy):
    """Keys of a swing that starts `phase` (0..1) of the way through: its ends and
    turning points, between which the animator moves in straight lines."""
    turns = sorted(((c - phase) % 1.0) for c in (0.25, 0.75))
    fractions = [0.0] + [t for t in turns if 0 < t < 1] + [1.0]
    return ([f * period for f in fractions], [_swing((f + phase) % 1.0, dx, dy) for f in fractions])


def _swing(u, dx, dy):
    """Where a swing is at fraction u of its period: out to +d, back through 0 to -d, home."""
    if u < 0.25:
        f = u / 0.25
    elif u < 0.75:
        f = 1 - (u - 0.25) / 0.25
    else:
        f = -1 + (u - 0.75) / 0.25
    return (dx * f, dy * f)


class Coin(Part):
    kind = "coin"

    def json(self):
        return {"prefab": "Prefab/Game/Coin", "name": self.name, "transform": {"position": [_r(self.x), _r(self.y)]}}


class Segment:
    """One map segment. `teaches` is a line for the catalogue in docs/content.md."""

    def __init__(self, name, map_id, teaches):
        self.name, self.map_id, self.teaches = name, map_id, teaches
        self.parts = []
        self.finish = None
        self._count = {}

    def _name(self, prefix):
        self._count[prefix] = self._count.get(prefix, 0) + 1
        return "%s%d" % (prefix, self._count[prefix])

    def _add(self, part):
        self.parts.append(part)
        return self

    # Cannons ------------------------------------------------------------------------
    def fixed(self, x, y, aim=0.0, at=None):
        """A cannon that holds its aim."""
        rotation = aim_at(x, y, *at) if at else aim
        return self._add(Cannon(self._name("Cannon"), x, y, "fixed", rotation))

    def auto(self, x, y, aim=0.0, at=None, delay=None):
        """A cannon that fires by itself 0.1 s (or `delay`) after it catches the ball."""
        rotation = aim_at(x, y, *at) if at else aim
        extra = {"Element_Cannon_Auto": {"delayLaunchTime": delay}} if delay is not None else None
        return self._add(Cannon(self._name("Cannon"), x, y, "auto", rotation, extra=extra))

    def turn(self, x, y, period, clockwise=True, start=0.0, swing=None, centre=0.0):
        """A turning cannon: a full circle every `period` seconds from the aim `start`,
        or, with `swing` = a, back and forth between centre + a and centre - a."""
        if swing is None:
            end = start - 360 if clockwise else start + 360
            state = _state("Turn", period, "Cannon", "rotation", [0, period], [(start,), (end,)])
            rotation = 0.0
        else:
            a = swing if not clockwise else -swing
            state = _state("Turn", period, "Cannon", "rotation", [0, period / 4, period * 3 / 4, period],
                           [(0,), (a,), (-a,), (0,)])
            rotation = centre
        return self._add(Cannon(self._name("Cannon"), x, y, "turn", rotation,
                                overrides={"": {"Animator": {"states": [state]}}}))

    def slide(self, x, y, half, period, aim=0.0, phase=0.0):
        """A cannon sliding on a track `half` either side of (x, y), out to the right
        first, a round trip every `period` seconds; `phase` (0..1) of the period is
        already gone at the start."""
        times, values = _swing_keys(period, phase, half, 0)
        state = _state("Move", period, "Cannon", "position", times, values)
        return self._add(Cannon(self._name("Cannon"), x, y, "slide", aim,
                                overrides={"": {"Animator": {"states": [state]}},
                                           "gan": {"Transform": {"scale": [_r(max(half, 0.2) / 1.6), 1]}}},
                                reach=half))

    # Walls, ice, coins -----------------------------------------------------------------
    def wall(self, x, y, w, h, move=None, phase=0.0):
        return self._add(Block(self._name("Wall"), "wall", x, y, w, h, move, phase))

    def lid(self, y, gap=0.5, thickness=0.25):
        """Walls across the course at height y, open only `gap` either side of the
        middle: a shot that misses its cannon dies here instead of flying on into the
        next segment."""
        w = HALF_WIDTH - gap
        return self.wall(-(gap + w / 2), y, w, thickness).wall(gap + w / 2, y, w, thickness)

    def ice(self, x, y, move=None, phase=0.0):
        return self._add(Block(self._name("Ice"), "ice", x, y, 0.5, 0.5, move, phase))

    def coin(self, x, y):
        return self._add(Coin(self._name("Coin"), x, y))

    def coins(self, x0, y0, x1, y1, n):
        """`n` coins evenly from (x0, y0) to (x1, y1), both ends included."""
        for i in range(n):
            f = i / (n - 1) if n > 1 else 0
            self.coin(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f)
        return self

    def end_trigger(self, y):
        self.finish = y
        return self

    # Output --------------------------------------------------------------------------
    def check(self):
        """The centre-line rule: only coins and ice on the centre line below the first
        cannon there and above the last; every part inside the course."""
        problems = []
        # The entry catches whatever comes up the middle, so it stands there; the exit
        # may also be a slide that crosses the middle.
        entries = [p for p in self.parts if p.kind == "cannon" and abs(p.x) < 1e-6 and p.cannon != "slide"]
        exits = [p for p in self.parts if p.kind == "cannon" and abs(p.x) < 1e-6]
        cannons = [p for p in self.parts if p.kind == "cannon"]
        if cannons and not entries:
            problems.append("no cannon on the centre line to catch the ball from below")
        low = min((p.y for p in entries), default=None)
        high = max((p.y for p in exits), default=None)
        for p in self.parts:
            x0, y0, x1, y1 = p.extent()
            if x0 < -HALF_WIDTH or x1 > HALF_WIDTH:
                problems.append("%s reaches outside the course (x %.2f..%.2f)" % (p.name, x0, x1))
            if p.kind != "wall" and not (p.kind == "cannon" and p.cannon == "slide") or p.y == high:
                continue
            crosses = x0 < CORRIDOR and x1 > -CORRIDOR
            if crosses and low is not None and y0 < low:
                problems.append("%s stands on the centre line below the first cannon" % p.name)
            if crosses and high is not None and y1 > high:
                problems.append("%s stands on the centre line above the last cannon" % p.name)
        return problems

    def json(self):
        children = [{"prefab": "Prefab/Game/Frame", "name": "BackGround"}]
        if self.finish is not None:
            children.append({"prefab": "Prefab/Game/EndTrigger", "name": "EndTrigger1",
                             "transform": {"position": [0, _r(self.finish)]}})
        order = {"cannon": 0, "wall": 1, "ice": 2, "coin": 3}
        parts = sorted(self.parts, key=lambda p: order[p.kind])
        children += [p.json() for p in parts]
        names = [c["name"] for c in children]
        return {"name": self.name,
                "components": [{"type": "MapItem", "mapId": self.map_id, "listElement": names}],
                "children": children}
