#!/bin/sh
# F11 on a display where no window manager runs (a station PC whose only X client is the program):
# the window must cover the whole display, and the second F11 must give back its own size.
#   fullscreen_no_wm.sh ZORP
set -u
zorp="$1"
command -v xdotool >/dev/null 2>&1 || { echo "xdotool is missing (scripts/deps installs it)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-fullscreen.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cat >"$work/run.sh" <<EOS
set -u
"$zorp" --home "$work/home" --demo >"$work/zorp.txt" 2>&1 &
pid=\$!
geometry() { xdotool getwindowgeometry --shell "\$wid" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' '; }
wait_for() {  # the geometry, within 10 s
  for i in \$(seq 100); do [ "\$(geometry)" = "\$1" ] && return 0; sleep 0.1; done
  echo "window geometry \$(geometry), wanted \$1" >&2; return 1
}
wid=""
for i in \$(seq 150); do
  wid=\$(xdotool search --name '^ZORP' 2>/dev/null | head -n 1)
  [ -n "\$wid" ] && break
  sleep 0.1
done
[ -n "\$wid" ] || { echo "no window came up" >&2; cat "$work/zorp.txt" >&2; kill \$pid; exit 1; }
sleep 1
own=\$(geometry)
xdotool key --window "\$wid" F11
wait_for "WIDTH=1000 HEIGHT=700 " || { kill \$pid; exit 1; }
xdotool key --window "\$wid" F11
wait_for "\$own" || { kill \$pid; exit 1; }
kill -TERM \$pid
# Its exit status is not the point here (a sanitizer build reports the display libraries' leaks).
wait \$pid || true
EOS
xvfb-run -a -s "-screen 0 1000x700x24" sh "$work/run.sh"
