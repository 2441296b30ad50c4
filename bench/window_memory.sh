#!/bin/sh
# What the window keeps resident: zorp's demo on a fresh home under Xvfb on a 24-bit display of the
# given size, in the window it opens at by itself ("auto"), at a given windowed size, or full
# screen; after SECONDS, the resident set as /proc reports it (anonymous, file-backed, shared).
#   bench/window_memory.sh [build/zorp] [DISPLAYxSIZE] [auto|WxH|full] [SECONDS]
#   e.g. bench/window_memory.sh build-bench/zorp 1280x1024 auto 40
set -eu
bin="${1:-build/zorp}"
screen="${2:-1280x1024}"
size="${3:-auto}"
seconds="${4:-40}"
[ -x "$bin" ] || { echo "bench/window_memory.sh: no program at $bin" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-mem.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/home"
case "$size" in
  auto) ;;
  full) printf 'fullscreen=1\n' >"$work/home/window.state" ;;
  *x*) printf 'fullscreen=0\nwidth=%s\nheight=%s\n' "${size%x*}" "${size#*x}" >"$work/home/window.state" ;;
  *) echo "bench/window_memory.sh: auto, WxH or full, not $size" >&2; exit 1 ;;
esac
xvfb-run -a -s "-screen 0 ${screen}x24" \
  sh -c 'echo $$ >"$1/pid"; exec "$2" --home "$1/home" --demo' zorp "$work" "$bin" >"$work/run.log" 2>&1 &
runner=$!
sleep "$seconds"
pid=$(cat "$work/pid")
kb() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$pid/status"; }
awk -v rss="$(kb VmRSS)" -v anon="$(kb RssAnon)" -v file="$(kb RssFile)" -v shm="$(kb RssShmem)" \
    -v screen="$screen" -v size="$size" -v s="$seconds" 'BEGIN {
  printf "display %s, window %s, after %d s: resident %.1f MB (anonymous %.1f, file-backed %.1f, shared %.1f)\n",
    screen, size, s, rss / 1024, anon / 1024, file / 1024, shm / 1024
}'
kill -TERM "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
