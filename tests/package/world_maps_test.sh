#!/bin/sh
# The world maps as the Debian package installs them: the world list and the per-continent lists, the
# folder of world map files, every map the world list names present as a file, and the installed
# program at a place abroad choosing a world list by itself and drawing one of its maps.
#   world_maps_test.sh CPACK_CONFIG SCRIPT_DIR
set -u
config="$1"
here="$2"
. "$here/build_deb.sh"
build_deb "$config" world-test
dpkg-deb -x "$deb" "$work/root" || exit 1
share="$work/root/usr/share/zorp"

for list in WLD EUR ASI AFR OCE SAM NAM ANT; do
  [ -f "$share/MAPLISTS/MAPLIST.$list" ] || say "the package lacks share/zorp/MAPLISTS/MAPLIST.$list"
done
maps=$(find "$share/MAPS/EARTH" -maxdepth 1 -type f -iname '*.MAP' 2>/dev/null | wc -l)
[ "$maps" -gt 0 ] || say "the package holds no map files in share/zorp/MAPS/EARTH"
[ -f "$share/MAPLISTS/MAPLIST.WLD" ] || exit 1

# Every entry of the world list names a file under MAPS (names as the program completes them: ".MAP"
# added to a name without a dot, each folder and the file matched in any case).
(cd "$share/MAPS" && find . -type f | sed 's|^\./||') >"$work/files.txt"
entries=$(tr -d '\r' <"$share/MAPLISTS/MAPLIST.WLD" | awk -v files="$work/files.txt" '
  BEGIN { while ((getline f < files) > 0) have[toupper(f)] = 1 }
  begun && /^[^ *[:cntrl:]]/ {
    name = $0; sub(/,.*/, "", name); sub(/[ \t]+$/, "", name); gsub(/\\/, "/", name)
    if (name == "") next
    if (name !~ /\./) name = name ".MAP"
    entries++
    if (!(toupper(name) in have)) { missing++; if (missing <= 10) print "MAPLIST.WLD names a map that is not installed: " name > "/dev/stderr" }
  }
  $0 == "* BEGIN *" { begun = 1 }
  END {
    if (entries == 0) { print "MAPLIST.WLD names no maps" > "/dev/stderr"; exit 1 }
    if (missing > 0) { print missing " of the " entries " maps of MAPLIST.WLD are not installed" > "/dev/stderr"; exit 1 }
    print entries
  }') || fail=1

# The installed program at a place abroad, on the default list: it takes a world list and draws a world map.
mkdir -p "$work/home"
"$work/root/usr/bin/zorp" --home "$work/home" --headless --script "$here/world.zs" --dump "$work/dump" \
  >"$work/run.txt" 2>&1 || { cat "$work/run.txt" >&2; say "the headless run failed"; }
state="$work/dump/end/state.txt"
grep -qx 'Set.MapListName=USA' "$state" 2>/dev/null && say "the station abroad kept the default list USA"
grep -q '^SlotFile=EARTH\\' "$state" 2>/dev/null ||
  say "the station abroad got no world map: $(grep -E '^(SlotFile|Set.MapListName)=' "$state" 2>&1 | tr '\n' ' ')"
grep -qx 'FileMissing=0' "$state" 2>/dev/null || say "a file was missing: $(grep FileMissing "$state" 2>&1)"

# The world list read whole: every entry fits the program's list store.
if [ -n "$entries" ]; then
  sed 's/^SET ViewRange 8$/SET MapListName WLD/' "$here/world.zs" >"$work/wld.zs"
  "$work/root/usr/bin/zorp" --home "$work/home" --headless --script "$work/wld.zs" --dump "$work/dump-wld" \
    >"$work/run-wld.txt" 2>&1 || { cat "$work/run-wld.txt" >&2; say "the headless run on MAPLIST.WLD failed"; }
  grep -qx "MapCount=$entries" "$work/dump-wld/end/state.txt" 2>/dev/null ||
    say "MAPLIST.WLD has $entries entries; the program read $(sed -n 's/^MapCount=//p' "$work/dump-wld/end/state.txt" 2>&1)"
fi
exit $fail
