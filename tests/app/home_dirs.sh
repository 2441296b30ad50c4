#!/bin/sh
# The program's own choice of home, as started from a shell: a run without --home uses
# $XDG_DATA_HOME/zorp, a demo $XDG_STATE_HOME/zorp-demo and no temporary directory; without a display
# the one-line message is all the program prints.
#   home_dirs.sh ZORP SCRIPT
set -u
zorp="$1"
script="$2"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zorp-home-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/tmp" "$tmp/user"
fail=0
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u ZORP_HOME \
    HOME="$tmp/user" XDG_DATA_HOME="$tmp/data" XDG_STATE_HOME="$tmp/state" TMPDIR="$tmp/tmp" "$zorp" "$@"
}

run --headless --script "$script" >"$tmp/out.txt" 2>&1 || { echo "headless run failed:"; cat "$tmp/out.txt"; fail=1; }
[ -f "$tmp/data/zorp/dump/end/state.txt" ] || { echo "no dump under \$XDG_DATA_HOME/zorp"; fail=1; }

for n in 1 2; do
  run --demo >"$tmp/stdout.txt" 2>"$tmp/stderr.txt"
  rc=$?
  [ "$rc" -eq 1 ] || { echo "demo without a display: exit $rc, not 1"; fail=1; }
  want="zorp: cannot open a window (set DISPLAY or use --headless)"
  [ "$(cat "$tmp/stderr.txt")" = "$want" ] || { echo "demo $n printed more than its message:"; cat "$tmp/stderr.txt"; fail=1; }
  [ -s "$tmp/stdout.txt" ] && { echo "demo $n printed on stdout:"; cat "$tmp/stdout.txt"; fail=1; }
done
[ -d "$tmp/state/zorp-demo" ] || { echo "no demo home under \$XDG_STATE_HOME"; fail=1; }
[ -z "$(ls -A "$tmp/tmp")" ] || { echo "stray files in TMPDIR:"; ls -A "$tmp/tmp"; fail=1; }
[ -e "$tmp/data/zorp/CFIG821.ZRP" ] && { echo "the demo touched the operator's home"; fail=1; }
exit $fail
