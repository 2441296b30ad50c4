#!/bin/sh
# A configuration that is no configuration (binary bytes) names no map list the program has: it
# cannot run, and it must say so on stderr and end with status 1, not close as if all were well.
#   no_map_list.sh ZORP
set -u
zorp="$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-nolist.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/home"
# 400 random bytes: what a damaged or foreign file looks like; read as a configuration they name a
# map list that is not there, with no view to fall back on
cp "$(dirname "$0")/fixtures/binary_configuration" "$work/home/CFIG821.ZRP"
printf 'AT 2\nQUIT\n' >"$work/script.zs"
"$zorp" --home "$work/home" --headless --script "$work/script.zs" --dump "$work/dump" >"$work/out.txt" 2>"$work/err.txt"
rc=$?
fail=0
[ "$rc" -eq 1 ] || { echo "exit status $rc, wanted 1" >&2; fail=1; }
grep -q "^zorp: Can't run without MAPLIST\." "$work/err.txt" || { echo "stderr says: $(cat "$work/err.txt")" >&2; fail=1; }
exit $fail
