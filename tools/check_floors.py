#!/usr/bin/env python3
"""Checks the floors of the house: a folder of src/ includes only from its own floor or below; no two
files include each other, directly or round a circle, nor do two folders (of one floor) include from
each other; and the tests of the core, the fuzz targets and the benchmarks beside src/ (tests/,
fuzz/, bench/) include nothing of the desktop program (nor, but for a fuzz target, the command line). Prints what breaks a rule
and exits 1.

    tools/check_floors.py [SRC]       # SRC: the src/ folder (default: src)"""
import os
import re
import sys

FLOORS = {'base': 0, 'model': 1, 'text': 2, 'colour': 2, 'render': 2, 'engine': 3,
          'shell': 4, 'print': 4, 'app': 5, 'cli': 5}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)\.h"')


# What the core's tests, the fuzz targets and the benchmarks may not include: the front ends (a fuzz
# target may take the command line's option parser, which reads outside input).
FRONTS = {'tests': ('app', 'cli'), 'fuzz': ('app',), 'bench': ('app', 'cli')}
# Test folders that drive a front end and may include it, and the benchmarks of the desktop program.
FRONT_TESTS = ('app', 'cli', 'e2e')
FRONT_BENCHES = ('app',)


def reachable(edges, start):
    seen, todo = set(), [start]
    while todo:
        v = todo.pop()
        for w in edges.get(v, ()):
            if w not in seen:
                seen.add(w)
                todo.append(w)
    return seen


def outside_faults(project):
    faults = []
    for top in ('tests', 'fuzz', 'bench'):
        base = os.path.join(project, top)
        if not os.path.isdir(base):
            continue
        for dirpath, _, files in os.walk(base):
            relative = os.path.relpath(dirpath, project).split(os.sep)
            # tests/data holds fixtures (this check's own among them), not tests.
            if top == 'tests' and len(relative) > 1 and (relative[1] in FRONT_TESTS or relative[1] == 'data'):
                continue
            if top == 'bench' and len(relative) > 1 and relative[1] in FRONT_BENCHES:
                continue
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp')):
                    continue
                with open(os.path.join(dirpath, name), encoding='utf-8') as source:
                    for line in source:
                        match = INCLUDE.match(line)
                        if match and match.group(1).split('/')[0] in FRONTS[top]:
                            unit = os.path.relpath(os.path.join(dirpath, name), project)
                            faults.append(f'{unit} includes {match.group(1)}.h: only the front ends and their tests may')
    return faults


def main(root):
    graph, folders, faults = {}, {}, []
    for folder in FLOORS:
        path = os.path.join(root, folder)
        if not os.path.isdir(path):
            continue
        for dirpath, _, files in os.walk(path):
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp')):
                    continue
                unit = os.path.relpath(os.path.join(dirpath, name.rsplit('.', 1)[0]), root)
                with open(os.path.join(dirpath, name), encoding='utf-8') as source:
                    for line in source:
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        if '/' not in target:
                            target = os.path.relpath(os.path.join(dirpath, target), root)
                        top = target.split('/')[0]
                        if top in FLOORS and FLOORS[top] > FLOORS[folder]:
                            faults.append(f'{unit} includes {target}: {top} lies above {folder}')
                        if target != unit:
                            graph.setdefault(unit, set()).add(target)
                        if top in FLOORS and top != folder:
                            folders.setdefault(folder, set()).add(top)
    # Circles: strongly connected parts of more than one unit.
    index, low, stack, on_stack, counter = {}, {}, [], set(), [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                faults.append('files include each other: ' + ' -> '.join(sorted(part)))

    sys.setrecursionlimit(100000)
    for v in list(graph):
        if v not in index:
            visit(v)
    # Folders that include from each other, directly or round a circle (two of one floor can).
    for a in sorted(folders):
        for b in sorted(folders[a]):
            if a < b and a in reachable(folders, b):
                faults.append(f'folders include each other: {a} -> {b}')
    faults.extend(outside_faults(os.path.dirname(os.path.abspath(root))))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else 'src'))
