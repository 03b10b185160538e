#!/usr/bin/env python3
"""The layout holds: no two units include each other, anywhere in the tree,
the engine includes nothing outside engine/, each room of ui/ builds only
on the rooms below it, and the companions' rooms (the guide, the diagram)
include none of the main window's units.

A unit is a header and its source (Unit1.h and Unit1.cpp); includes are
written by bare name and found by it. A cycle of any length between units
fails, with the units on it; so does an include of a room that stands above
the includer's own (calculator < worklog, paper < quantities < elements, system, power, guide, diagram, record < app).
Usage: tests/include-check.py PROJECT_DIR"""
import re
import sys
from pathlib import Path

ROOMS = {"calculator": 0, "worklog": 1, "paper": 1, "quantities": 2, "elements": 3, "system": 3, "power": 3, "guide": 3, "diagram": 3, "record": 3, "app": 4}
SOURCE_DIRS = ["engine", "ui", "tests", "bench", "fuzz"]

root = Path(sys.argv[1])
files = [p for d in SOURCE_DIRS for p in (root / d).rglob("*") if p.suffix in (".h", ".cpp")]
files += [root / "Phasorix.cpp"]
by_name = {}
for path in files:
    by_name.setdefault(path.name, []).append(path)


def unit(path):
    return str(path.relative_to(root).with_suffix(""))


graph = {}
failures = []
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
for path in files:
    for name in include.findall(path.read_text(encoding="utf-8")):
        if name.endswith(".moc"):
            continue
        found = [p for p in by_name.get(Path(name).name, []) if p.parent == path.parent] or by_name.get(Path(name).name, [])
        if len(found) != 1:
            failures.append(f"{path.relative_to(root)}: \"{name}\" is {'ambiguous' if found else 'not in the tree'}")
            continue
        target = found[0]
        if unit(target) != unit(path):
            graph.setdefault(unit(path), set()).add(unit(target))
        if path.parent == root / "engine" and target.parent != root / "engine":
            failures.append(f"{path.relative_to(root)} includes {target.relative_to(root)}: the engine builds on nothing of the windows")
        rooms = [p.relative_to(root / "ui").parts[0] if (root / "ui") in p.parents else None for p in (path, target)]
        if rooms[0] in ROOMS and rooms[1] in ROOMS and ROOMS[rooms[1]] > ROOMS[rooms[0]]:
            failures.append(f"{path.relative_to(root)} includes {target.relative_to(root)}: ui/{rooms[0]} stands below ui/{rooms[1]}")
        # The windows beside the main one reach it through the record of the
        # work alone, never through the main window's own units.
        if ROOMS.get(rooms[0], 0) >= 2 and rooms[0] != "app" and rooms[1] == "calculator" and target.stem in ("Unit1", "Unit2", "Unit3", "Unit4"):
            failures.append(f"{path.relative_to(root)} includes {target.relative_to(root)}: a companion reaches the main window through ui/worklog")
        if rooms[0] in ROOMS and rooms[1] in ROOMS and ROOMS[rooms[1]] == ROOMS[rooms[0]] and rooms[0] != rooms[1]:
            failures.append(f"{path.relative_to(root)} includes {target.relative_to(root)}: ui/{rooms[0]} and ui/{rooms[1]} know nothing of each other")

# Cycles: Tarjan's strongly connected components.
index, low, stack, on_stack, components = {}, {}, [], set(), []
sys.setrecursionlimit(10000)


def visit(v):
    index[v] = low[v] = len(index)
    stack.append(v)
    on_stack.add(v)
    for w in graph.get(v, ()):
        if w not in index:
            visit(w)
            low[v] = min(low[v], low[w])
        elif w in on_stack:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        component = []
        while True:
            w = stack.pop()
            on_stack.discard(w)
            component.append(w)
            if w == v:
                break
        if len(component) > 1:
            components.append(sorted(component))


for v in list(graph):
    if v not in index:
        visit(v)
for component in components:
    failures.append("units that include each other: " + ", ".join(component))

for failure in failures:
    print(failure, file=sys.stderr)
if not failures:
    print(f"{len(graph)} units, no cycle, every room above what it builds on")
sys.exit(1 if failures else 0)
