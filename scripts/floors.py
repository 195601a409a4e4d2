#!/usr/bin/env python3
"""The include graph of src/ measured against the floors.

Prints the files that include the game root's header, the includes that climb to a floor
not beneath their own (the upward edges), and the largest include cycle, counting a .cpp
with its .h as one unit. `--dot FILE` also writes the folder graph for Graphviz.

ALLOWED mirrors the floors the build links (docs/architecture.md, cmake/Floors.cmake);
architecture_tests is what enforces them, this script only measures.
"""
import argparse
import pathlib
import re
import sys

ALLOWED = {
    "app": {"game", "ui", "level", "fx", "state", "services", "config", "common", "platform", "engine"},
    "game": {"ui", "level", "fx", "state", "services", "config", "common", "platform", "engine"},
    "ui": {"level", "fx", "state", "services", "config", "common", "platform", "engine"},
    "level": {"fx", "state", "services", "config", "common", "platform", "engine"},
    "fx": {"services", "config", "common", "platform", "engine"},
    "state": {"services", "config", "common", "platform", "engine"},
    "services": {"config", "common", "platform", "engine"},
    "config": {"common", "platform", "engine"},
    "common": {"platform", "engine"},
    "platform": {"engine"},
    "engine": set(),
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def floor_of(rel: str) -> str:
    return rel.split("/", 1)[0]


def read_graph(src: pathlib.Path):
    """{file: [included file]} for the quoted includes that resolve inside src/."""
    graph = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(src).as_posix()
        targets = []
        for name in INCLUDE.findall(path.read_text(errors="replace")):
            local = (path.parent / name).resolve()
            if local.is_file() and src.resolve() in local.parents:
                targets.append(local.relative_to(src.resolve()).as_posix())
            elif (src / name).is_file():
                targets.append(name)
        graph[rel] = targets
    return graph


def unit(rel: str) -> str:
    return rel.rsplit(".", 1)[0]


def largest_cycle(graph):
    """The biggest strongly connected set of units (Tarjan, iterative)."""
    edges = {}
    for f, targets in graph.items():
        edges.setdefault(unit(f), set()).update(unit(t) for t in targets if unit(t) != unit(f))
    index, low, on_stack, stack, best = {}, {}, set(), [], []
    counter = 0
    for root in edges:
        if root in index:
            continue
        work = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, it = work[-1]
            advanced = False
            for nxt in it:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter
                    counter += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(edges.get(nxt, ())))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                scc = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    scc.append(w)
                    if w == node:
                        break
                if len(scc) > len(best):
                    best = scc
    return sorted(best)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--src", default=str(pathlib.Path(__file__).resolve().parent.parent / "src"))
    parser.add_argument("--dot", help="write the folder graph as a Graphviz file")
    parser.add_argument("-v", "--verbose", action="store_true", help="list the files and edges")
    args = parser.parse_args()
    graph = read_graph(pathlib.Path(args.src))

    root_users = sorted(f for f, ts in graph.items() if "game/PigmentaGame.h" in ts and unit(f) != "game/PigmentaGame")
    upward = [(f, t) for f, ts in graph.items() for t in ts
              if floor_of(f) != floor_of(t) and floor_of(t) not in ALLOWED.get(floor_of(f), set())]
    cycle = largest_cycle(graph)
    below_root = [f for f in root_users if floor_of(f) not in ("app", "game")]

    print(f"files including game/PigmentaGame.h: {len(root_users)} ({len(below_root)} below the game root)")
    if args.verbose:
        for f in root_users:
            print(f"  {f}")
    print(f"upward includes: {len(upward)}")
    if args.verbose:
        for f, t in sorted(upward):
            print(f"  {f} -> {t}  ({floor_of(f)} -> {floor_of(t)})")
    print(f"largest include cycle: {len(cycle)} units")
    if args.verbose and len(cycle) > 1:
        for u in cycle:
            print(f"  {u}")
    game_graph = {f: [t for t in ts if floor_of(t) not in ("engine", "platform")]
                  for f, ts in graph.items() if floor_of(f) not in ("engine", "platform")}
    game_cycle = largest_cycle(game_graph)
    print(f"largest include cycle above the engine and platform: {len(game_cycle)} units")
    if args.verbose and len(game_cycle) > 1:
        for u in game_cycle:
            print(f"  {u}")

    if args.dot:
        folder_edges = {}
        for f, ts in graph.items():
            for t in ts:
                a, b = floor_of(f), floor_of(t)
                if a != b:
                    folder_edges[(a, b)] = folder_edges.get((a, b), 0) + 1
        lines = ["digraph floors {", "  rankdir=TB;", '  node [shape=box, style=rounded, fontname="sans"];']
        for (a, b), n in sorted(folder_edges.items()):
            bad = b not in ALLOWED.get(a, set())
            style = ' [color=red, penwidth=2, label="%d"]' % n if bad else ""
            lines.append(f"  {a} -> {b}{style};")
        lines.append("}")
        pathlib.Path(args.dot).write_text("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
