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

With --tune it first finds when each moving part after a segment's first should start
(a twelfth of its period at a time, one part after the other), so that each shot after
the first finds its window opening soon after the ball arrives: a rhythm instead of a
wait. It writes the segments it tries into the asset root of levelcheck's build and
the starts it keeps into tools/coursegen/phases.csv, which course.py reads.
"""
import argparse
import csv
import math
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
FOLLOWER = "swing_up_a"
ERROR_MS = 60.0
STEPS = 12  # starts tried per part, a share of its period apart
TAP = re.compile(r"^\s+(\S+) (?:\(in flight\) )?(\S+) > \S+(?: \S+)?: flight (\d+) ms, "
                 r"(?:open|window (\d+) ms.*?waited (\d+) ms)")


def tap_chance(window_ms):
    return 1.0 if window_ms <= 0 else math.erf(window_ms / (2 * math.sqrt(2) * ERROR_MS))


def play(levelcheck, segment):
    """The taps fired from the segment's own cannons, (flight, window, wait) in ms, or
    None when the course cannot be passed."""
    run = subprocess.run([levelcheck, "--course", "%s,%s" % (segment, FOLLOWER), "--verbose"],
                         capture_output=True, text=True)
    if "1 passed" not in run.stdout:
        return None, run.stdout
    taps = []
    for line in run.stdout.splitlines():
        m = TAP.match(line)
        if m and m.group(1) == segment and m.group(2) != "start":
            taps.append((int(m.group(3)), int(m.group(4) or 0), int(m.group(5) or 0)))
    return taps, run.stdout


def figures_of(segment, taps):
    chance = 1.0
    for _, window, _ in taps:
        chance *= tap_chance(window)
    windows = [w for _, w, _ in taps if w > 0]
    return {"segment": segment, "taps": len(taps), "timed": len(windows), "chance": "%.4f" % chance,
            "seconds": "%.2f" % (sum(f + w for f, _, w in taps) / 1000.0),
            "wait": "%.2f" % (sum(w for _, _, w in taps) / 1000.0), "narrowest": min(windows, default=0)}


def measure(levelcheck, segment):
    taps, out = play(levelcheck, segment)
    if taps is None:
        sys.exit("measure: %s does not play through:\n%s" % (segment, out[-2000:]))
    return figures_of(segment, taps)


def tune(levelcheck, assets, course, seg):
    """Starts for the segment's tunable parts that shorten the waits after its first shot."""
    from writer import write_json
    path = os.path.join(assets, "Rush_map", seg.name + ".json")

    def later_wait():
        if seg.check():
            return None
        write_json(path, seg.json())
        taps, _ = play(levelcheck, seg.name)
        if taps is None or any(0 < w < 150 for _, w, _ in taps):
            return None
        return sum(wait for _, _, wait in taps[1:])
    for group in course.tunable_parts(seg):
        best = (later_wait(), group[0].shift)
        for k in range(STEPS):
            for part in group:
                part.shift = k / STEPS
            wait = later_wait()
            if wait is not None and (best[0] is None or wait < best[0]):
                best = (wait, k / STEPS)
        for part in group:
            part.shift = best[1]
    write_json(path, seg.json())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("levelcheck", help="a built levelcheck (it plays the segments of its build's assets)")
    parser.add_argument("segments", nargs="*", help="only these (the others keep their figures)")
    parser.add_argument("--tune", action="store_true", help="tune the starts of the moving parts first")
    parser.add_argument("--assets", help="levelcheck's asset root (default: beside it in its build)")
    parser.add_argument("--jobs", type=int, default=1, help="segments played at once")
    args = parser.parse_args()
    sys.path.insert(0, HERE)
    import course
    names = args.segments or list(course.SEGMENTS)
    pool = ThreadPoolExecutor(max(1, args.jobs))
    if args.tune:
        assets = args.assets or os.path.join(os.path.dirname(os.path.abspath(args.levelcheck)), "..", "..", "assets")
        phases = course.read_phases()

        def tuned(name):
            seg = course.SEGMENTS[name]
            tune(args.levelcheck, assets, course, seg)
            return name, seg
        # The follower first: every other segment is played with it.
        first = [n for n in names if n == FOLLOWER]
        for name, seg in list(map(tuned, first)) + list(pool.map(tuned, [n for n in names if n != FOLLOWER])):
            for group in course.tunable_parts(seg):
                for part in group:
                    phases[(name, part.name)] = part.shift
            print("%-16s %s" % (name, " ".join("%s %.3f" % (g[0].name, g[0].shift) for g in course.tunable_parts(seg))))
            sys.stdout.flush()
        with open(course.PHASES, "w", encoding="utf-8", newline="\n") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(["segment", "part", "shift"])
            for (segment, part), shift in sorted(phases.items()):
                if shift:
                    w.writerow([segment, part, "%g" % shift])
    path = os.path.join(HERE, "measured.csv")
    rows = {r["segment"]: r for r in course.read_measured(path)}
    for name, row in zip(names, pool.map(lambda n: measure(args.levelcheck, n), names)):
        rows[name] = row
        print("%-16s %s" % (name, " ".join("%s %s" % (k, v) for k, v in rows[name].items() if k != "segment")))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        w = csv.DictWriter(f, ["segment", "taps", "timed", "chance", "seconds", "wait", "narrowest"],
                           lineterminator="\n")
        w.writeheader()
        for name in course.SEGMENTS:
            if name in rows:
                w.writerow(rows[name])


if __name__ == "__main__":
    main()
