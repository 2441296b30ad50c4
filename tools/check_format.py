#!/usr/bin/env python3
"""The layout check of the C++ code: every checked file must be as clang-format lays it out with the
tree's .clang-format.

Usage: check_format.py [--root DIR] [--fix] [--list]
  (no option)  runs clang-format --dry-run -Werror over the checked files and names each file that
               differs; exits 1 if any does, 77 (ctest's skip code) if clang-format is not installed.
  --fix        rewrites the checked files in place (clang-format -i), the one way to reformat.
  --list       prints the checked files and exits.

The checked files are the tracked *.cpp and *.h files under src/, tests/, bench/, tools/ and fuzz/
(every file under those folders when the tree is no git checkout), less EXCLUDED. The program to run
is $CLANG_FORMAT, else clang-format on the PATH. Run it from anywhere; as a test it is style.format.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

FOLDERS = ("src", "tests", "bench", "tools", "fuzz")
SUFFIXES = (".cpp", ".h")
# Files and folders whose layout is not written by hand, with the reason.
EXCLUDED = {
    "src/base/font_data.cpp": "written by tools/make_fonts.py",
    "fuzz/corpus/": "fuzz inputs, not code",
}
SKIP = 77
VIOLATION = re.compile(r"^(.+?):\d+:\d+: (?:error|warning): ")


def excluded(rel):
    return any(rel == e or (e.endswith("/") and rel.startswith(e)) for e in EXCLUDED)


def tracked_files(root):
    try:
        out = subprocess.run(["git", "ls-files", "-z", "--", *FOLDERS], cwd=root, capture_output=True, check=True)
        names = [n for n in out.stdout.decode().split("\0") if n]
    except (OSError, subprocess.CalledProcessError):
        names = []
        for folder in FOLDERS:
            for dirpath, _, files in os.walk(os.path.join(root, folder)):
                names += [os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/") for f in files]
    return sorted(n for n in names if n.endswith(SUFFIXES) and not excluded(n) and os.path.isfile(os.path.join(root, n)))


def run_batches(tool, args, files, root):
    """clang-format with args over files in a few batches at once; the (returncode, stderr) of each."""
    size = 40
    batches = [files[i:i + size] for i in range(0, len(files), size)]

    def one(batch):
        p = subprocess.run([tool, "--style=file", *args, *batch], cwd=root, capture_output=True, text=True)
        return p.returncode, p.stderr

    with ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        return list(pool.map(one, batches))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ap.add_argument("--fix", action="store_true")
    ap.add_argument("--list", action="store_true")
    opts = ap.parse_args()
    root = os.path.abspath(opts.root)
    files = tracked_files(root)
    if opts.list:
        print("\n".join(files))
        return 0
    if not files:
        print("check_format: no C++ files found under " + root)
        return 1
    tool = os.environ.get("CLANG_FORMAT") or shutil.which("clang-format")
    if not tool or not shutil.which(tool):
        print("check_format: SKIPPED: clang-format is not installed (scripts/deps installs it)")
        return SKIP
    version = subprocess.run([tool, "--version"], capture_output=True, text=True).stdout.strip()

    if opts.fix:
        failed = [err for code, err in run_batches(tool, ["-i"], files, root) if code != 0]
        sys.stderr.write("".join(failed))
        print("check_format: %s %d files with %s" % ("could not format" if failed else "formatted", len(files),
                                                     version))
        return 1 if failed else 0

    differing, other = set(), []
    for code, err in run_batches(tool, ["--dry-run", "-Werror", "--ferror-limit=1"], files, root):
        names = {m.group(1) for m in map(VIOLATION.match, err.splitlines()) if m}
        differing |= names
        if code != 0 and not names:
            other.append(err)
    if other:
        print("check_format: clang-format failed (%s):\n%s" % (version, "".join(other)))
        return 1
    if differing:
        print("check_format: %d of %d files are not laid out as .clang-format says (%s):" %
              (len(differing), len(files), version))
        for name in sorted(differing):
            print("  " + name)
        print("Reformat them with: tools/check_format.py --fix")
        return 1
    print("check_format: %d files laid out as .clang-format says (%s)" % (len(files), version))
    return 0


if __name__ == "__main__":
    sys.exit(main())
