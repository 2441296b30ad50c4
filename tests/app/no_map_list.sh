#!/bin/sh
# A program that cannot run must say why on stderr and end with status 1, not close as if all were
# well: a configuration that is no configuration (binary bytes), and one that names a map list the
# program does not have, with no view to fall back on.
#   no_map_list.sh ZORP
set -u
zorp="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-nolist.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
fail=0
printf 'AT 2\nQUIT\n' >"$work/script.zs"

# run NAME PATTERN: plays the script on home NAME; stderr must hold a line matching PATTERN
run() {
  "$zorp" --home "$work/$1" --headless --script "$work/script.zs" --dump "$work/dump-$1" >"$work/out.txt" 2>"$work/err-$1.txt"
  rc=$?
  [ "$rc" -eq 1 ] || { echo "$1: exit status $rc, wanted 1" >&2; fail=1; }
  grep -q "$2" "$work/err-$1.txt" || { echo "$1: stderr says: $(cat "$work/err-$1.txt")" >&2; fail=1; }
}

# 400 random bytes: what a damaged or foreign file looks like. It is named, with what is wrong.
mkdir -p "$work/binary"
cp "$here/fixtures/binary_configuration" "$work/binary/CFIG821.ZRP"
run binary "^zorp: cannot read the configuration .CFIG821.ZRP (not a configuration file, binary data (a zero byte in line 1): $work/binary/CFIG821.ZRP); it is left as it is$"
cmp -s "$here/fixtures/binary_configuration" "$work/binary/CFIG821.ZRP" || { echo "binary: the file was changed" >&2; fail=1; }

# A good configuration whose list is not there and whose view is 0,0.
mkdir -p "$work/nolist"
sed -e '3s/.*/MAPLIST.NOSUCH\r/' -e '7s/.*/0,0,1024\r/' "$here/../e2e/hostile_numbers/home/CFIG821.ZRP" >"$work/nolist/CFIG821.ZRP"
run nolist "^zorp: Can't run without MAPLIST\.NOSUCH!"
exit $fail
