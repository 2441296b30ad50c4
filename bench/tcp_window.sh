#!/bin/sh
# Lines per second from a TCP port, end to end, in the window under Xvfb: zorp on a fresh demo home
# whose TNC port is a local TCP feed (bench/tcp_feed.py) sending text lines ("tcp:") or KISS frames
# ("kiss:tcp:") as fast as zorp takes them. Afterwards zorp is ended and its own count of the lines
# it heard is read from what it prints, so the figure counts lines decoded, not bytes taken; beside
# it stands a memchr split of the same bytes (bench/memchr_split.c) measured in the same run.
#   bench/tcp_window.sh [build/zorp] [lines] [rate] [text|kiss] [WIDTHxHEIGHT]
set -eu
bin="${1:-build/zorp}"
lines="${2:-100000}"
rate="${3:-0}"
kind="${4:-text}"
screen="${5:-1300x720}"
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$bin" ] || { echo "bench/tcp_window.sh: no program at $bin" >&2; exit 1; }
case "$kind" in
  text) port="tcp"; flag="" ;;
  kiss) port="kiss:tcp"; flag="--kiss" ;;
  *) echo "bench/tcp_window.sh: text or kiss, not $kind" >&2; exit 1 ;;
esac
work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-tcp.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
${CC:-cc} -O2 -o "$work/memchr_split" "$here/memchr_split.c"
xvfb-run -a -s "-screen 0 ${screen}x24" timeout 3 "$bin" --home "$work" --demo >/dev/null 2>&1 || true
[ -f "$work/CFIG821.ZRP" ] || { echo "bench/tcp_window.sh: the demo home was not written" >&2; exit 1; }
"$here/tcp_feed.py" --port-file "$work/port" --lines "$lines" --rate "$rate" $flag --save "$work/sent" \
  --timeout 150 >"$work/feed.txt" &
feed=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
sed -i "s/\"sim:\"/\"$port:127.0.0.1:$(cat "$work/port")\"/" "$work/CFIG821.ZRP"
# The shell that starts zorp leaves its process number behind and becomes zorp.
xvfb-run -a -s "-screen 0 ${screen}x24" timeout 160 \
  sh -c 'echo $$ >"$1/pid"; exec "$2" --home "$1"' zorp "$work" "$bin" >"$work/run.log" 2>&1 &
runner=$!
status=0
wait "$feed" || status=$?
[ -s "$work/pid" ] && kill -TERM "$(cat "$work/pid")" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
grep -v '^taken-seconds' "$work/feed.txt"
seconds=$(sed -n 's/^taken-seconds //p' "$work/feed.txt")
heard=$(sed -n 's/^zorp: \([0-9]*\) lines heard on the TNC port$/\1/p' "$work/run.log")
sep=13
[ "$kind" = kiss ] && sep=192
anchor=$("$work/memchr_split" "$work/sent" "$sep" | cut -d' ' -f1)
if [ -z "$heard" ] || [ -z "$seconds" ]; then
  echo "decoded: not known (this zorp does not say how many lines it heard, or the feed timed out)"
  echo "anchor: memchr split of the same bytes $anchor per second"
  exit 1
fi
awk -v heard="$heard" -v sent="$lines" -v s="$seconds" -v anchor="$anchor" 'BEGIN {
  lost = sent - heard
  verdict = "none lost"
  if (lost > 0) verdict = lost " lost"
  printf "decoded: %d of %d heard by zorp (%s)\n", heard, sent, verdict
  printf "zorp: %d per second decoded; anchor: memchr split of the same bytes %d per second; ratio %.0fx\n",
    heard / s, anchor, anchor / (heard / s)
}'
[ "$heard" -ge "$lines" ] || status=1
exit $status
