"""The course of Cannon Climb: every map segment, the levels built from them and the
endless plan, in one place. Writes assets/Rush_map/<segment>.json,
content/tables/Level_Item.csv, LevelIdea_Item.csv and EndLessLevel_{Group,Item}.csv.

    python3 tools/regenerate.py course     # or: python3 tools/coursegen/course.py

Edit this file, not its output; levelcheck then proves and measures the result
(docs/content.md). Every segment keeps the join rule: it catches a ball fired straight
up the middle from below in a cannon that stands still at (0, ENTRY_Y), and its last
cannon fires it on up the middle from (0, EXIT_Y) at moments only (a swing, a slide
across the middle, a gate), with nothing but coins and ice on the middle line below
its first cannon and above its last. So every shot across a join is timed by the
segment below it alone, and no two cannon centres come closer than SPACING anywhere.

Segments come in families, one idea each (IDEAS), built by a function of a few
numbers (a mirror `m`, a period, a swing); each variant is a segment of its own.
measured.csv holds what levelcheck measured of each segment played alone
(tools/coursegen/measure.py); the levels are composed from it to follow the curve.
"""
import argparse
import csv
import math
import os
import sys

from colours import SCHEMES
from parts import ENTRY_Y, EXIT_Y, Segment, join_gap
from writer import write_csv, write_json

SEGMENTS = {}
FAMILIES = {}  # family name -> its segments, easiest first

# The ideas, each first met in a gentle level of its own (the level numbers), with the
# text of its hint card (Language_Item).
IDEAS = [
    ("turning", 1, 2001),
    ("swinging", 4, 2002),
    ("sliding", 8, 2003),
    ("self-firing", 13, 2004),
    ("ice", 18, 2005),
    ("coin rings", 23, 2006),
    ("moving walls", 28, 2007),
    ("gates", 34, 2008),
    ("moving ice", 40, 2009),
    ("two-speed swings", 46, 2010),
    ("orbits", 52, 2015),
    ("hidden walls", 58, 2016),
    ("riding turners", 64, 2017),
    ("fuses", 70, 2018),
    ("spinning walls", 77, 2019),
    ("elevators", 84, 2020),
]
INTRO = {name: level for name, level, _ in IDEAS}

E = (0, ENTRY_Y)
X = (0, EXIT_Y)
LID = EXIT_Y + 0.45  # the lid over an exit: a shot through its gap is caught by the next entry


PHASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "phases.csv")


def read_phases(path=PHASES):
    """(segment, part) -> shift: when a moving part starts, tuned so that each shot's
    window comes soon after the ball arrives (measure.py --tune)."""
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return {(r["segment"], r["part"]): float(r["shift"]) for r in csv.DictReader(f)}


def apply_phases(s, phases):
    for part in s.parts:
        part.shift = phases.get((s.name, part.name), 0.0)


def tunable_parts(s):
    """The moving parts whose start can be tuned, as lists of parts that move as one (a
    gate's halves, a circling pair): all but the first (a segment's first shot comes
    when it comes)."""
    groups = {}
    for p in s.parts:
        if p.moves():
            groups.setdefault(getattr(p, "together", p.name), []).append(p)
    return list(groups.values())[1:]


def family(name, teaches, ideas, variants):
    """`variants`: (suffix, build) pairs, easiest first; build(s) adds the parts."""
    segs = []
    phases = read_phases()
    for suffix, build in variants:
        s = Segment("%s_%s" % (name, suffix), len(SEGMENTS) + 1, teaches, ideas)
        build(s)
        apply_phases(s, phases)
        if not name.startswith("opener"):
            way_coins(s, ideas)
        SEGMENTS[s.name] = s
        segs.append(s)
    FAMILIES[name] = segs
    return segs


def way_coins(s, ideas):
    """Coins where every level flies, on the middle line into the segment and out of it:
    more in the segments of the first ideas, whose levels are short, so that a level's
    way up holds 35-50 coins wherever it is in the course (the rings beside the way are
    worth a detour, on top). A coin pays 1 gold and a revive costs 100."""
    first = max((INTRO[i] for i in ideas), default=1)
    count = 5 if first <= 10 else 4 if first <= 30 else 3 if first <= 60 else 2
    s.keep_coins(lambda c: c.detour)
    ins = [0.22, 0.04][: max(1, count - 3)]
    outs = [LID + 0.01, LID + 0.16, LID + 0.31][: count - len(ins)]
    for y in ins + outs:
        s.coin(0, y)


def lettered(*builds):
    return [(chr(ord("a") + i), b) for i, b in enumerate(builds)]


def way_in(s, coins=1):
    """Coins on the middle line below the entry: the ball from below takes them."""
    return s.coins(0, 0.22, 0, 0.22, 1) if coins == 1 else s.coins(0, 0.15, 0, 0.3, coins)


def swing_exit(s, swing, period, slow=0.5, clockwise=True):
    """The usual way out: a swing about straight up under a lid with a narrow gap."""
    return s.turn(*X, period, swing=swing, slow=slow, clockwise=clockwise).lid(LID, gap=0.4)


def turn_exit(s, period, start=0.0, clockwise=True):
    return s.turn(*X, period, start=start, clockwise=clockwise).lid(LID, gap=0.4)


def slide_exit(s, half, period, phase=0.0):
    """A slide across the middle: its shot goes up the middle only as it passes there."""
    return s.slide(0, EXIT_Y, half, period, phase=phase).lid(LID, gap=0.6)


def gate_exit(s, period, opening=0.55):
    """A cannon standing still under a gate that opens and shuts across the middle."""
    return s.fixed(*X).lid(LID, move=(opening, period))


def mirror(m, *points):
    return [(x * m, y) for x, y in points]


# Openers ---------------------------------------------------------------------------------
# The first segment of every level: its cannon stands at OPENER_Y, well above the ball's
# start, so the first shot is a flight the player sees; nothing comes below an opener.

OPENER_Y = 1.5


def opener_coins(s):
    """The start's flight up to the opener and its shot out: ten coins."""
    s.coins(0, 0.25, 0, 0.85, 5).coins(0, OPENER_Y + 0.75, 0, OPENER_Y + 1.2, 4)


def opener_fixed(coins):
    def build(s):
        opener_coins(s)
        s.fixed(0, OPENER_Y).lid(OPENER_Y + 0.5, gap=0.5)
        if coins > 3:
            s.coin(0, OPENER_Y + 1.28)
    return build


def opener_swing(a, period):
    def build(s):
        opener_coins(s)
        s.turn(0, OPENER_Y, period, swing=a).lid(OPENER_Y + 0.45, gap=0.4)
    return build


def opener_gate(period, opening):
    def build(s):
        opener_coins(s)
        s.fixed(0, OPENER_Y).lid(OPENER_Y + 0.5, move=(opening, period))
    return build


OPENERS = family("opener", "the first cannon of a level, a flight above the ball's start", set(),
                 lettered(opener_fixed(3), opener_fixed(4), opener_fixed(4)))
OPENERS += family("opener_swing", "a level's first cannon, swinging", {"swinging"},
                  lettered(*(opener_swing(a, p) for a, p in [(30, 2.4), (35, 2.4), (40, 2.4), (45, 2.4), (50, 2.4),
                                                             (40, 1.6), (50, 1.6), (60, 1.6), (55, 2.4), (65, 1.6)])))
OPENERS += family("opener_gate", "a level's first cannon, under a gate", {"gates"},
                  lettered(opener_gate(2.4, 0.6), opener_gate(2.4, 0.5), opener_gate(1.6, 0.6), opener_gate(1.6, 0.5)))
OPENER_NAMES = {s.name for s in OPENERS}


# Turning ---------------------------------------------------------------------------------

def spin_relay(m, period, start=0):
    def build(s):
        mid = (1.0 * m, 1.3)
        way_in(s)
        s.turn(*E, period, start=start, clockwise=m > 0).turn(*mid, period, start=start + 90, clockwise=m < 0)
        turn_exit(s, period, start=start + 180, clockwise=m > 0)
        s.coin(0.5 * m, 0.95)
    return build


def spin_pair(m, period):
    def build(s):
        way_in(s)
        s.turn(*E, period, start=90 * m, clockwise=m > 0)
        turn_exit(s, period, start=-90 * m, clockwise=m < 0)
        s.wall(-1.4 * m, 1.4, 1.6, 0.25).coin(0, 1.4)
    return build


def first_turn(build_exit_period, start=120):
    def build(s):
        way_in(s, 2)
        s.fixed(*E)
        turn_exit(s, build_exit_period, start=start)
        s.coin(0, 1.4)
    return build


family("first_turn", "a cannon turning all the way round: tap as it points up", {"turning"},
       lettered(first_turn(2.4), first_turn(1.6), first_turn(2.4, 60), first_turn(2.4, 200)))
family("spin_relay", "turning cannons that hand the ball on, each fired as it points at the next", {"turning"},
       lettered(spin_relay(1, 2.4), spin_relay(-1, 2.4), spin_relay(1, 2.4, 45), spin_relay(-1, 2.4, 135),
                        spin_relay(1, 2.4, 200), spin_relay(-1, 1.6), spin_relay(1, 1.6, 30), spin_relay(-1, 1.6, 90)))
family("spin_pair", "two turning cannons over a wall", {"turning"},
       lettered(spin_pair(1, 2.4), spin_pair(-1, 2.4), spin_pair(1, 1.6), spin_pair(-1, 1.6)))


# Swinging ----------------------------------------------------------------------------------

def swing_up(a, period, b=None):
    def build(s):
        way_in(s)
        s.turn(*E, period, swing=a).coin(0, 1.375)
        swing_exit(s, b or a, period)
    return build


def swing_side(m, a, period):
    def build(s):
        mid = (1.25 * m, 1.375)
        way_in(s)
        s.turn(*E, period, swing=a, at=mid).turn(*mid, period, swing=a, at=X, clockwise=m < 0)
        swing_exit(s, a, period)
        s.wall(-1.5 * m, 1.375, 1.6, 0.25).coin(0.62 * m, 0.98).coin(0.62 * m, 1.76)
    return build


def swing_zigzag(m, a, period):
    def build(s):
        left, right = (-1.55 * m, 1.1), (1.55 * m, 1.65)
        way_in(s)
        s.turn(*E, period, swing=a, at=left).fixed(*left, at=right).turn(*right, period, swing=a, at=X)
        swing_exit(s, a, period)
        s.coins(-0.78 * m, 0.85, 0, 1.375, 2).coin(0.78 * m, 1.9)
    return build


family("swing_up", "two cannons swinging about straight up: tap as each points up", {"swinging"},
       lettered(*(swing_up(a, p) for a, p in [(30, 2.4), (35, 2.4), (40, 2.4), (45, 2.4), (50, 2.4), (40, 1.6),
                                                      (60, 2.4), (50, 1.6), (55, 1.6), (65, 1.6), (70, 1.6), (45, 1.2)])))
family("swing_side", "a swing aimed at a cannon beside it, and that one's swing at the way out", {"swinging"},
       lettered(*(swing_side(m, a, p) for m, a, p in [(1, 30, 2.4), (-1, 35, 2.4), (1, 40, 2.4), (-1, 50, 2.4),
                                                            (1, 45, 1.6), (-1, 55, 1.6), (1, 60, 1.6), (-1, 45, 1.2),
                                                            (1, 55, 1.2)])))
family("swing_zigzag", "a swing across the course and back, a fixed cannon between", {"swinging"},
       lettered(*(swing_zigzag(m, a, p) for m, a, p in [(1, 30, 2.4), (-1, 35, 2.4), (1, 40, 2.4), (-1, 45, 1.6),
                                                              (1, 55, 1.6), (-1, 60, 1.6)])))


# Sliding -----------------------------------------------------------------------------------

def slide_up(m, half, period, phase=0.0):
    def build(s):
        catch = (0.75 * m, EXIT_Y)
        way_in(s)
        s.fixed(*E, at=catch).coins(0.26 * m, 1.1, 0.5 * m, 1.6, 2)
        slide_exit(s, half, period, phase)
    return build


def slide_swing(m, a, period):
    def build(s):
        catch = (-1.0 * m, EXIT_Y)
        way_in(s)
        s.turn(*E, period, swing=a, at=catch)
        slide_exit(s, 1.4, period, phase=0.5)
        s.coins(-0.27 * m, 1.1, -0.53 * m, 1.6, 2)
    return build


family("slide_up", "a cannon sliding across the middle: it catches as it passes, and fires up from where it is",
       {"sliding"},
       lettered(slide_up(1, 1.3, 2.4), slide_up(-1, 1.5, 2.4, 0.5), slide_up(1, 1.6, 2.4, 0.25),
                      slide_up(-1, 1.5, 1.6), slide_up(1, 1.6, 1.6, 0.25), slide_up(-1, 1.4, 1.2),
                      slide_up(1, 1.5, 1.2, 0.5), slide_up(-1, 1.3, 1.6, 0.75)))
family("slide_swing", "a swing that must meet a slide", {"sliding", "swinging"},
       lettered(slide_swing(1, 15, 2.4), slide_swing(-1, 15, 2.4), slide_swing(1, 20, 2.4), slide_swing(-1, 15, 1.6),
                         slide_swing(1, 15, 1.6), slide_swing(-1, 20, 1.2)))


# Self-firing --------------------------------------------------------------------------------

def auto_hop(m, a, period):
    def build(s):
        mid = (1.3 * m, 1.375)
        way_in(s)
        s.turn(*E, period, swing=a, at=mid).auto(*mid, at=X)
        swing_exit(s, a, period)
        s.coins(0.65 * m, 1.0, 0.65 * m, 1.75, 2)
    return build


def auto_chain(m, period):
    def build(s):
        left, right = (-1.45 * m, 1.0), (1.45 * m, 1.6)
        way_in(s)
        s.turn(*E, period, start=60 * m, clockwise=m > 0).auto(*left, at=right).auto(*right, at=X)
        swing_exit(s, 45, period)
        s.coins(-0.72 * m, 1.15, 0.72 * m, 1.45, 3)
    return build


family("auto_hop", "a cannon that fires by itself: no tap, it goes where it points", {"self-firing", "swinging"},
       lettered(*(auto_hop(m, a, p) for m, a, p in [(1, 35, 2.4), (-1, 35, 2.4), (1, 45, 2.4), (-1, 50, 1.6),
                                                        (1, 55, 1.6), (-1, 60, 1.6), (1, 50, 1.2)])))
family("auto_chain", "a turning cannon into a chain of self-firing ones", {"self-firing", "turning", "swinging"},
       lettered(auto_chain(1, 2.4), auto_chain(-1, 2.4), auto_chain(1, 1.6), auto_chain(-1, 1.6)))


# Ice ------------------------------------------------------------------------------------------

def ice_swing(m, a, period):
    def build(s):
        way_in(s)
        s.turn(*E, period, swing=a).ice(0, 1.2).ice(0.9 * m, 1.7, w=0.6, h=0.35)
        swing_exit(s, a, period)
        s.ice(0, 2.62, w=0.5, h=0.2).coin(0, 1.6)
    return build


def ice_screen(m, period):
    def build(s):
        mid = (-1.3 * m, 1.4)
        way_in(s)
        s.turn(*E, period, start=0, clockwise=m < 0).turn(*mid, period, swing=40, at=X)
        swing_exit(s, 40, period)
        s.ice(-0.65 * m, 1.0).ice(-0.65 * m, 1.78).wall(1.4 * m, 1.375, 1.6, 0.25).coin(-1.3 * m, 0.85)
    return build


family("ice_swing", "ice shatters when the ball flies through it", {"ice", "swinging"},
       lettered(*(ice_swing(m, a, p) for m, a, p in [(1, 35, 2.4), (-1, 40, 2.4), (1, 45, 2.4), (-1, 50, 1.6),
                                                         (1, 55, 1.6), (-1, 60, 1.6), (1, 50, 1.2)])))
family("ice_screen", "ice in front of a cannon: fly through it", {"ice", "turning", "swinging"},
       lettered(ice_screen(1, 2.4), ice_screen(-1, 2.4), ice_screen(1, 1.6), ice_screen(-1, 1.6)))


# Coin rings -------------------------------------------------------------------------------

def coin_fork(m, period):
    def build(s):
        rich, plain = (1.25 * m, 1.375), (-1.25 * m, 1.375)
        way_in(s)
        s.turn(*E, period, swing=70).auto(*rich, at=X).auto(*plain, at=X)
        s.wall(0, 1.3, 0.8, 0.3)
        swing_exit(s, 45, period)
        s.ring(*rich, r=0.55, n=6)
    return build


def coin_detour(m, a, period):
    def build(s):
        side = (1.5 * m, 1.5)
        way_in(s)
        s.turn(*E, period, swing=a, at=side).turn(*side, period, swing=a, at=X, clockwise=m < 0)
        swing_exit(s, a, period)
        s.coins(0.4 * m, 0.85, 1.1 * m, 1.25, 3).ring(*side, r=0.52, n=5).wall(-1.3 * m, 1.375, 2.0, 0.25)
    return build


family("coin_fork", "two ways up, one through a ring of coins", {"coin rings", "swinging", "self-firing"},
       lettered(coin_fork(1, 2.4), coin_fork(-1, 2.4), coin_fork(1, 1.6), coin_fork(-1, 1.6), coin_fork(1, 1.2)))
family("coin_detour", "a swing out to a ring of coins and back", {"coin rings", "swinging"},
       lettered(*(coin_detour(m, a, p) for m, a, p in [(1, 40, 2.4), (-1, 40, 2.4), (1, 50, 2.4), (-1, 55, 1.6),
                                                           (1, 60, 1.6), (-1, 55, 1.2)])))


# Moving walls -------------------------------------------------------------------------------

def wall_cross(m, period, width=0.9):
    def build(s):
        way_in(s)
        s.fixed(*E).wall(0, 1.375, width, 0.25, move=(1.3 * m, 0, period)).coin(0, 1.0)
        swing_exit(s, 45, period)
    return build


def wall_pair(m, period, width):
    def build(s):
        way_in(s)
        s.fixed(*E).wall(0, 1.15, width, 0.22, move=(1.2 * m, 0, period))
        s.wall(0, 1.65, width, 0.22, move=(-1.2 * m, 0, period)).coin(0, 1.4)
        swing_exit(s, 50, period)
    return build


family("wall_cross", "a wall that slides across the way: fire when it is clear", {"moving walls", "swinging"},
       lettered(wall_cross(1, 2.4), wall_cross(-1, 2.4, 1.1), wall_cross(1, 2.4, 1.3), wall_cross(1, 1.6),
                        wall_cross(-1, 1.6, 1.1), wall_cross(1, 1.6, 1.3), wall_cross(-1, 1.2), wall_cross(1, 1.2, 1.1)))
family("wall_pair", "two walls crossing the way at two heights", {"moving walls", "swinging"},
       lettered(wall_pair(1, 2.4, 0.6), wall_pair(-1, 2.4, 0.7), wall_pair(1, 2.4, 0.85), wall_pair(1, 1.6, 0.6),
                       wall_pair(-1, 1.6, 0.7), wall_pair(1, 1.6, 0.85), wall_pair(-1, 1.2, 0.6)))


# Gates ------------------------------------------------------------------------------------------

def gate_up(period, opening):
    def build(s):
        way_in(s)
        s.fixed(*E).lid(1.375, move=(opening, period)).coin(0, 1.0)
        gate_exit(s, period, opening)
    return build


def gate_side(m, a, period):
    def build(s):
        side = (1.3 * m, 1.45)
        way_in(s)
        s.turn(*E, period, swing=a, at=side).turn(*side, period, swing=a, at=X, clockwise=m < 0)
        gate_exit(s, period, 0.6)
        s.wall(-1.4 * m, 1.4, 1.6, 0.25).coins(0.65 * m, 1.0, 0.65 * m, 1.9, 2)
    return build


family("gate_up", "gates that open and shut across the way", {"gates"},
       lettered(gate_up(2.4, 0.6), gate_up(2.4, 0.5), gate_up(1.6, 0.6), gate_up(2.4, 0.4), gate_up(1.6, 0.45),
                     gate_up(1.2, 0.55), gate_up(1.2, 0.45)))
family("gate_side", "a swing to the side, then out through a gate", {"gates", "swinging"},
       lettered(*(gate_side(m, a, p) for m, a, p in [(1, 40, 2.4), (-1, 40, 2.4), (1, 50, 2.4), (-1, 55, 1.6),
                                                         (1, 55, 1.6), (-1, 60, 1.2)])))


# Moving ice ---------------------------------------------------------------------------------

def drift(m, a, period):
    def build(s):
        way_in(s)
        s.turn(*E, period, swing=a).ice(0, 1.2, move=(1.0 * m, 0, period)).ice(0, 1.7, move=(-1.0 * m, 0, period))
        swing_exit(s, a, period)
        s.wall(0, 1.375, 0.6, 0.2, move=(1.6 * m, 0, period)).coin(0, 1.95)
    return build


family("drift", "moving ice is only ice; the moving wall beside it is not", {"moving ice", "moving walls", "swinging"},
       lettered(*(drift(m, a, p) for m, a, p in [(1, 35, 2.4), (-1, 40, 2.4), (1, 45, 2.4), (-1, 50, 1.6),
                                                     (1, 55, 1.6), (-1, 50, 1.2)])))


# Two-speed swings -----------------------------------------------------------------------------

def two_speed(m, a, period, slow):
    def build(s):
        mid = (1.25 * m, 1.375)
        way_in(s)
        s.turn(*E, period, swing=a, at=mid, slow=slow).turn(*mid, period, swing=a, at=X, slow=slow, clockwise=m < 0)
        swing_exit(s, a, period, slow=slow, clockwise=m > 0)
        s.wall(-1.5 * m, 1.375, 1.6, 0.25).coin(0.62 * m, 0.98)
    return build


family("two_speed", "swings slow one way and quick the other: take the slow pass",
       {"two-speed swings", "swinging"},
       lettered(*(two_speed(m, a, p, w) for m, a, p, w in [(1, 45, 2.4, 0.75), (-1, 45, 2.4, 0.75), (1, 60, 2.4, 0.8),
                                                               (-1, 55, 1.6, 0.75), (1, 70, 1.6, 0.8),
                                                               (-1, 65, 1.6, 0.8), (1, 60, 1.2, 0.75)])))


# Orbits ------------------------------------------------------------------------------------------

def orbit(m, period, lift=0.0):
    def build(s):
        hub = (1.7 * m, 1.375 + lift)
        way_in(s)
        s.fixed(*E, at=hub).orbit(*hub, 0.62, period, at=X, clockwise=m < 0)
        swing_exit(s, 45, period)
        s.wall(-1.4 * m, 1.4, 1.6, 0.25).coin(0.8 * m, 1.0)
    return build


family("orbit", "two cannons circling a hub, taking each other's places", {"orbits", "swinging"},
       lettered(orbit(1, 2.4), orbit(-1, 2.4), orbit(1, 1.6), orbit(-1, 1.6), orbit(1, 2.4, 0.07), orbit(-1, 1.6, 0.07)))


# Hidden walls --------------------------------------------------------------------------------

def hidden(m, a, period):
    def build(s):
        safe, trap = (-1.1 * m, 1.5), (1.1 * m, 1.5)
        way_in(s)
        s.turn(*E, period, swing=a).turn(*safe, period, swing=a, at=X).turn(*trap, period, swing=a, at=X)
        s.wall(0, 1.45, 0.9, 0.3)
        # Ice over the way to one side hides a wall a little larger than it: only its rim shows.
        s.ice(-0.62 * m, 1.02).wall(0.62 * m, 1.02, 0.62, 0.62).ice(0.62 * m, 1.02)
        swing_exit(s, a, period)
        s.coin(-0.95 * m, 1.25)
    return build


family("hidden", "ice over a wall: the rim shows the wall, and only bare ice lets the ball through",
       {"hidden walls", "swinging", "ice"},
       lettered(hidden(1, 60, 2.4), hidden(-1, 60, 2.4), hidden(1, 65, 2.4), hidden(-1, 65, 1.6), hidden(1, 60, 1.6),
                    hidden(-1, 70, 1.6)))


# Riding turners -------------------------------------------------------------------------------

def rider(m, period, spin):
    def build(s):
        catch = (-0.75 * m, EXIT_Y)
        way_in(s)
        s.fixed(*E, at=catch).slide(0, EXIT_Y, 1.3, period, spin=spin if m > 0 else -spin).lid(LID, gap=0.6)
        s.coins(-0.25 * m, 1.1, -0.5 * m, 1.6, 2)
    return build


family("rider", "a turning cannon riding a track: where it is and where it points", {"riding turners", "sliding"},
       lettered(rider(1, 2.4, 2.4), rider(-1, 2.4, 2.4), rider(1, 2.4, 1.2), rider(-1, 2.4, 1.2), rider(1, 1.6, 1.6),
                   rider(-1, 4.8, 2.4)))


# Fuses ---------------------------------------------------------------------------------------------

def fuse(m, delay, period):
    def build(s):
        f = (-1.3 * m, 0.9)
        way_in(s)
        s.fixed(*E, at=f).auto(*f, delay=delay)
        slide_exit(s, 1.4, period)
        s.coins(-0.43 * m, 0.7, -0.87 * m, 0.8, 2)
    return build


family("fuse", "a self-firing cannon with a long fuse: tap into it so its shot meets the slide",
       {"fuses", "self-firing", "sliding"},
       lettered(fuse(1, 0.6, 2.4), fuse(-1, 0.6, 2.4), fuse(1, 0.8, 2.4), fuse(-1, 0.8, 1.6), fuse(1, 0.5, 1.6),
                  fuse(-1, 0.7, 1.2)))


# Spinning walls ----------------------------------------------------------------------------------

def spinner(m, period, length):
    def build(s):
        way_in(s)
        s.fixed(*E).wall(0.75 * m, 1.45, length, 0.22, spin=period if m > 0 else -period).coin(0, 1.0)
        swing_exit(s, 45, period)
    return build


family("spinner", "a wall turning like a propeller beside the way", {"spinning walls", "swinging"},
       lettered(*(spinner(m, 2.4, length) for m, length in [(1, 1.6), (-1, 1.6), (1, 1.65), (-1, 1.65), (1, 1.55),
                                                            (-1, 1.55), (1, 1.5)])))


# Elevators -----------------------------------------------------------------------------------------

def elevator(m, period):
    def build(s):
        shaft = (1.6 * m, 1.4)
        way_in(s)
        s.fixed(*E, at=shaft).slide(*shaft, 0.65, period, upright=True, at=X)
        swing_exit(s, 45, period)
        s.wall(-1.3 * m, 1.4, 1.8, 0.25).coin(0.8 * m, 1.0)
    return build


family("elevator", "a cannon riding up and down: catch it at the height it lines up", {"elevators", "swinging"},
       lettered(elevator(1, 2.4), elevator(-1, 2.4), elevator(1, 1.6), elevator(-1, 1.6), elevator(1, 1.2),
                      elevator(-1, 1.2)))


END = "1_map100"
START = "1_map1001"
COLOUR_GROUPS = len(SCHEMES)  # ColorGroup_Item rows (colours.py), taken in turn


def fixed_segments():
    """The finish of every level and the start of every endless run."""
    finish = Segment("1_map100", 100, "the finish line of every level, with two coins")
    finish.end_trigger(0.45).coins(0, 1.4, 0, 2.0, 2)
    start = Segment("1_map1001", 1001, "the start of every endless run: a swing up and coins")
    start.coins(0, 0.2, 0, 0.45, 2)
    swing_exit(start, 35, 2.4)
    return [finish, start]


# Levels ------------------------------------------------------------------------------------------

MEASURED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "measured.csv")
GUESS = {"taps": 2, "timed": 2, "chance": 0.95, "seconds": 2.5, "wait": 1.5, "narrowest": 250}  # not yet measured


def read_measured(path=MEASURED):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return list(csv.DictReader(f))


def figures():
    rows = {r["segment"]: r for r in read_measured()}
    out = {}
    for name in SEGMENTS:
        r = rows.get(name)
        out[name] = ({k: float(r.get(k) or GUESS[k]) for k in GUESS} if r else dict(GUESS))
    return out


def ideas_by(level):
    return {name for name, first, _ in IDEAS if first <= level}


LEVEL_COUNT = 100
MAX_USES = 8              # levels a segment may appear in
FIRST_CHANCE = 0.97       # of the model player clearing each of levels 1-10
LAST_CHANCE = 0.40        # ... level 100, falling smoothly from level 10
INTRO_LIFT = 0.12         # a level that brings an idea is this much likelier to be cleared
LATE_FROM = 86            # some segments are first met only from here on
ENTRANCE = 2.5            # seconds of a level besides its segments: the skin's entrance, the finish
RISK_PER_SECOND = 1.0     # how much the composer prefers segments that risk little for their time
RUN_OF_SAME = 5           # levels in a row that may share their narrowest window
WAIT_SHARE = 0.42         # of a level's time the bot may spend waiting for windows, with room to spare


def target_chance(n):
    if n <= 10:
        return FIRST_CHANCE
    f = (n - 10) / (LEVEL_COUNT - 10)
    return FIRST_CHANCE - (FIRST_CHANCE - LAST_CHANCE) * f ** 0.9


def target_seconds(n):
    """Level 1 about ten seconds, then 17 s by level 6 rising to 32 s at level 100."""
    if n <= 6:
        return 8 + 1.5 * n
    return 18 + 14 * (n - 6) / (LEVEL_COUNT - 6)


def family_of(segment):
    return next(f for f, segs in FAMILIES.items() if segment in segs)


def compose():
    """The levels, from the measured figures: level n takes segments whose ideas are
    all known by then, about as many as its time allows, chosen so that the model
    player's chance of clearing it follows target_chance; a level that brings an idea
    opens with that idea's easiest segments and is gentler than the one before."""
    fig = figures()
    uses = {name: 0 for name in SEGMENTS}
    # The last variant of each family is kept for the last stretch, so new segments
    # keep arriving until then.
    late = {segs[-1].name for segs in FAMILIES.values() if len(segs) > 4}
    levels, previous, last_chance, recent_narrowest = [], set(), 1.0, []

    def lc(seg):
        return math.log(max(1e-6, fig[seg.name]["chance"]))

    def timed_narrowest(segs):  # as levelcheck counts it: open shots have no window
        return min((fig[c.name]["narrowest"] for c in segs if fig[c.name]["narrowest"] > 0), default=0)

    for n in range(1, LEVEL_COUNT + 1):
        known = ideas_by(n)
        idea = next(((name, hint) for name, first, hint in IDEAS if first == n), None)
        goal = target_chance(n)
        fixed = []
        if idea:
            goal = min(0.99, max(goal, last_chance) + INTRO_LIFT)
            fams = [f for f, segs in FAMILIES.items()
                    if idea[0] in segs[0].ideas and segs[0].ideas <= known and segs[0] not in OPENERS]
            fixed = [FAMILIES[f][0] for f in fams][:2]
        newest = max(INTRO[i] for i in known)
        openers = [seg for seg in OPENERS if seg.ideas <= known and uses[seg.name] < MAX_USES
                   and (n < 6 or fig[seg.name]["timed"] == fig[seg.name]["taps"])]
        # The opener: the easiest for a new idea or a first level, else one fitting the
        # level's share of risk, the least used first.
        share = math.log(goal) / 8
        gentle = n <= 10 or idea is not None
        fixed = [min(openers, key=lambda seg: (uses[seg.name] // 3, -fig[seg.name]["chance"] if gentle
                                               else abs(lc(seg) - share), seg.map_id))] + fixed
        pool = [seg for seg in SEGMENTS.values()
                if seg.name not in OPENER_NAMES and seg.ideas <= known and uses[seg.name] < MAX_USES and seg not in fixed
                and (n >= LATE_FROM or seg.name not in late)
                and fig[seg.name]["narrowest"] >= 150 and (n < 6 or fig[seg.name]["timed"] == fig[seg.name]["taps"])
                and (n > 10 or fig[seg.name]["chance"] >= 0.985 or not [c for c in SEGMENTS.values() if c.ideas <= known])]

        def penalty(seg):
            recent = max(INTRO[i] for i in seg.ideas)
            return (uses[seg.name] * 0.02 + (0.05 if seg.name in previous else 0)
                    - (0.02 if recent >= newest - 15 else 0) + seg.map_id * 1e-5)

        def score(chosen):
            total = sum(lc(c) for c in fixed + chosen)
            waited = sum(fig[c.name]["wait"] for c in fixed + chosen)
            spent_ = sum(fig[c.name]["seconds"] for c in fixed + chosen) + ENTRANCE
            slow = max(0.0, waited / spent_ - WAIT_SHARE)  # the bot waits for its windows
            fams = [family_of(c) for c in fixed + chosen]
            repeats = len(fams) - len(set(fams))
            narrowest = timed_narrowest(fixed + chosen)
            same = 0.3 * recent_narrowest[-3:].count(narrowest)
            if recent_narrowest.count(narrowest) >= RUN_OF_SAME:
                same += 5  # a sixth level in a row with the same narrowest window
            return (5 * abs(total - math.log(goal)) + sum(penalty(c) for c in chosen) + 0.03 * repeats + same
                    + 2 * slow)

        seconds = target_seconds(n) - ENTRANCE
        chosen = []
        spent = sum(fig[c.name]["seconds"] for c in fixed)
        while spent < seconds and len(chosen) < len(pool):
            # Of segments that fit about as well, the one with the least risk for its time,
            # so that a level reaches its chance with time to spare rather than too short.
            best = min((c for c in pool if c not in chosen),
                       key=lambda c: score(chosen + [c]) - RISK_PER_SECOND * lc(c) / max(0.3, fig[c.name]["seconds"]))
            after = sum(lc(c) for c in fixed + chosen + [best])
            if after < math.log(goal) - (0.005 if n <= 10 else 0.02) and spent > (0.35 if idea else 0.5) * seconds:
                break  # short rather than too hard (a new idea's level sooner: it must be gentle)
            chosen.append(best)
            spent += fig[best.name]["seconds"]
        for _ in range(3):  # then swap any one for a better fit
            for k in range(len(chosen)):
                rest = chosen[:k] + chosen[k + 1:]
                best = min((c for c in pool if c not in rest), key=lambda c: score(rest + [c]))
                chosen = rest[:k] + [best] + rest[k:]
        picks = fixed + chosen
        for p in picks:
            uses[p.name] += 1
        previous = {p.name for p in picks}
        recent_narrowest = (recent_narrowest + [timed_narrowest(picks)])[-RUN_OF_SAME:]
        last_chance = math.exp(sum(lc(p) for p in picks))
        levels.append((level_name(n, idea), [p.name for p in picks], idea))
    return levels


NAMES = ["First turns", "Round and round", "Relay", "Swings", "Side to side", "Back and forth", "Zigzag", "On rails"]


def level_name(n, idea):
    if n <= len(NAMES):
        return NAMES[n - 1]
    if idea:
        return idea[0].capitalize()
    return "Climb %d" % n


def main(root):
    segments = list(SEGMENTS.values()) + fixed_segments()
    by_name = {s.name: s for s in segments}
    problems = []
    for s in segments:
        problems += ["%s: %s" % (s.name, p) for p in s.check()]
    levels = compose()
    for name, parts, _ in levels:
        problems += ["level %s: no segment %s" % (name, p) for p in parts if p not in by_name]
        for a, b in zip(parts, parts[1:] + [END]):
            if a in by_name and b in by_name and join_gap(by_name[a], by_name[b]) < 1.2 - 1e-6:
                problems.append("level %s: %s > %s come closer than 1.2 at the join" % (name, a, b))
    if problems:
        sys.exit("\n".join(problems))
    out = os.path.join(root, "assets", "Rush_map")
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):  # the folder holds this course and nothing else
        if f.endswith(".json") and f[:-5] not in by_name:
            os.remove(os.path.join(out, f))
    for s in segments:
        write_json(os.path.join(out, s.name + ".json"), s.json())
    rows, ideas = [], []
    for i, (name, parts, idea) in enumerate(levels):
        rows.append([i + 1, i + 1, i, name, "", ",".join(parts) + ";" + END, 1 + i % COLOUR_GROUPS])
        if idea:
            ideas.append([i + 1, idea[0], idea[1]])
    tables = os.path.join(root, "content", "tables")
    os.makedirs(tables, exist_ok=True)
    write_csv(os.path.join(tables, "Level_Item.csv"),
              ["ID", "Index", "PreconditionID", "Name", "MapID", "StartAndEndMap", "ColorGroup"], rows)
    write_csv(os.path.join(tables, "LevelIdea_Item.csv"), ["ID", "Idea", "Hint"], ideas)
    groups = endless_groups()
    write_csv(os.path.join(tables, "EndLessLevel_Group.csv"), ["ID", "MapID", "Score"],
              [[i + 1, ",".join(g), score] for i, (g, score) in enumerate(groups)])
    write_csv(os.path.join(tables, "EndLessLevel_Item.csv"), ["ID", "GroupID", "Scoure"],
              [[i + 1, ",".join(str(g) for g in gs), scoure] for i, (gs, scoure) in enumerate(endless_stages())])


# The endless climb: sixteen groups of three segments in eight stages of two groups
# taking turns. The groups are drawn from the whole course by the model player's
# measured chance, easiest first, each of three families; each stage multiplies the
# score. After the last stage the climb goes on drawing from it, ever faster
# (EndlessLevelData), so its segments keep some room above the narrowest window.
ENDLESS_GROUPS = 16
ENDLESS_STAGES = 8
ENDLESS_MIN_WINDOW = 250  # ms at the climb's own pace


def endless_groups():
    fig = figures()
    eligible = sorted((seg for seg in SEGMENTS.values() if seg.name not in OPENER_NAMES
                       and fig[seg.name]["narrowest"] >= ENDLESS_MIN_WINDOW
                       and fig[seg.name]["timed"] == fig[seg.name]["taps"]),
                      key=lambda seg: (-fig[seg.name]["chance"], seg.map_id))
    groups = []
    for k in range(ENDLESS_GROUPS):
        band = eligible[len(eligible) * k // ENDLESS_GROUPS: len(eligible) * (k + 1) // ENDLESS_GROUPS]
        picks, families = [], set()
        for seg in band[::max(1, len(band) // 6)] + band + band:  # spread across the band, three families
            if len(picks) < 3 and seg.name not in picks and (family_of(seg) not in families or seg in band[-1:]):
                picks.append(seg.name)
                families.add(family_of(seg))
        groups.append((picks, 1 + k // 4))
    return groups


def endless_stages():
    return [([2 * k + 1, 2 * k + 2] * 2, k + 1) for k in range(ENDLESS_STAGES)]


if __name__ == "__main__":
    ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=ROOT, help="the tree to write into (default: this repository)")
    main(parser.parse_args().out)
