#!/usr/bin/env python3
"""Include matrix of the folders of src/, and a check of the layering.

Usage: layers.py [--src DIR] [--design FILE] [--order A,B,...] [--files] [--check]
  Prints the matrix: row = the including folder, column = the folder included, each cell the number
  of #include lines (files named *_fuzz.cpp left out: they are fuzz programs, not the library).
  --files   also lists, for every two-way pair, the files behind the smaller direction.
  --check   exits 1 when a pair of folders includes each other both ways and docs/DESIGN.md does
            not explain it. An explanation is a line of the design file of the form
                two-way: A <-> B  (reason)
            in any order of A and B. A listed pair that is no longer two-way is reported too (stale),
            and so is any include out of the bottom folder (--bottom, base by default), which
            includes nothing outside itself.

A folder is the first path component under src/ of the file and of the include (includes are
rooted at src/: `#include "decode/report.h"`); base/state/ and every detail/ folder count as their
parent. An include of a file that is not under src/ (a test's or fuzz target's helper) is left out.
Run it from the top of the tree; as a test: python3 tools/layers.py --check.
"""
import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
PAIR = re.compile(r'two-way:\s*([\w/]+)\s*<->\s*([\w/]+)')
def folder_of(rel):
    parts = rel.split("/")
    return parts[0] if len(parts) >= 2 else None


def scan(src):
    counts = defaultdict(int)          # (from, to) -> include lines
    files = defaultdict(set)           # (from, to) -> "file -> header"
    folders = set()
    for root, _, names in os.walk(src):
        for name in names:
            if not name.endswith((".h", ".cpp")) or name.endswith("_fuzz.cpp"):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            here = folder_of(rel)
            if here is None:
                continue
            folders.add(here)
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    there = folder_of(m.group(1))
                    if there is None or there == here:
                        continue
                    if not os.path.exists(os.path.join(src, m.group(1))):
                        continue       # a header of a test or fuzz directory, not of src/
                    folders.add(there)
                    counts[(here, there)] += 1
                    files[(here, there)].add(rel + " -> " + m.group(1))
    return sorted(folders), counts, files


def explained(design):
    pairs = set()
    if design and os.path.exists(design):
        with open(design, encoding="utf-8") as f:
            for line in f:
                for a, b in PAIR.findall(line):
                    pairs.add(frozenset((a, b)))
    return pairs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", default="src")
    ap.add_argument("--design", default="docs/DESIGN.md")
    ap.add_argument("--files", action="store_true")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--bottom", default="base", help="the folder that includes no other (skipped if absent)")
    ap.add_argument("--order", default="base,link,platform,sdl,serve,maps,transmit,sensors,messaging,pages,"
                    "storage,decode,shell,app",
                    help="comma-separated folder order of the matrix's rows (default: the layers, bottom up; "
                         "folders not named follow)")
    args = ap.parse_args()

    folders, counts, files = scan(args.src)
    if args.order:
        wanted = [f for f in args.order.split(",") if f in folders]
        folders = wanted + [f for f in folders if f not in wanted]
    width = max(len(f) for f in folders) + 1
    cell = max(4, max((len(f) for f in folders), default=4) - 2)
    short = {f: f.split("/")[-1][:cell] for f in folders}
    print("includes (row -> column), *_fuzz.cpp left out")
    print(" " * width + "".join(short[f].rjust(cell + 1) for f in folders) + "   out")
    for a in folders:
        row = [counts.get((a, b), 0) for b in folders]
        print(a.ljust(width) + "".join((str(n) if n else ".").rjust(cell + 1) for n in row)
              + str(sum(row)).rjust(6))
    print("in".ljust(width) + "".join(str(sum(counts.get((a, b), 0) for a in folders)).rjust(cell + 1)
                                      for b in folders))

    two_way = sorted({tuple(sorted((a, b))) for (a, b) in counts if (b, a) in counts})
    ok_pairs = explained(args.design)
    unexplained = [p for p in two_way if frozenset(p) not in ok_pairs]
    stale = sorted(tuple(sorted(p)) for p in ok_pairs if tuple(sorted(p)) not in two_way)
    print()
    print(f"two-way pairs: {len(two_way)} ({len(two_way) - len(unexplained)} explained in {args.design})")
    for a, b in two_way:
        mark = "  " if frozenset((a, b)) in ok_pairs else "! "
        print(f"{mark}{a} <-> {b}: {counts[(a, b)]} / {counts[(b, a)]}")
        if args.files:
            small = (a, b) if counts[(a, b)] <= counts[(b, a)] else (b, a)
            for line in sorted(files[small]):
                print("      " + line)
    for a, b in stale:
        print(f"stale explanation (no longer two-way): {a} <-> {b}")

    upward = sorted(((a, b) for (a, b) in counts if a == args.bottom), key=lambda p: p[1])
    for a, b in upward:
        print(f"! {a} -> {b}: {counts[(a, b)]} (the bottom folder includes nothing outside itself)")
        for line in sorted(files[(a, b)]):
            print("      " + line)

    if args.check and (unexplained or stale or upward):
        print(f"FAIL: {len(unexplained)} unexplained two-way pair(s), {len(stale)} stale, "
              f"{len(upward)} include(s) out of {args.bottom}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
