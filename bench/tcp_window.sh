#!/bin/sh
# Lines per second from a TCP port, end to end, in the window under Xvfb: zorp on a fresh demo home
# whose TNC port is a local TCP feed (bench/tcp_feed.py) sending lines as fast as zorp takes them.
#   bench/tcp_window.sh [build/zorp] [lines] [rate]
set -eu
bin="${1:-build/zorp}"
lines="${2:-100000}"
rate="${3:-0}"
here=$(dirname "$0")
[ -x "$bin" ] || { echo "bench/tcp_window.sh: no program at $bin" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-tcp.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
xvfb-run -a -s "-screen 0 1300x720x24" timeout 3 "$bin" --home "$work" --demo >/dev/null 2>&1 || true
[ -f "$work/CFIG821.ZRP" ] || { echo "bench/tcp_window.sh: the demo home was not written" >&2; exit 1; }
"$here/tcp_feed.py" --port-file "$work/port" --lines "$lines" --rate "$rate" --timeout 150 &
feed=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
sed -i "s/\"sim:\"/\"tcp:127.0.0.1:$(cat "$work/port")\"/" "$work/CFIG821.ZRP"
xvfb-run -a -s "-screen 0 1300x720x24" timeout 160 "$bin" --home "$work" >"$work/run.log" 2>&1 &
runner=$!
status=0
wait "$feed" || status=$?
pid=$(pgrep -f "^$bin --home $work\$" | head -n 1 || true)
[ -n "$pid" ] && kill "$pid" 2>/dev/null
wait "$runner" 2>/dev/null || true
exit $status
