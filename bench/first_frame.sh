#!/bin/sh
# Start to first frame in the window under Xvfb: the median of several starts of zorp on a demo home,
# from just before exec to its first SDL_RenderPresent (a preloaded shim notes that moment).
#   bench/first_frame.sh [build/zorp] [starts]
set -eu
bin="${1:-build/zorp}"
runs="${2:-7}"
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$bin" ] || { echo "bench/first_frame.sh: no program at $bin" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-frame.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cc -shared -fPIC -O2 -o "$work/shim.so" "$here/first_frame_shim.c" -ldl
xvfb-run -a -s "-screen 0 1300x720x24" timeout 3 "$bin" --home "$work/home" --demo >/dev/null 2>&1 || true
cat >"$work/one.sh" <<EOS
for i in \$(seq $runs); do
  start=\$(date +%s%N)
  LD_PRELOAD="$work/shim.so" timeout 2 "$bin" --home "$work/home" 2>&1 >/dev/null | awk -v s=\$start '/first-frame-ns/ { printf "%.1f\n", (\$2 - s) / 1e6 }'
done
EOS
xvfb-run -a -s "-screen 0 1300x720x24" sh "$work/one.sh" | sort -n | awk '{ v[NR] = $1 } END {
  if (NR == 0) { print "no frame seen"; exit 1 }
  printf "start to first frame: median %.1f ms (min %.1f, max %.1f, %d starts)\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'
