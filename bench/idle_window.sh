#!/bin/sh
# Idle cost of the window: starts zorp under Xvfb on a fresh demo home, lets it settle, and measures
# over a while (default 60 s) the CPU it takes, its resident memory and its threads. Two runs: the
# simulated TNC with no traffic at all, and with the demo traffic.
#   bench/idle_window.sh [build/zorp] [seconds]
# Needs xvfb-run (scripts/deps installs it). Only zorp's own CPU is counted, not the X server's.
set -eu
bin="${1:-build/zorp}"
seconds="${2:-60}"
settle=5
[ -x "$bin" ] || { echo "bench/idle_window.sh: no program at $bin" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "bench/idle_window.sh: xvfb-run is missing (scripts/deps)" >&2; exit 1; }
tck=$(getconf CLK_TCK)

# CPU ticks (user + system) of a process.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
status() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }

measure() {  # label home
  label=$1 home=$2
  xvfb-run -a -s "-screen 0 1300x720x24" "$bin" --home "$home" >"$home/run.log" 2>&1 &
  runner=$!
  pid=""
  for _ in $(seq 50); do
    pid=$(pgrep -P "$runner" -x zorp 2>/dev/null || true)
    [ -z "$pid" ] && pid=$(pgrep -f "^$bin --home $home\$" 2>/dev/null | head -n 1 || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "$label: zorp did not start" >&2; cat "$home/run.log" >&2; kill "$runner" 2>/dev/null; return 1; }
  sleep "$settle"
  t0=$(ticks "$pid")
  sleep "$seconds"
  t1=$(ticks "$pid")
  rss=$(status "$pid" VmRSS)
  hwm=$(status "$pid" VmHWM)
  threads=$(status "$pid" Threads)
  kill "$pid" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  awk -v l="$label" -v d="$((t1 - t0))" -v t="$tck" -v s="$seconds" -v r="$rss" -v h="$hwm" -v n="$threads" 'BEGIN {
    printf "%-22s CPU %5.2f %% over %d s   resident %6.1f MB (peak %6.1f MB)   threads %d\n",
           l, 100 * d / t / s, s, r / 1024, h / 1024, n }'
}

work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-idle.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM

# A demo home gets its configuration from one short start with --demo.
make_home() {
  mkdir -p "$1"
  xvfb-run -a -s "-screen 0 1300x720x24" timeout 3 "$bin" --home "$1" --demo >/dev/null 2>&1 || true
  [ -f "$1/CFIG821.ZRP" ] || { echo "bench/idle_window.sh: the demo home was not written" >&2; exit 1; }
}

make_home "$work/quiet"
printf '# no traffic at all\nLOOP 86400\n' >"$work/quiet/QUIET.SIM"
sed -i 's/"sim:"/"sim:QUIET.SIM"/' "$work/quiet/CFIG821.ZRP"
make_home "$work/demo"

echo "zorp in the window under Xvfb, measured over $seconds s after $settle s to settle:"
measure "no traffic" "$work/quiet"
measure "demo traffic" "$work/demo"
