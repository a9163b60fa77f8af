"""The course of Cannon Climb: every map segment, the levels built from them and the
endless plan, in one place. Writes assets/Rush_map/<segment>.json,
content/tables/Level_Item.csv, LevelIdea_Item.csv and EndLessLevel_{Group,Item}.csv.

    python3 tools/coursegen/course.py        # from the repository root

Edit this file, not its output; levelcheck then proves and measures the result
(docs/content.md). Every segment keeps the centre-line rule: it catches a ball fired
straight up the middle from below, and its last cannon fires straight up the middle,
with nothing but coins and ice on the middle line below its first cannon and above
its last. A segment is named after what it teaches; `m` = -1 builds its mirror image.
"""
import argparse
import os
import sys

from colours import SCHEMES
from parts import Segment
from writer import write_csv, write_json

SEGMENTS = {}


def segment(name, teaches, build, m=1):
    s = Segment(name, len(SEGMENTS) + 1, teaches)
    build(s, m)
    SEGMENTS[name] = s
    return s


def pair(name_right, name_left, teaches, build):
    segment(name_right, teaches, build, 1)
    segment(name_left, teaches + " (to the left)", build, -1)


# Fixed cannons --------------------------------------------------------------------------

segment("first_shot", "one fixed cannon up the middle",
        lambda s, m: s.fixed(0, 1.4).coin(0, 0.6).coins(0, 2.2, 0, 2.6, 2))
segment("low_shot", "a fixed cannon low in the segment, close to the one before",
        lambda s, m: s.fixed(0, 0.5).coins(0, 1.2, 0, 2.4, 3))
segment("coin_column", "no cannon at all: the ball flies on through a column of coins",
        lambda s, m: s.coins(0, 0.4, 0, 2.4, 5))
pair("step_right", "step_left", "a fixed cannon aimed at another: the ball goes where the gun points",
     lambda s, m: s.fixed(0, 0.5, at=(1.7 * m, 1.5)).fixed(1.7 * m, 1.5, at=(0, 2.4)).fixed(0, 2.4)
     .coin(0.85 * m, 1.0).coin(0.85 * m, 1.95))
pair("wide_zigzag", "wide_zigzag_left", "long shots across the course and back",
     lambda s, m: s.fixed(0, 0.4, at=(-2.1 * m, 1.0)).fixed(-2.1 * m, 1.0, at=(2.1 * m, 1.8))
     .fixed(2.1 * m, 1.8, at=(0, 2.5)).fixed(0, 2.5).coins(-1.05 * m, 1.2, 1.05 * m, 1.6, 3))
segment("round_the_block", "a wall block over the middle: the cannons go round it",
        lambda s, m: s.fixed(0, 0.5, at=(-1.8, 1.1)).fixed(-1.8, 1.1, at=(-1.2, 2.1)).fixed(-1.2, 2.1, at=(0, 2.55))
        .fixed(0, 2.55).wall(0, 1.5, 1.4, 0.4).coin(-0.9, 0.8).coin(-0.6, 2.33))

# Turning cannons ------------------------------------------------------------------------

segment("first_turn", "a cannon turning slowly all the way round: tap when it points up",
        lambda s, m: s.turn(0, 1.8, 4.8, start=100).lid(2.6, gap=0.6).coins(0, 0.5, 0, 1.1, 2).coin(0, 2.35))
segment("gentle_swing", "a cannon swinging slowly about the middle: tap as it points up",
        lambda s, m: s.turn(0, 1.4, 3.2, swing=45).lid(2.5, gap=0.55).coins(0, 0.5, 0, 0.8, 2).coin(0, 2.1))
pair("swing_to_side", "swing_to_side_left", "a slow swing that must point at a cannon beside it",
     lambda s, m: s.fixed(0, 0.5).turn(0, 1.3, 4.8, swing=70, clockwise=m < 0).fixed(-1.5 * m, 2.2, at=(0, 2.55))
     .fixed(0, 2.55).wall(0, 2.0, 0.8, 0.3).wall(1.7 * m, 1.3, 0.6, 0.6).coin(-0.75 * m, 1.75))
segment("turn_between_walls", "a turning cannon that fires up through a gap between two walls",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.3, 4.8, start=90).lid(2.2, gap=0.5).coins(0, 1.9, 0, 2.6, 2))
segment("two_swings", "one swinging cannon into another",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.1, 3.2, swing=60).turn(1.3, 2.0, 3.2, swing=30, centre=65)
        .fixed(0, 2.55).wall(0, 1.85, 0.6, 0.25).wall(-1.6, 2.0, 1.6, 0.25).coin(0.65, 1.55))
pair("quarter_turns", "quarter_turns_left", "turning cannons that hand the ball round a corner",
     lambda s, m: s.fixed(0, 0.4, at=(1.8 * m, 0.9)).turn(1.8 * m, 0.9, 4.8, clockwise=m > 0)
     .fixed(1.8 * m, 2.1, at=(0, 2.6)).fixed(0, 2.6).wall(0.2 * m, 1.55, 1.6, 0.3).wall(-1.8 * m, 2.2, 1.4, 0.25)
     .coin(1.8 * m, 1.5))

# Sliding cannons ------------------------------------------------------------------------

segment("first_slide", "a cannon sliding on a track: it catches where it is when the ball comes",
        lambda s, m: s.fixed(0, 0.4).slide(0, 1.3, 1.3, 4.8).fixed(-1.3, 2.15, at=(0, 2.65)).fixed(1.3, 2.15, at=(0, 2.65))
        .fixed(0, 2.65).wall(0, 1.95, 0.9, 0.25).coin(-1.3, 1.75).coin(1.3, 1.75))
segment("slide_pair", "two sliding cannons, one above the other",
        lambda s, m: s.fixed(0, 0.4).slide(0, 1.05, 1.0, 3.2).slide(0, 2.0, 1.2, 1.6)
        .wall(0, 1.5, 0.7, 0.2).lid(2.6, gap=0.5).coin(0, 0.75))
pair("slide_to_corner", "slide_to_corner_left", "a slide that ends under a cannon in the corner",
     lambda s, m: s.fixed(0, 0.4).slide(0, 1.2, 1.6, 3.2, phase=0 if m > 0 else 0.5)
     .fixed(1.6 * m, 2.1, at=(0, 2.6)).fixed(0, 2.6).wall(-1.2 * m, 2.0, 1.6, 0.3).wall(0, 2.0, 0.5, 0.3)
     .coin(1.6 * m, 1.65))
segment("slide_lanes", "a slide under three lanes: only the middle one leads on",
        lambda s, m: s.fixed(0, 0.4).slide(0, 1.2, 1.5, 4.8).fixed(0, 2.55).wall(-0.9, 1.9, 0.9, 0.3)
        .wall(0.9, 1.9, 0.9, 0.3).lid(2.2, gap=1.5).coins(-1.5, 1.7, -1.5, 1.7, 1).coin(1.5, 1.7))

# Self-firing cannons --------------------------------------------------------------------

segment("first_auto", "cannons that fire by themselves: no tap needed",
        lambda s, m: s.fixed(0, 0.4, at=(1.6, 1.0)).auto(1.6, 1.0, at=(-1.6, 1.8)).auto(-1.6, 1.8, at=(0, 2.5))
        .fixed(0, 2.5).coins(-0.8, 1.4, 0.8, 1.4, 3))
pair("auto_zigzag", "auto_zigzag_left", "a chain of self-firing cannons across the course",
     lambda s, m: s.auto(0, 0.4, at=(-2.0 * m, 0.9)).auto(-2.0 * m, 0.9, at=(2.0 * m, 1.5))
     .auto(2.0 * m, 1.5, at=(-1.2 * m, 2.2)).auto(-1.2 * m, 2.2, at=(0, 2.6)).fixed(0, 2.6)
     .coins(-1.0 * m, 1.05, 1.0 * m, 1.35, 3))
segment("auto_into_swing", "a self-firing cannon hands the ball to a swinging one",
        lambda s, m: s.auto(0, 0.4, at=(-1.5, 1.3)).turn(-1.5, 1.3, 3.2, swing=40, centre=-60)
        .fixed(0, 2.5).wall(0, 1.5, 0.8, 0.3).wall(-1.6, 2.45, 1.6, 0.25).coin(-0.75, 0.85))
segment("swing_into_auto", "a swinging cannon must hit a self-firing one",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.2, 3.2, swing=70).auto(1.7, 1.6, at=(0, 2.55)).fixed(0, 2.55)
        .wall(0, 1.9, 0.7, 0.2).wall(-1.7, 1.6, 0.6, 0.6).coin(0.85, 1.4))
segment("auto_then_slide", "a self-firing cannon fires on its own time into a slide",
        lambda s, m: s.fixed(0, 0.4, at=(-1.8, 0.9)).auto(-1.8, 0.9).slide(0, 1.8, 1.8, 4.8)
        .wall(0, 1.3, 1.6, 0.25).lid(2.35, gap=0.5).coin(-1.8, 1.35))

# Ice ------------------------------------------------------------------------------------

segment("first_ice", "ice shatters when the ball flies through it",
        lambda s, m: s.fixed(0, 0.4).fixed(0, 2.4).ice(0, 1.1).ice(0, 1.7).coin(-0.7, 1.4).coin(0.7, 1.4))
pair("ice_screen", "ice_screen_left", "ice guarding a cannon: fly through it",
     lambda s, m: s.fixed(0, 0.5, at=(1.8 * m, 1.6)).fixed(1.8 * m, 1.6, at=(0, 2.5)).fixed(0, 2.5)
     .ice(0.9 * m, 1.05).ice(0.95 * m, 2.05).wall(1.8 * m, 0.7, 0.6, 0.4).coin(1.35 * m, 1.3))
segment("ice_gap", "a row of walls with ice in the gap",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.2, 3.2, swing=45).fixed(0, 2.6).wall(-1.5, 1.9, 2.2, 0.35)
        .wall(1.5, 1.9, 2.2, 0.35).ice(0, 1.9).coin(0, 2.25))
segment("ice_and_swing", "ice in the way of a swinging cannon's shot",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.1, 3.2, swing=60).fixed(-1.6, 2.0, at=(0, 2.6)).fixed(0, 2.6)
        .ice(-0.8, 1.55).ice(0, 1.8).wall(1.4, 1.9, 2.0, 0.3).coin(-0.8, 2.3))

# Coin lines -----------------------------------------------------------------------------

pair("coin_arc", "coin_arc_left", "a line of coins along the edge of a swing: worth a later tap",
     lambda s, m: s.fixed(0, 0.4).turn(0, 1.2, 3.2, swing=70, clockwise=m > 0).fixed(-1.8 * m, 2.2, at=(0, 2.6))
     .fixed(0, 2.6).wall(0, 2.05, 0.7, 0.25).coins(-0.45 * m, 1.475, -1.35 * m, 2.025, 4))
segment("coin_detour", "a safe way up the middle, or coins round the side",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.2, 4.8, swing=80).fixed(2.0, 1.6, at=(0, 2.6)).fixed(0, 2.6)
        .wall(-1.65, 2.2, 2.3, 0.25).wall(2.25, 2.25, 1.1, 0.25).coins(0.5, 1.3, 1.5, 1.5, 4)
        .coins(1.6, 1.8, 0.4, 2.4, 4))
segment("coin_slide", "coins over both ends of a slide",
        lambda s, m: s.fixed(0, 0.4).slide(0, 1.2, 1.5, 3.2).fixed(-1.5, 2.2, at=(0, 2.65)).fixed(1.5, 2.2, at=(0, 2.65))
        .fixed(0, 2.65).wall(0, 1.75, 2.0, 0.3).coins(-1.5, 1.55, -1.5, 1.85, 2).coins(1.5, 1.55, 1.5, 1.85, 2)
        .coins(-0.75, 2.42, 0.75, 2.42, 3))

# Combinations ---------------------------------------------------------------------------

segment("swing_to_slide", "a swinging cannon fires into the path of a sliding one",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.0, 4.8, swing=45).slide(0, 2.1, 1.1, 4.8).wall(0, 1.6, 0.3, 0.2)
        .lid(2.6, gap=0.5))
segment("slide_to_turn", "a sliding cannon hands the ball to a turning one",
        lambda s, m: s.fixed(0, 0.4).slide(0, 1.2, 1.4, 3.2).turn(-1.4, 2.1, 3.2, swing=40, centre=-70)
        .fixed(0, 2.55).wall(0.4, 1.9, 1.6, 0.25).wall(1.8, 2.4, 1.6, 0.25))
segment("turn_turn_slide", "a turning cannon, another, then a slide to the exit",
        lambda s, m: s.fixed(0, 0.4, at=(-1.7, 0.8)).turn(-1.7, 0.8, 3.2, swing=35, centre=-60)
        .turn(0, 1.5, 4.8).slide(0, 2.3, 1.2, 2.4).wall(1.2, 1.0, 1.2, 0.3).lid(2.7, gap=0.5))

# Moving walls ---------------------------------------------------------------------------

segment("first_moving_wall", "a wall that slides across the way: fire when it is clear",
        lambda s, m: s.fixed(0, 0.4).fixed(0, 2.5).wall(0, 1.45, 1.0, 0.3, move=(1.4, 0, 4.8)).coin(0, 0.9))
segment("moving_wall_door", "two walls that open and close a door",
        lambda s, m: s.fixed(0, 0.4).fixed(0, 2.5).wall(-0.9, 1.45, 1.2, 0.3, move=(-0.45, 0, 3.2))
        .wall(0.9, 1.45, 1.2, 0.3, move=(0.45, 0, 3.2)).coins(0, 1.0, 0, 1.9, 2))
segment("moving_wall_turn", "a turning cannon and a wall moving over it",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.2, 3.2, swing=50).fixed(0, 2.55)
        .wall(0, 1.95, 0.9, 0.25, move=(1.2, 0, 2.4)).lid(2.2, gap=1.9))
pair("moving_wall_zigzag", "moving_wall_zigzag_left", "fixed cannons with a wall rising and falling between them",
     lambda s, m: s.fixed(0, 0.4, at=(-1.9 * m, 1.0)).fixed(-1.9 * m, 1.0, at=(1.9 * m, 1.8))
     .fixed(1.9 * m, 1.8, at=(0, 2.62)).fixed(0, 2.62).wall(0, 1.45, 0.4, 0.3, move=(0, 0.7, 3.2)).coin(-1.0 * m, 1.2))

# Moving ice -----------------------------------------------------------------------------

segment("first_moving_ice", "moving ice is still only ice",
        lambda s, m: s.fixed(0, 0.4).fixed(0, 2.5).ice(0, 1.2, move=(1.2, 0, 3.2)).ice(0, 1.8, move=(-1.2, 0, 3.2))
        .coins(-0.8, 1.5, 0.8, 1.5, 2))
segment("ice_shield", "moving ice in front of a wall gap",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.1, 3.2, swing=40).fixed(0, 2.6).wall(-1.4, 1.9, 2.0, 0.3)
        .wall(1.4, 1.9, 2.0, 0.3).ice(0, 1.55, move=(0.6, 0, 2.4)))
segment("ice_and_wall_dance", "moving ice and a moving wall side by side",
        lambda s, m: s.fixed(0, 0.4).fixed(0, 2.55).ice(0, 1.1, move=(0.9, 0, 2.4))
        .wall(0, 1.8, 0.7, 0.25, move=(1.3, 0, 3.2)).coin(0, 2.15))

# Faster ---------------------------------------------------------------------------------

segment("fast_turn", "a cannon turning twice as fast",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.4, 2.4, start=120).fixed(0, 2.55).lid(2.0, gap=0.55))
segment("fast_slide", "a quick slide",
        lambda s, m: s.fixed(0, 0.4).slide(0, 1.3, 1.2, 2.4).fixed(-1.2, 2.2, at=(0, 2.65)).fixed(1.2, 2.2, at=(0, 2.65))
        .fixed(0, 2.65).wall(0, 1.9, 0.8, 0.25).coin(0, 0.85))
segment("fast_swing_gate", "a quick swing through a narrow gate",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.2, 1.6, swing=45).fixed(0, 2.6).lid(1.95, gap=0.45))
segment("fast_auto_turn", "self-firing cannons into a fast turn",
        lambda s, m: s.auto(0, 0.4, at=(1.7, 0.9)).auto(1.7, 0.9, at=(0, 1.5)).turn(0, 1.5, 2.4).fixed(0, 2.6)
        .lid(2.15, gap=0.5).wall(-1.6, 1.0, 1.0, 0.3))
pair("fast_quarter_turns", "fast_quarter_turns_left", "quick turning cannons round a corner",
     lambda s, m: s.fixed(0, 0.4, at=(1.8 * m, 0.9)).turn(1.8 * m, 0.9, 2.4, clockwise=m > 0)
     .fixed(1.8 * m, 2.1, at=(0, 2.6)).fixed(0, 2.6).wall(0.2 * m, 1.55, 1.6, 0.3).wall(-1.8 * m, 2.2, 1.4, 0.25))
segment("fast_door", "a door that opens and shuts quickly",
        lambda s, m: s.fixed(0, 0.4).fixed(0, 2.5).wall(-0.85, 1.45, 1.2, 0.3, move=(-0.4, 0, 1.6))
        .wall(0.85, 1.45, 1.2, 0.3, move=(0.4, 0, 1.6)).coins(0, 1.0, 0, 1.9, 2))
segment("fast_two_swings", "two quick swings, one into the other",
        lambda s, m: s.fixed(0, 0.4).turn(0, 1.1, 1.6, swing=60).turn(1.3, 2.0, 1.6, swing=30, centre=65)
        .fixed(0, 2.55).wall(0, 1.85, 0.6, 0.25).wall(-1.6, 2.0, 1.6, 0.25))
segment("slide_under_wall", "a quick slide under a wall that moves the other way",
        lambda s, m: s.fixed(0, 0.4).slide(0, 1.2, 1.3, 2.4).fixed(-1.3, 2.2, at=(0, 2.65))
        .fixed(1.3, 2.2, at=(0, 2.65)).fixed(0, 2.65).wall(0, 1.75, 0.9, 0.25, move=(-1.0, 0, 2.4)))

LEVELS = []


def level(name, segments, idea=None):
    """`idea`: (name, hint text id) of the new idea the level brings."""
    LEVELS.append((name, segments, idea))


# Hints (Language_Item): 2001 turning, 2002 sliding, 2003 self-firing, 2004 ice, 2005 coin
# lines, 2006 cannons together, 2007 moving walls, 2008 moving ice, 2009 faster,
# 2010 longer climbs.
level("First shots", ["first_shot", "first_turn", "low_shot", "first_turn"], idea=("turning", 2001))
level("Zigzag", ["step_right", "gentle_swing", "step_left", "first_turn"])
level("Round the block", ["wide_zigzag", "gentle_swing", "round_the_block", "first_turn", "step_right"])
level("Side swing", ["step_left", "swing_to_side", "gentle_swing", "wide_zigzag_left", "first_turn"])
level("Corners", ["quarter_turns", "swing_to_side_left", "round_the_block", "quarter_turns_left", "gentle_swing",
                  "step_right"])
level("On rails", ["first_shot", "first_slide", "step_left"], idea=("sliding", 2002))
level("Slide and swing", ["step_right", "first_slide", "gentle_swing", "slide_to_corner", "first_turn"])
level("Corner slides", ["slide_to_corner_left", "quarter_turns", "slide_to_corner", "two_swings", "first_slide",
                        "wide_zigzag", "swing_to_side", "step_left"])
level("Lanes", ["slide_lanes", "turn_between_walls", "slide_to_corner", "swing_to_side", "first_slide",
                "quarter_turns_left", "two_swings", "round_the_block"])
level("By themselves", ["first_shot", "first_auto", "auto_zigzag"], idea=("self-firing", 2003))
level("Chains", ["auto_zigzag_left", "gentle_swing", "first_auto", "slide_to_corner", "auto_into_swing",
                 "swing_to_side", "first_turn"])
level("Hand over", ["auto_into_swing", "slide_lanes", "swing_into_auto", "quarter_turns", "auto_zigzag",
                    "first_slide", "two_swings", "step_right"])
level("Fire and wait", ["auto_then_slide", "swing_to_side", "auto_into_swing", "slide_pair", "swing_into_auto",
                        "turn_between_walls", "auto_zigzag_left", "first_slide"])
level("Thin ice", ["first_shot", "first_ice", "ice_screen", "step_left"], idea=("ice", 2004))
level("Ice screen", ["ice_screen_left", "gentle_swing", "ice_gap", "first_auto", "first_slide", "ice_screen",
                     "two_swings", "slide_lanes"])
level("Ice gaps", ["ice_gap", "slide_to_corner_left", "ice_and_swing", "auto_zigzag", "quarter_turns",
                   "ice_screen_left", "slide_lanes", "swing_into_auto", "wide_zigzag"])
level("Frozen chain", ["ice_and_swing", "auto_then_slide", "ice_gap", "two_swings", "swing_into_auto", "slide_pair",
                       "ice_screen", "turn_between_walls"])
level("Gold line", ["first_shot", "coin_arc", "coin_column", "step_right"], idea=("coin lines", 2005))
level("Detours", ["coin_detour", "ice_screen", "coin_arc_left", "first_slide", "auto_zigzag", "coin_slide",
                  "swing_to_side", "ice_and_swing"])
level("Rich swings", ["coin_arc", "slide_to_corner", "coin_detour", "ice_and_swing", "swing_into_auto", "coin_slide",
                      "quarter_turns_left", "slide_pair"])
level("Gold rush", ["coin_slide", "two_swings", "coin_arc_left", "slide_pair", "coin_detour", "auto_then_slide",
                    "ice_gap"])
level("Together", ["first_shot", "swing_to_slide", "step_left", "gentle_swing"], idea=("together", 2006))
level("Slide to turn", ["slide_to_turn", "coin_arc", "swing_to_slide", "auto_zigzag_left", "ice_and_swing",
                        "first_slide", "two_swings", "coin_slide"])
level("Turn turn slide", ["turn_turn_slide", "slide_to_corner_left", "swing_to_slide", "coin_detour", "slide_to_turn",
                          "ice_screen", "slide_pair", "swing_into_auto", "slide_lanes"])
level("Relay", ["swing_to_slide", "slide_pair", "slide_to_turn", "swing_into_auto", "turn_turn_slide", "coin_slide",
                "auto_then_slide", "two_swings", "coin_arc_left", "ice_screen"])
level("Sliding wall", ["first_shot", "first_moving_wall", "step_right", "moving_wall_door"], idea=("moving walls", 2007))
level("Doors", ["moving_wall_door", "swing_to_side", "first_moving_wall", "slide_to_corner", "moving_wall_zigzag",
                "gentle_swing", "coin_slide", "swing_to_slide", "slide_pair"])
level("Wall and swing", ["moving_wall_turn", "coin_arc", "moving_wall_zigzag_left", "slide_pair", "first_moving_wall",
                         "swing_to_slide", "moving_wall_door", "two_swings", "coin_slide"])
level("Closing in", ["moving_wall_zigzag", "turn_turn_slide", "moving_wall_turn", "auto_then_slide",
                     "moving_wall_zigzag_left", "slide_to_turn", "moving_wall_door", "ice_and_swing", "coin_slide",
                     "ice_screen_left"])
level("Drifting ice", ["first_shot", "first_moving_ice", "step_left", "first_ice"], idea=("moving ice", 2008))
level("Ice shield", ["ice_shield", "first_moving_wall", "first_moving_ice", "coin_arc_left", "ice_and_wall_dance",
                     "first_slide", "moving_wall_zigzag", "two_swings", "coin_slide", "swing_to_side"])
level("Ice dance", ["ice_and_wall_dance", "moving_wall_turn", "ice_shield", "swing_to_slide", "first_moving_ice",
                    "moving_wall_zigzag", "slide_to_turn", "slide_pair", "turn_turn_slide", "coin_arc"])
level("Cold front", ["ice_shield", "turn_turn_slide", "ice_and_wall_dance", "moving_wall_door", "coin_detour",
                     "ice_and_swing", "moving_wall_turn", "slide_pair", "moving_wall_zigzag_left", "coin_slide",
                     "two_swings", "swing_into_auto"])
level("Faster", ["first_shot", "fast_turn", "step_right", "fast_slide"], idea=("faster", 2009))
level("Quick swings", ["fast_swing_gate", "moving_wall_door", "fast_turn", "coin_slide", "fast_slide",
                       "ice_shield", "fast_quarter_turns", "slide_pair", "fast_door", "two_swings"])
level("Fast hands", ["fast_auto_turn", "fast_swing_gate", "slide_pair", "fast_turn", "moving_wall_zigzag",
                     "fast_slide", "turn_turn_slide", "fast_two_swings", "coin_slide", "fast_quarter_turns_left"])
level("Rapid", ["fast_slide", "fast_turn", "swing_to_slide", "fast_swing_gate", "ice_and_wall_dance",
                "fast_auto_turn", "moving_wall_turn", "fast_turn", "slide_under_wall", "fast_two_swings", "coin_arc"])
level("Blur", ["fast_swing_gate", "slide_to_turn", "fast_auto_turn", "moving_wall_zigzag_left", "fast_slide",
               "ice_shield", "fast_turn", "turn_turn_slide", "fast_two_swings", "slide_under_wall", "fast_door",
               "slide_pair"])
level("Full speed", ["fast_turn", "fast_slide", "fast_swing_gate", "slide_pair", "fast_auto_turn", "moving_wall_turn",
                     "fast_turn", "coin_arc", "fast_slide", "fast_two_swings", "fast_quarter_turns", "slide_under_wall",
                     "turn_turn_slide"])
level("The long climb", ["first_shot", "wide_zigzag", "gentle_swing", "coin_column", "step_left", "first_turn",
                         "wide_zigzag_left", "first_slide", "step_right", "low_shot", "first_turn"], idea=("longer", 2010))
level("Tall order", ["quarter_turns", "slide_lanes", "two_swings", "coin_detour", "swing_to_side", "ice_gap",
                     "slide_to_corner", "auto_zigzag", "quarter_turns_left", "first_slide", "coin_arc", "slide_pair",
                     "fast_two_swings"])
level("Up and up", ["swing_to_slide", "moving_wall_door", "slide_to_turn", "ice_shield", "turn_turn_slide",
                    "coin_arc_left", "fast_slide", "moving_wall_zigzag", "two_swings", "fast_two_swings", "slide_pair",
                    "fast_quarter_turns", "coin_slide"])
level("Skyline", ["fast_turn", "slide_pair", "moving_wall_turn", "ice_and_wall_dance", "fast_swing_gate",
                  "swing_into_auto", "turn_turn_slide", "coin_slide", "fast_auto_turn", "moving_wall_door",
                  "fast_two_swings", "slide_under_wall", "fast_quarter_turns_left"])
level("High wire", ["fast_slide", "turn_turn_slide", "fast_swing_gate", "moving_wall_zigzag_left", "slide_pair",
                    "fast_turn", "ice_shield", "slide_to_turn", "fast_auto_turn", "moving_wall_turn",
                    "fast_two_swings", "coin_slide", "fast_door", "fast_quarter_turns"])
level("Summit road", ["fast_swing_gate", "fast_turn", "slide_pair", "moving_wall_zigzag", "fast_slide",
                      "turn_turn_slide", "fast_auto_turn", "ice_and_wall_dance", "swing_to_slide", "fast_turn",
                      "fast_two_swings", "slide_under_wall", "coin_slide", "fast_quarter_turns_left"])
level("Thin air", ["turn_turn_slide", "fast_swing_gate", "moving_wall_turn", "fast_slide", "slide_pair",
                   "fast_auto_turn", "moving_wall_zigzag_left", "fast_turn", "swing_into_auto", "fast_swing_gate",
                   "fast_two_swings", "slide_under_wall", "coin_slide", "fast_quarter_turns"])
level("Storm", ["fast_turn", "slide_pair", "fast_swing_gate", "turn_turn_slide", "moving_wall_zigzag", "fast_slide",
                "fast_auto_turn", "moving_wall_turn", "fast_turn", "slide_to_turn", "fast_swing_gate",
                "fast_two_swings", "slide_under_wall", "fast_quarter_turns_left", "coin_slide"])
level("Last stretch", ["fast_slide", "fast_turn", "turn_turn_slide", "fast_swing_gate", "slide_pair",
                       "moving_wall_zigzag_left", "fast_auto_turn", "swing_into_auto", "fast_turn", "moving_wall_turn",
                       "fast_slide", "fast_two_swings", "slide_under_wall", "fast_quarter_turns", "coin_slide"])
level("Near the top", ["fast_two_swings", "fast_turn", "slide_pair", "turn_turn_slide", "fast_swing_gate",
                       "moving_wall_zigzag", "fast_auto_turn", "fast_slide", "swing_into_auto", "fast_quarter_turns_left",
                       "slide_under_wall", "fast_turn", "coin_slide", "fast_door", "fast_two_swings"])
level("The top", ["fast_swing_gate", "turn_turn_slide", "fast_turn", "slide_pair", "fast_auto_turn",
                  "moving_wall_zigzag", "fast_slide", "swing_into_auto", "fast_swing_gate", "moving_wall_turn",
                  "fast_turn", "slide_pair", "fast_two_swings", "slide_under_wall", "fast_quarter_turns", "coin_slide"])

# The endless climb: twelve groups of three segments, each paying its score for every
# cannon entered, in the order of their measured difficulty (levelcheck's group rows);
# six stages of two groups taking turns, each stage multiplying the score. One segment
# is drawn per listed group.
GROUPS = [
    (["gentle_swing", "first_turn", "quarter_turns"], 1),
    (["first_auto", "auto_into_swing", "auto_then_slide"], 1),
    (["first_shot", "step_right", "step_left"], 2),
    (["swing_to_slide", "slide_to_turn", "slide_lanes"], 2),
    (["ice_screen", "ice_gap", "ice_and_swing"], 3),
    (["first_slide", "slide_to_corner", "slide_to_corner_left"], 3),
    (["moving_wall_turn", "moving_wall_zigzag", "ice_shield"], 4),
    (["wide_zigzag", "wide_zigzag_left", "round_the_block"], 4),
    (["fast_turn", "fast_slide", "fast_swing_gate"], 5),
    (["swing_to_side", "swing_to_side_left", "two_swings"], 5),
    (["coin_arc", "coin_detour", "coin_slide"], 6),
    (["fast_two_swings", "slide_under_wall", "fast_quarter_turns"], 6),
]
STAGES = [([2 * k + 1, 2 * k + 2] * 2, k + 1) for k in range(6)]

END = "1_map100"
START = "1_map1001"
COLOUR_GROUPS = len(SCHEMES)  # ColorGroup_Item rows (colours.py), taken in turn


def fixed_segments():
    """The finish of every level and the start of every endless run."""
    finish = Segment("1_map100", 100, "the finish line of every level, with two coins")
    finish.end_trigger(0.45).coins(0, 1.4, 0, 2.0, 2)
    start = Segment("1_map1001", 1001, "the start of every endless run: one fixed cannon and coins")
    start.fixed(0, 1.4).coins(0, 0.467, 0, 0.933, 2).coins(0, 1.867, 0, 2.333, 2)
    return [finish, start]


def main(root):
    segments = list(SEGMENTS.values()) + fixed_segments()
    names = {s.name for s in segments}
    problems = []
    for s in segments:
        problems += ["%s: %s" % (s.name, p) for p in s.check()]
    for name, parts, _ in LEVELS:
        problems += ["level %s: no segment %s" % (name, p) for p in parts if p not in names]
    for i, (parts, _) in enumerate(GROUPS):
        problems += ["endless group %d: no segment %s" % (i + 1, p) for p in parts if p not in names]
    if problems:
        sys.exit("\n".join(problems))
    out = os.path.join(root, "assets", "Rush_map")
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):  # the folder holds this course and nothing else
        if f.endswith(".json") and f[:-5] not in names:
            os.remove(os.path.join(out, f))
    for s in segments:
        write_json(os.path.join(out, s.name + ".json"), s.json())
    rows, ideas = [], []
    for i, (name, parts, idea) in enumerate(LEVELS):
        rows.append([i + 1, i + 1, i, name, "", ",".join(parts) + ";" + END, 1 + i % COLOUR_GROUPS])
        if idea:
            ideas.append([i + 1, idea[0], idea[1]])
    write_csv(os.path.join(root, "content", "tables", "Level_Item.csv"),
              ["ID", "Index", "PreconditionID", "Name", "MapID", "StartAndEndMap", "ColorGroup"], rows)
    write_csv(os.path.join(root, "content", "tables", "LevelIdea_Item.csv"), ["ID", "Idea", "Hint"], ideas)
    write_csv(os.path.join(root, "content", "tables", "EndLessLevel_Group.csv"), ["ID", "MapID", "Score"],
              [[i + 1, ",".join(names), score] for i, (names, score) in enumerate(GROUPS)])
    write_csv(os.path.join(root, "content", "tables", "EndLessLevel_Item.csv"), ["ID", "GroupID", "Scoure"],
              [[i + 1, ",".join(str(g) for g in groups), scoure] for i, (groups, scoure) in enumerate(STAGES)])


if __name__ == "__main__":
    ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=ROOT, help="the tree to write into (default: this repository)")
    main(parser.parse_args().out)
