#!/usr/bin/env python3
"""Checks the floors of the house: a folder of src/ includes only from its own floor or below, and
no two files include each other, directly or round a circle. Prints what breaks the rule and exits 1."""
import os
import re
import sys

FLOORS = {'base': 0, 'model': 1, 'text': 2, 'colour': 2, 'render': 2, 'engine': 3,
          'shell': 4, 'print': 4, 'app': 5, 'cli': 5}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)\.h"')


def main(root):
    graph, faults = {}, []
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
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else 'src'))
