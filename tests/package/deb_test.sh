#!/bin/sh
# The Debian package as a fresh machine gets it: built by cpack, its dependencies the Debian runtime
# libraries, clean by lintian, unpacked into a temporary root whose program runs --version and a
# short headless script against the data tree installed beside it (a map list that exists only there).
#   deb_test.sh CPACK_CONFIG SCRIPT_DIR
set -u
config="$1"
here="$2"
. "$here/build_deb.sh"
build_deb "$config" deb-test

info=$(dpkg-deb -I "$deb")
depends=$(printf '%s\n' "$info" | sed -n 's/^ Depends: //p')
for lib in libsdl2-2.0-0 libpng16-16 libc6; do
  printf '%s\n' "$depends" | grep -q "$lib" || say "Depends lacks $lib: $depends"
done
dpkg-deb -c "$deb" >"$work/contents.txt"
for f in usr/bin/zorp usr/share/man/man1/zorp.1.gz usr/share/applications/zorp.desktop \
         usr/share/icons/hicolor/64x64/apps/zorp.png usr/share/icons/hicolor/128x128/apps/zorp.png \
         usr/share/zorp/SYSTEM/Symbols.145 usr/share/doc/zorp/copyright usr/share/doc/zorp/changelog.gz \
         usr/lib/systemd/system/zorp@.service; do
  grep -q " \./$f\$" "$work/contents.txt" || say "the package lacks $f"
done
# Debian's own checker: no error and no warning.
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
    { grep -v 'root privileges' "$work/lintian.txt" >&2; say "lintian finds errors or warnings"; }
else
  say "lintian is missing (scripts/deps installs it)"
fi

dpkg-deb -x "$deb" "$work/root" || exit 1
zorp="$work/root/usr/bin/zorp"
readelf -S "$zorp" | grep -q '\.symtab' && say "the installed program is not stripped"
"$zorp" --version | grep -q '^zorp [0-9]' || say "zorp --version: $("$zorp" --version 2>&1)"
grep -q '^Exec=zorp$' "$work/root/usr/share/applications/zorp.desktop" || say "the menu entry does not start zorp"
grep -q '^ExecStart=/usr/bin/zorp --serve ' "$work/root/usr/lib/systemd/system/zorp@.service" ||
  say "the service does not start the served station"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$work/root/usr/share/applications/zorp.desktop" >&2 || say "the menu entry is not valid"
fi

# A map list that only the unpacked data tree has: the run can only have found it there.
printf '42.35, lat\r\n71.06, lon\r\n32, range\r\n1, maps\r\nOnly in the package.\r\n* BEGIN *\r\nBOSTON,42.35,71.06,64\r\n' \
  >"$work/root/usr/share/zorp/MAPLISTS/MAPLIST.PKG"
mkdir -p "$work/home"
"$zorp" --home "$work/home" --headless --script "$here/installed.zs" --dump "$work/dump" \
  >"$work/run.txt" 2>&1 || { cat "$work/run.txt" >&2; say "the headless run failed"; }
grep -qx 'MapCount=1' "$work/dump/end/state.txt" 2>/dev/null ||
  say "the run did not read the installed map list: $(grep MapCount "$work/dump/end/state.txt" 2>&1)"
grep -qx 'FileMissing=0' "$work/dump/end/state.txt" 2>/dev/null || say "a file was missing: $(grep FileMissing "$work/dump/end/state.txt" 2>&1)"
exit $fail
