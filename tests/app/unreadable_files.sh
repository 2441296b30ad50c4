#!/bin/sh
# Files the program finds but cannot read, or that are no text: it says which file and why, on
# stderr and on the screen, and never replaces one it could not read.
#   unreadable_files.sh ZORP
# A configuration: the start ends with status 1 and the file stays as it was. A backup: the station
# runs without it, and the save at eXit first keeps it beside (copied, or moved when it cannot be
# read) or, when it is no file at all, writes nothing over it.
set -u
zorp="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-unread.XXXXXX")
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT INT TERM
fail=0
say() { echo "$*" >&2; fail=1; }

# As root, permissions do not stop reading: those cases are skipped there, and only there.
root=0
[ "$(id -u)" -eq 0 ] && root=1

printf 'AT 2\nQUIT\n' >"$work/config.zs"
# config NAME PATTERN: the start on home NAME ends with status 1, stderr matching PATTERN
config() {
  "$zorp" --home "$work/$1" --headless --script "$work/config.zs" --dump "$work/dump-$1" >/dev/null 2>"$work/err-$1.txt"
  rc=$?
  [ "$rc" -eq 1 ] || say "$1: exit status $rc, wanted 1"
  grep -q "^zorp: cannot read the configuration .CFIG821.ZRP ($2); it is left as it is$" "$work/err-$1.txt" ||
    say "$1: stderr says: $(cat "$work/err-$1.txt")"
  grep -q "The configuration .CFIG821.ZRP cannot be read:" "$work/dump-$1/end/screen.txt" 2>/dev/null ||
    [ ! -d "$work/dump-$1" ] || say "$1: the screen does not say so"
}

mkdir -p "$work/dir/CFIG821.ZRP"
config dir "Is a directory: $work/dir/CFIG821.ZRP"
[ -d "$work/dir/CFIG821.ZRP" ] || say "dir: the directory is gone"

mkdir -p "$work/long"
head -c 10485760 /dev/zero | tr '\0' 'A' >"$work/long/CFIG821.ZRP"
printf '\r\n' >>"$work/long/CFIG821.ZRP"
cp "$work/long/CFIG821.ZRP" "$work/long.orig"
config long "not a configuration file, line 1 is 10485760 characters long: $work/long/CFIG821.ZRP"
cmp -s "$work/long.orig" "$work/long/CFIG821.ZRP" || say "long: the file was changed"

if [ "$root" -eq 0 ]; then
  mkdir -p "$work/denied"
  cp "$here/../e2e/hostile_numbers/home/CFIG821.ZRP" "$work/denied/"
  chmod 000 "$work/denied/CFIG821.ZRP"
  config denied "Permission denied: $work/denied/CFIG821.ZRP"
fi

# The backups: the station starts (its own call and place from the script), the unread backup is
# named on stderr, then eXit saves.
cat >"$work/backup.zs" <<'ZS'
CLOCK 2026-12-22 14:30:00
CALL N0CALL
OWN 4230.00N/07130.00W-Test station
AT 1
DUMP start
AT 70
TNC N0TEST>ZORP:!4140.00N/07240.00W-Heard after the screen
AT +2
KEY Q
KEY X
AT +70
ZS
# backup NAME PATTERN: plays the script on home NAME, whose BAKS/BACKUP.BK is in place; stderr
# must match PATTERN
backup() {
  "$zorp" --home "$work/$1" --headless --script "$work/backup.zs" --dump "$work/dump-$1" >/dev/null 2>"$work/err-$1.txt"
  rc=$?
  [ "$rc" -eq 0 ] || say "$1: exit status $rc: $(cat "$work/err-$1.txt")"
  grep -q "^zorp: BACKUP.BK not loaded ($2); it is kept, not replaced, at the next save$" "$work/err-$1.txt" ||
    say "$1: stderr says: $(cat "$work/err-$1.txt")"
  grep -qF "$(echo "$2" | cut -c1-60)" "$work/dump-$1/start/screen.txt" || say "$1: the screen does not say why"
}
# kept NAME: the earlier backup is beside the new one, as it was
kept() {
  set -- "$1" "$(ls "$work/$1/BAKS/" | grep '^BK.*\.BK$')"
  [ -n "$2" ] || { say "$1: no dated copy in $(ls "$work/$1/BAKS")"; return; }
  cmp -s "$work/$1.orig" "$work/$1/BAKS/$2" || say "$1: $2 is not the earlier backup"
  grep -q "N0TEST" "$work/$1/BAKS/BACKUP.BK" || say "$1: the save did not write this run's picture"
}

mkdir -p "$work/bbin/BAKS"
cp "$here/fixtures/binary_configuration" "$work/bbin/BAKS/BACKUP.BK"
cp "$work/bbin/BAKS/BACKUP.BK" "$work/bbin.orig"
backup bbin "not a backup, binary data (a zero byte in line 1): $work/bbin/BAKS/BACKUP.BK"
kept bbin

mkdir -p "$work/bdir/BAKS/BACKUP.BK"
backup bdir "Is a directory: $work/bdir/BAKS/BACKUP.BK"
[ -d "$work/bdir/BAKS/BACKUP.BK" ] || say "bdir: the directory is gone"
[ -z "$(ls "$work/bdir/BAKS" | grep -v '^BACKUP.BK$')" ] || say "bdir: files beside it: $(ls "$work/bdir/BAKS")"

if [ "$root" -eq 0 ]; then
  mkdir -p "$work/bden/BAKS"
  printf 'c, 42 , 71 , 64 \r\np,K1ABC     !221930z4215.00N/07110.00W>Earlier\r\n' >"$work/bden/BAKS/BACKUP.BK"
  cp "$work/bden/BAKS/BACKUP.BK" "$work/bden.orig"
  chmod 000 "$work/bden/BAKS/BACKUP.BK"
  backup bden "Permission denied: $work/bden/BAKS/BACKUP.BK"
  chmod 600 "$work/bden/BAKS/"BK*.BK 2>/dev/null
  kept bden
fi
exit $fail
