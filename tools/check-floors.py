#!/usr/bin/env python3
"""Fails when an #include points up the floors of the house, or when two folders include
each other (directly or round a longer loop). Every fault is named with its file and line.

The floors, lowest first (a file may include files on its own floor and below):
  reach            the reach library
  core             state, text files, random generator, settings, sound requests
  rules            combat, capture, victory, forecasts
  actions          unit actions, the action interface, performing an action, the turn
                   cycle, putting a position on the board, save slots
  replay           recording a game's actions, reading and playing replays
  net              network play: messages, the handshake, the peer's actions checked
  players          the computer players
  setup            wizard logic, generator, names, campaign, catalogue
  present          title, guide, ending
  windows          every */gui/ folder
  programs         gui/ (the game), arena/, editor/
A folder's name alone says its floor. Windows stand above all headless code, but the board's
own windows (actions/gui, rules/gui) reach no higher than the actions: the board and its
screens know nothing of computer players, set-up or presentation, whose windows hang
themselves in from above. The windows' kit in core/gui (pictures, zoom, fonts, styles,
settings) reaches no higher than core: every window uses it. Tests, benchmarks and tools may
include anything.
"""
import os
import re
import subprocess
import sys

FLOORS = ["reach", "core", "rules", "actions", "replay", "net", "players", "setup", "present",
          "windows", "programs"]
UNCHECKED = ("tests/", "bench/", "tools/")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def floor_of(path):
    """The floor of a source file by its path, or None for files nobody checks."""
    if path.startswith(UNCHECKED):
        return None
    parts = path.split("/")
    top = parts[0]
    if top in ("gui", "arena", "editor"):
        return "programs"
    if "gui" in parts[1:-1]:
        return "windows"
    if top in ("reach", "core", "rules", "actions", "replay", "net", "players", "setup",
               "present"):
        return top
    return None


def unit_of(path):
    """The unit whose loops count: a folder."""
    return os.path.dirname(path)


def board_window(path):
    return path.startswith(("actions/gui/", "rules/gui/"))


def above_actions(path):
    return path.startswith(("replay/", "net/", "players/", "setup/", "present/"))


def window_kit(path):
    return path.startswith("core/gui/")


def above_core(path):
    return not path.startswith(("core/", "reach/"))


def sources(root):
    out = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], cwd=root, capture_output=True,
                         text=True, check=False).stdout.split()
    if not out:  # not a git checkout: walk the tree
        for dirpath, _, names in os.walk(root):
            for n in names:
                if n.endswith((".cpp", ".h")):
                    out.append(os.path.relpath(os.path.join(dirpath, n), root))
    return sorted(p for p in out if not p.startswith(("build", ".")))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = []
    edges = {}  # folder -> {included folder: first "file:line"}
    for path in sources(root):
        mine = floor_of(path)
        if mine is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            theirs = floor_of(target)
            if theirs is None or not os.path.exists(os.path.join(root, target)):
                continue
            where = f"{path}:{number}"
            if FLOORS.index(theirs) > FLOORS.index(mine):
                faults.append(f"{where}: {mine} includes {target}, which is on the higher "
                              f"floor {theirs}")
            elif board_window(path) and above_actions(target):
                faults.append(f"{where}: a window of the board includes {target}; hang that "
                              f"window in from above instead")
            elif window_kit(path) and above_core(target):
                faults.append(f"{where}: the windows' kit includes {target}, which every "
                              f"window would then depend on")
            a, b = unit_of(path), unit_of(target)
            if a != b:
                edges.setdefault(a, {}).setdefault(b, where)
    # Cycles between folders.
    seen, on_path, stack = set(), set(), []

    def visit(folder):
        seen.add(folder)
        on_path.add(folder)
        stack.append(folder)
        for nxt in sorted(edges.get(folder, {})):
            if nxt in on_path:
                loop = stack[stack.index(nxt):] + [nxt]
                steps = [f"{loop[i]} -> {loop[i + 1]} ({edges[loop[i]][loop[i + 1]]})"
                         for i in range(len(loop) - 1)]
                faults.append("folders include each other: " + "; ".join(steps))
            elif nxt not in seen:
                visit(nxt)
        stack.pop()
        on_path.discard(folder)

    for folder in sorted(edges):
        if folder not in seen:
            visit(folder)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the floors", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
