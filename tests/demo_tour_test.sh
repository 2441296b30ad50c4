#!/bin/sh
# Plays the shipped scripted tour and checks that it shows what it promises: the demo traffic heard,
# every list page visited, a message each way with ours acknowledged, our bulletin sent.
#   demo_tour_test.sh ZORP TOUR_SCRIPT WORK_DIR
set -u
zorp="$1"
script="$2"
work="$3"

rm -rf "$work"
mkdir -p "$work/home"
if ! "$zorp" --home "$work/home" --headless --script "$script" --dump "$work/dump" \
    >"$work/stdout.txt" 2>"$work/stderr.txt"; then
  echo "the tour did not run:" >&2
  cat "$work/stderr.txt" >&2
  exit 1
fi

failed=0
fail() {
  echo "$*" >&2
  failed=1
}
end="$work/dump/end"

count=$(sed -n 's/^StnCount=//p' "$end/state.txt")
[ "${count:-0}" -ge 20 ] || fail "only ${count:-no} stations at the end, 20 wanted"

# Rows 1 on of the station table (row 0 is our own): one of them a weather station (symbol "_").
tail -n +2 "$end/stations.txt" | cut -c37 | grep -qx '_' || fail "no weather station in the table"
# Telemetry in the traffic list: "T#" at columns 18-19 and "," at 23.
cut -c18-23 "$end/traffic.txt" | grep -q '^T#...,$' || fail "no telemetry line in the traffic list"

[ -s "$end/msgin.txt" ] || fail "no message reached us"
grep -q '^To N0UCTY   \*ACK\* ' "$end/msgout.txt" || fail "our answer to N0UCTY is not acknowledged"
grep ' :N0UCTY   :' "$end/tnc-out.txt" | grep -vq ' :N0UCTY   :ack' || fail "our answer to N0UCTY was never sent"
grep -q ' :BLN1     :' "$end/tnc-out.txt" || fail "our bulletin was never sent"
grep -q '^N0CALL> BLN1:' "$end/bulletins.txt" || fail "our bulletin is not on the bulletin page"

# Every list page, by the screen mode of some dump of the tour.
modes=$(cat "$work"/dump/*/state.txt | sed -n 's/^ScreenMode=//p' | sort -u)
for page in POS POS-J POH LSL POD ALL TRAF READ BLTN TLM VIEW " MP"; do
  printf '%s\n' "$modes" | grep -qxF -e "$page" || fail "the tour never shows the page \"$page\""
done
exit $failed
