#!/usr/bin/env python3
"""Runs every generator that writes checked-in files, or checks that their output is
what is checked in.

    python3 tools/regenerate.py                 # rewrite everything generated
    python3 tools/regenerate.py screens skins   # only these generators
    python3 tools/regenerate.py --check [NAME]  # write into a scratch folder and compare

A generated file is changed by editing its generator and running this, never by hand.
--check fails, naming each file, when a generator's output differs from the tree or when
the tree holds a file in a generator's folders that the generator no longer writes.
docs/architecture.md lists the generators and what each writes.
"""
import argparse
import difflib
import fnmatch
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))


class Generator:
    def __init__(self, name, script, writes, args=()):
        self.name = name
        self.script = script
        # Patterns (relative to the root) of every file the generator writes; a file of the
        # tree matching one that the generator did not write is left over from an old run.
        self.writes = writes
        self.args = list(args)

    def run(self, out):
        return subprocess.run([sys.executable, os.path.join(ROOT, self.script), "--out", out] + self.args,
                              cwd=os.path.dirname(os.path.join(ROOT, self.script)), capture_output=True, text=True)


SCREEN_VIEWS = ["Main", "BattleUI", "GameResult", "Restart", "Shop", "Box", "Setting", "PauseUI", "LoadSceneUI"]

GENERATORS = [
    Generator("course", "tools/coursegen/course.py",
              ["assets/Rush_map/*.json", "content/tables/Level_Item.csv", "content/tables/EndLessLevel_Group.csv",
               "content/tables/EndLessLevel_Item.csv"]),
    Generator("colours", "tools/coursegen/colours.py", ["content/tables/ColorGroup_Item.csv"]),
    Generator("screens", "tools/screengen/screens.py",
              ["assets/Prefab/UI/View/%s.json" % v for v in SCREEN_VIEWS] + ["assets/Prefab/UI/View/Item/ShopGroupItem.json"]),
    Generator("skins", "tools/screengen/skins.py", []),
    Generator("appicon", "tools/screengen/appicon.py", ["packaging/icons/cannon-climb*"]),
]


def written_files(folder):
    for base, _, files in os.walk(folder):
        for f in files:
            yield os.path.relpath(os.path.join(base, f), folder)


def tree_files(patterns):
    found = set()
    for pattern in patterns:
        top = os.path.join(ROOT, os.path.dirname(pattern))
        if os.path.isdir(top):
            found.update(os.path.join(os.path.dirname(pattern), f) for f in os.listdir(top)
                         if fnmatch.fnmatch(f, os.path.basename(pattern)))
    return found


def text_diff(old, new, name, limit=30):
    try:
        a, b = old.decode("utf-8").splitlines(True), new.decode("utf-8").splitlines(True)
    except UnicodeDecodeError:
        return "    (binary: %d bytes checked in, %d written)\n" % (len(old), len(new))
    lines = list(difflib.unified_diff(a, b, "checked in/" + name, "generated/" + name, n=1))
    more = "    ... %d more lines\n" % (len(lines) - limit) if len(lines) > limit else ""
    return "".join("    " + line if line.endswith("\n") else "    " + line + "\n" for line in lines[:limit]) + more


def check(gen):
    """Problems with the tree for one generator, as text; empty when it reproduces it."""
    with tempfile.TemporaryDirectory(prefix="regenerate-" + gen.name + "-") as scratch:
        result = gen.run(scratch)
        if result.returncode != 0:
            return "%s failed (exit %d):\n%s%s" % (gen.script, result.returncode, result.stdout, result.stderr)
        problems = []
        written = set(written_files(scratch))
        for name in sorted(written):
            with open(os.path.join(scratch, name), "rb") as f:
                new = f.read()
            path = os.path.join(ROOT, name)
            if not os.path.exists(path):
                problems.append("  %s: written by %s but not checked in\n" % (name, gen.script))
                continue
            with open(path, "rb") as f:
                old = f.read()
            if old != new:
                problems.append("  %s differs from what %s writes:\n%s" % (name, gen.script, text_diff(old, new, name)))
        for name in sorted(tree_files(gen.writes) - written):
            problems.append("  %s: left over, %s no longer writes it\n" % (name, gen.script))
        return "".join(problems)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare with the tree instead of writing it")
    parser.add_argument("--list", action="store_true", help="print the generators' names and stop")
    parser.add_argument("names", nargs="*", help="generators to run: " + ", ".join(g.name for g in GENERATORS))
    args = parser.parse_args()
    if args.list:
        print(";".join(g.name for g in GENERATORS))  # a CMake list
        return
    unknown = set(args.names) - {g.name for g in GENERATORS}
    if unknown:
        parser.error("no generator named " + ", ".join(sorted(unknown)))
    chosen = [g for g in GENERATORS if not args.names or g.name in args.names]
    failed = False
    for gen in chosen:
        if args.check:
            problems = check(gen)
            if problems:
                failed = True
                print("%s does not reproduce the tree:\n%s" % (gen.name, problems))
            else:
                print("%s: reproduces the tree" % gen.name)
        else:
            result = gen.run(ROOT)
            sys.stdout.write(result.stdout)
            sys.stderr.write(result.stderr)
            if result.returncode != 0:
                sys.exit("%s failed (exit %d)" % (gen.script, result.returncode))
            print("%s: written" % gen.name)
    if failed:
        sys.exit("A generated file is changed by editing its generator and running "
                 "python3 tools/regenerate.py, never by hand.")


if __name__ == "__main__":
    main()
