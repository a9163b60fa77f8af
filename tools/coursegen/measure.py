#!/usr/bin/env python3
"""Measures every segment of the course as levelcheck plays it alone (the segment, then
a plain swing segment, then the finish) and writes what its own cannons' taps asked
into tools/coursegen/measured.csv, from which course.py composes the levels:

    python3 tools/regenerate.py course && cmake --build build/debug
    python3 tools/coursegen/measure.py build/debug/tools/levelcheck/levelcheck
    python3 tools/regenerate.py course      # the levels, composed from the new figures

A segment's taps across the join into the next one are its own (the next segment's
entry stands still), so its figures hold wherever a level puts it. `chance` is that of
a player with a 60 ms error landing all of them.
"""
import argparse
import csv
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FOLLOWER = "swing_up_a"
ERROR_MS = 60.0
TAP = re.compile(r"^\s+(\S+) (?:\(in flight\) )?(\S+) > \S+(?: \S+)?: flight (\d+) ms, "
                 r"(?:open|window (\d+) ms.*?waited (\d+) ms)")


def tap_chance(window_ms):
    return 1.0 if window_ms <= 0 else math.erf(window_ms / (2 * math.sqrt(2) * ERROR_MS))


def measure(levelcheck, segment):
    run = subprocess.run([levelcheck, "--course", "%s,%s" % (segment, FOLLOWER), "--verbose"],
                         capture_output=True, text=True)
    if "1 passed" not in run.stdout:
        sys.exit("measure: %s does not play through:\n%s" % (segment, run.stdout[-2000:]))
    taps = []
    for line in run.stdout.splitlines():
        m = TAP.match(line)
        if m and m.group(1) == segment and m.group(2) != "start":
            taps.append((int(m.group(3)), int(m.group(4) or 0), int(m.group(5) or 0)))
    chance = 1.0
    for _, window, _ in taps:
        chance *= tap_chance(window)
    windows = [w for _, w, _ in taps if w > 0]
    return {"segment": segment, "taps": len(taps), "timed": len(windows), "chance": "%.4f" % chance,
            "seconds": "%.2f" % (sum(f + w for f, _, w in taps) / 1000.0), "narrowest": min(windows, default=0)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("levelcheck", help="a built levelcheck (it plays the segments of its build's assets)")
    parser.add_argument("segments", nargs="*", help="only these (the others keep their figures)")
    args = parser.parse_args()
    sys.path.insert(0, HERE)
    import course
    path = os.path.join(HERE, "measured.csv")
    rows = {r["segment"]: r for r in course.read_measured(path)}
    for name in args.segments or list(course.SEGMENTS):
        rows[name] = measure(args.levelcheck, name)
        print("%-16s %s" % (name, " ".join("%s %s" % (k, v) for k, v in rows[name].items() if k != "segment")))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        w = csv.DictWriter(f, ["segment", "taps", "timed", "chance", "seconds", "narrowest"], lineterminator="\n")
        w.writeheader()
        for name in course.SEGMENTS:
            if name in rows:
                w.writerow(rows[name])


if __name__ == "__main__":
    main()
