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
CORRIDOR = 0.25      # half width of the centre line kept clear for the hop between segments
CYCLE = 4.8          # every period divides it, so any mix of moving parts repeats within it
SPACING = 1.2        # no two cannon centres closer, in a segment or across a join
ENTRY_Y = 0.6        # every segment catches the ball coming up the middle here...
EXIT_Y = 2.15        # ...and fires it on up the middle from here: a hop of 1.25 at each join
SAMPLES = 96         # points of the cycle at which moving cannons are checked


def aim_at(x0, y0, x1, y1):
    """The rotation that points a gun at (x0, y0) towards (x1, y1)."""
    return math.degrees(math.atan2(-(x1 - x0), y1 - y0))


def _r(v):
    return round(v, 3)


def _keys(times, values):
    return [{"t": _r(t), "value": [_r(c) for c in v]} for t, v in zip(times, values)]


def _check_period(period):
    n = CYCLE / period
    if abs(n - round(n)) > 1e-6:
        raise ValueError("a period of %g s does not divide %g s" % (period, CYCLE))


def _state(name, period, tracks):
    """A looping state; `tracks` are (path, property, times, values)."""
    _check_period(period)
    return {"name": name, "duration": _r(period), "loop": True,
            "tracks": [{"path": p, "property": prop, "keys": _keys(t, v)} for p, prop, t, v in tracks]}


def _sample(times, values, t):
    """The value of linear keys at time t (held past the ends)."""
    if t <= times[0]:
        return values[0]
    for (t0, v0), (t1, v1) in zip(zip(times, values), zip(times[1:], values[1:])):
        if t <= t1:
            f = (t - t0) / (t1 - t0) if t1 > t0 else 0
            return tuple(a + (b - a) * f for a, b in zip(v0, v1))
    return values[-1]


def shifted_state(state, shift):
    """A looping state started `shift` (0..1) of its period later: each track's keys
    sampled afresh, the value at time t being the old value at t + shift * period (a
    track that ends elsewhere than it starts, a full turn, goes on from its end)."""
    if not shift:
        return state
    period = state["duration"]
    out = dict(state, tracks=[])
    for track in state["tracks"]:
        times = [k["t"] for k in track["keys"]]
        values = [tuple(k["value"]) for k in track["keys"]]
        drift = tuple(b - a for a, b in zip(values[0], values[-1]))

        def at(t):
            laps, t = divmod(t, period)
            return tuple(v + d * laps for v, d in zip(_sample(times, values, t), drift))
        offset = shift * period
        new = sorted({0.0, period} | {round((t - offset) % period, 6) for t in times})
        out["tracks"].append(dict(track, keys=_keys(new, [at(t + offset) for t in new])))
    return out


def _rotate(x, y, degrees):
    a = math.radians(degrees)
    return (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a))


class Part:
    kind = ""        # "cannon", "wall", "ice", "coin"
    cannon = None    # "fixed", "turn", "slide", "auto"
    shift = 0.0      # its motion started this share of its period later (phases.csv)

    def __init__(self, name, x, y):
        self.name, self.x, self.y = name, x, y

    def moves(self):
        return False

    def extent(self):
        """The box (x0, y0, x1, y1) the part ever covers, for the centre-line rule."""
        return (self.x, self.y, self.x, self.y)


class Cannon(Part):
    kind = "cannon"

    def __init__(self, name, x, y, cannon, rotation=0.0, overrides=None, extra=None, path=None):
        super().__init__(name, x, y)
        self.cannon, self.rotation, self.overrides, self.extra = cannon, rotation, overrides, extra
        # The catching circle's place in the instance as (period, times, values) of
        # its position keys, for cannons that move along a track.
        self.path = path

    def moves(self):
        return self.cannon in ("turn", "slide")

    def centre(self, t):
        """Where the catching circle is at time t of the segment's clock."""
        if not self.path:
            return (self.x, self.y)
        period, times, values = self.path
        dx, dy = _sample(times, values, (t + self.shift * period) % period)[:2]
        ox, oy = _rotate(dx, dy, self.rotation)
        return (self.x + ox, self.y + oy)

    def centres(self):
        return [self.centre(CYCLE * i / SAMPLES) for i in range(SAMPLES)]

    def extent(self):
        pts = self.centres()
        return (min(p[0] for p in pts) - CATCH, min(p[1] for p in pts) - CATCH,
                max(p[0] for p in pts) + CATCH, max(p[1] for p in pts) + CATCH)

    def json(self):
        prefab = {"fixed": "CannonFixed", "turn": "CannonRotation", "slide": "CannonMove", "auto": "CannonAuto"}
        node = {"prefab": "Prefab/Game/" + prefab[self.cannon], "name": self.name,
                "transform": {"position": [_r(self.x), _r(self.y)]}}
        if abs(self.rotation) > 1e-6:
            node["transform"]["rotation"] = _r(self.rotation)
        overrides = dict(self.overrides or {})
        if self.extra:
            overrides.setdefault("", {}).update(self.extra)
        if self.shift and "" in overrides and "Animator" in overrides[""]:
            animator = dict(overrides[""]["Animator"])
            animator["states"] = [shifted_state(st, self.shift) for st in animator["states"]]
            overrides[""] = dict(overrides[""], Animator=animator)
        if overrides:
            node["overrides"] = overrides
        return node


class Block(Part):
    """A deadly wall or an ice block; with `move` = (dx, dy, period) it swings from
    its place to +(dx, dy), back through it to -(dx, dy) and home, by an animation on
    the element itself; with `spin` = period (negative: clockwise) it turns about its
    centre. `scale` = (w, h) sizes an ice block (a wall is sized by w, h)."""

    def __init__(self, name, kind, x, y, w, h, move=None, phase=0.0, spin=None, start=0.0):
        super().__init__(name, x, y)
        self.kind, self.w, self.h, self.move, self.phase, self.spin, self.start = kind, w, h, move, phase, spin, start

    def moves(self):
        return self.move is not None or self.spin is not None

    def extent(self):
        if self.spin is not None:
            r = math.hypot(self.w, self.h) / 2
            return (self.x - r, self.y - r, self.x + r, self.y + r)
        dx, dy = (abs(self.move[0]), abs(self.move[1])) if self.move else (0, 0)
        return (self.x - self.w / 2 - dx, self.y - self.h / 2 - dy, self.x + self.w / 2 + dx, self.y + self.h / 2 + dy)

    def json(self):
        moving = self.move or self.spin is not None
        if self.kind == "wall":
            prefab = "WallMove" if moving else "Wall"
            node = {"prefab": "Prefab/Game/" + prefab, "name": self.name,
                    "transform": {"position": [_r(self.x), _r(self.y)], "scale": [_r(self.w), _r(self.h)]}}
        else:
            prefab = "IceMove" if moving else "Ice"
            node = {"prefab": "Prefab/Game/" + prefab, "name": self.name,
                    "transform": {"position": [_r(self.x), _r(self.y)]}}
            if abs(self.w - 0.5) > 1e-6 or abs(self.h - 0.5) > 1e-6:
                node["transform"]["scale"] = [_r(self.w / 0.5), _r(self.h / 0.5)]
        if abs(self.start) > 1e-6:
            node["transform"]["rotation"] = _r(self.start)
        if self.move:
            dx, dy, period = self.move
            times, offsets = _swing_keys(period, self.phase, dx, dy)
            # The animation moves the element itself, so its keys are places in the segment.
            values = [(self.x + ox, self.y + oy) for ox, oy in offsets]
            node["overrides"] = {"": {"Animator": {"states": [shifted_state(_state(
                "Move", period, [("", "position", times, values)]), self.shift)]}}}
        elif self.spin is not None:
            period = abs(self.spin)
            turn = -360 if self.spin < 0 else 360
            node["overrides"] = {"": {"Animator": {"states": [shifted_state(_state(
                "Move", period, [("", "rotation", [0, period], [(self.start,), (self.start + turn,)])]), self.shift)]}}}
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
    detour = False  # off the way up: a ring worth going out of the way for

    def json(self):
        return {"prefab": "Prefab/Game/Coin", "name": self.name, "transform": {"position": [_r(self.x), _r(self.y)]}}


def _distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


class Segment:
    """One map segment. `teaches` is a line for the catalogue in docs/content.md;
    `ideas` names what it asks a player to know (the level that introduces each)."""

    def __init__(self, name, map_id, teaches, ideas=()):
        self.name, self.map_id, self.teaches, self.ideas = name, map_id, teaches, set(ideas)
        self.parts = []
        self.finish = None
        self._count = {}

    def _name(self, prefix):
        self._count[prefix] = self._count.get(prefix, 0) + 1
        return "%s%d" % (prefix, self._count[prefix])

    def _add(self, part):
        self.parts.append(part)
        return self

    def cannons(self):
        return [p for p in self.parts if p.kind == "cannon"]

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

    def turn(self, x, y, period, clockwise=True, start=0.0, swing=None, centre=0.0, at=None, slow=0.5):
        """A turning cannon: a full circle every `period` seconds from the aim `start`,
        or, with `swing` = a, back and forth between centre + a and centre - a (centre
        may be given as a point `at`). `slow` is the share of the period the swing takes
        one way (0.5: the same speed both ways; more: slower out, quicker back)."""
        if at:
            centre = aim_at(x, y, *at)
        if swing is None:
            end = start - 360 if clockwise else start + 360
            state = _state("Turn", period, [("Cannon", "rotation", [0, period], [(start,), (end,)])])
            rotation = 0.0
        else:
            a = swing if not clockwise else -swing
            # centre -> +a -> -a -> centre, the way from +a to -a taking `slow` of the period
            q = (1 - slow) / 2
            state = _state("Turn", period, [("Cannon", "rotation", [0, period * q, period * (q + slow), period],
                                             [(0,), (a,), (-a,), (0,)])])
            rotation = centre
        return self._add(Cannon(self._name("Cannon"), x, y, "turn", rotation,
                                overrides={"": {"Animator": {"states": [state]}}}))

    def slide(self, x, y, half, period, aim=0.0, phase=0.0, upright=False, spin=None, at=None):
        """A cannon sliding on a track `half` either side of (x, y), out to the right
        first (upward when `upright`), a round trip every `period` seconds; `phase`
        (0..1) of the period is already gone at the start. Its gun points along `aim`
        (or at the point `at`); with `spin` = p it also turns a full circle every p
        seconds (negative: clockwise) as it rides."""
        times, values = _swing_keys(period, phase, half, 0)
        if at:
            aim = aim_at(x, y, *at)
        rotation = 90.0 if upright else 0.0  # an upright track is the track turned a quarter
        tracks = [("Cannon", "position", times, values)]
        if spin is not None:
            turns = period / abs(spin)
            if abs(turns - round(turns)) > 1e-6:
                raise ValueError("a riding cannon turns a whole number of times a slide")
            turn = (-360 if spin < 0 else 360) * round(turns)
            tracks.append(("Cannon", "rotation", [0, period], [(aim - rotation,), (aim - rotation + turn,)]))
        overrides = {"": {"Animator": {"states": [_state("Move", period, tracks)]}},
                     "gan": {"Transform": {"scale": [_r(max(half, 0.2) / 1.6), 1]}}}
        if spin is None and abs(aim - rotation) > 1e-6:
            overrides["Cannon"] = {"Transform": {"rotation": _r(aim - rotation)}}
        return self._add(Cannon(self._name("Cannon"), x, y, "slide", rotation, overrides=overrides,
                                path=(period, times, values)))

    def orbit(self, cx, cy, radius, period, count=2, aim=0.0, at=None, clockwise=False):
        """`count` cannons evenly round a hub at (cx, cy), circling it every `period`
        seconds and so taking each other's places; each keeps its gun on `aim` (or on
        the point `at`, as seen from the hub)."""
        if at:
            aim = aim_at(cx, cy, *at)
        keys = 16
        for k in range(count):
            times, values = [], []
            for i in range(keys + 1):
                a = 2 * math.pi * (k / count + (-1 if clockwise else 1) * i / keys)
                times.append(period * i / keys)
                values.append((radius * math.cos(a - math.pi / 2), radius * math.sin(a - math.pi / 2)))
            overrides = {"": {"Animator": {"states": [_state("Move", period, [("Cannon", "position", times, values)])]}},
                         "gan": {"Transform": {"scale": [0.12, 1]}}}
            if abs(aim) > 1e-6:
                overrides["Cannon"] = {"Transform": {"rotation": _r(aim)}}
            self._add(Cannon(self._name("Cannon"), cx, cy, "slide", 0.0, overrides=overrides,
                             path=(period, times, values)))
            self.parts[-1].together = 'orbit'
        return self

    # Walls, ice, coins -----------------------------------------------------------------
    def wall(self, x, y, w, h, move=None, phase=0.0, spin=None, start=0.0):
        return self._add(Block(self._name("Wall"), "wall", x, y, w, h, move, phase, spin, start))

    def lid(self, y, gap=0.5, thickness=0.2, move=None):
        """Walls across the course at height y, open only `gap` either side of the
        middle: a shot that misses its cannon dies here instead of flying on into the
        next segment. With `move` = (d, period) the two halves open and close instead:
        a gate (`gap` unused)."""
        if move:
            # Halves meeting in the middle at rest, swinging d out and d in (overlapping
            # then): the gate is open only while they are more than a ball apart.
            d, period = move
            w = HALF_WIDTH - d
            self.wall(-w / 2, y, w, thickness, move=(-d, 0, period)).wall(w / 2, y, w, thickness, move=(d, 0, period))
            self.parts[-1].together = self.parts[-2].together = "gate%.3f" % y
            return self
        w = HALF_WIDTH - gap
        return self.wall(-(gap + w / 2), y, w, thickness).wall(gap + w / 2, y, w, thickness)

    def ice(self, x, y, move=None, phase=0.0, w=0.5, h=0.5):
        return self._add(Block(self._name("Ice"), "ice", x, y, w, h, move, phase))

    def coin(self, x, y):
        return self._add(Coin(self._name("Coin"), x, y))

    def coins(self, x0, y0, x1, y1, n):
        """`n` coins evenly from (x0, y0) to (x1, y1), both ends included."""
        for i in range(n):
            f = i / (n - 1) if n > 1 else 0
            self.coin(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f)
        return self

    def ring(self, x, y, r=0.55, n=6):
        """A ring of coins round a point: worth going out of the way for."""
        for i in range(n):
            a = 2 * math.pi * i / n
            self.coin(x + r * math.cos(a), y + r * math.sin(a))
            self.parts[-1].detour = True
        return self

    def keep_coins(self, keep):
        """Drops the coins `keep(coin)` refuses: the levels' gold is set by how many
        coins their segments hold on the way up."""
        self.parts = [p for p in self.parts if p.kind != "coin" or keep(p)]
        return self

    def end_trigger(self, y):
        self.finish = y
        return self

    # Checks --------------------------------------------------------------------------
    def check(self):
        """The centre-line rule (only coins and ice on the centre line below the first
        cannon there and above the last), every part inside the course, and no two
        cannon centres closer than SPACING at any moment."""
        problems = []
        # The entry catches whatever comes up the middle, so it stands there; the exit
        # may also be a slide that crosses the middle.
        entries = [p for p in self.cannons() if abs(p.x) < 1e-6 and not p.path]
        exits = [p for p in self.cannons() if abs(p.x) < 1e-6]
        if self.cannons() and not entries:
            problems.append("no cannon on the centre line to catch the ball from below")
        low = min((p.y for p in entries), default=None)
        high = max((p.y for p in exits), default=None)
        for p in self.parts:
            x0, y0, x1, y1 = p.extent()
            if x0 < -HALF_WIDTH - 1e-6 or x1 > HALF_WIDTH + 1e-6:
                problems.append("%s reaches outside the course (x %.2f..%.2f)" % (p.name, x0, x1))
            if p.kind != "wall" and not (p.kind == "cannon" and p.path) or p.y == high:
                continue
            crosses = x0 < CORRIDOR and x1 > -CORRIDOR
            if crosses and low is not None and y0 < low:
                problems.append("%s stands on the centre line below the first cannon" % p.name)
            # A wall that moves over the way out is a gate: the timing of the exit.
            if crosses and high is not None and y1 > high and not p.moves():
                problems.append("%s stands on the centre line above the last cannon" % p.name)
        cannons = self.cannons()
        for i, a in enumerate(cannons):
            for b in cannons[i + 1:]:
                d = min(_distance(a.centre(t), b.centre(t)) for t in (CYCLE * k / SAMPLES for k in range(SAMPLES)))
                if d < SPACING - 1e-6:
                    problems.append("%s and %s come %.2f apart, under %.1f" % (a.name, b.name, d, SPACING))
        return problems

    def paths(self, lift=0.0):
        """Every place each cannon's centre ever takes, raised by `lift`."""
        return [[(x, y + lift) for x, y in c.centres()] for c in self.cannons()]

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


def join_gap(lower, upper):
    """The closest two cannon centres come across the join of `lower` and `upper` (the
    two segments' clocks are unrelated, so every place of one against every place of
    the other)."""
    best = float("inf")
    for a in lower.paths():
        for b in upper.paths(PITCH):
            for p in a[:: max(1, len(a) // 24)]:
                for q in b[:: max(1, len(b) // 24)]:
                    best = min(best, _distance(p, q))
    return best
