#!/bin/sh
# Plays one scenario headless and compares its dump with the expected files.
#   run_scenario.sh ZORP SCENARIO_DIR WORK_DIR
# SCENARIO_DIR holds script.zs, expect/ (the files a dump must match, by dump name: expect/end/...,
# expect/mid/...) and optionally home/ (copied into the run's fresh home first). An optional next.zs
# is played afterwards on the same home, as the next start of the program; its dumps are compared
# with expect/next/<dump name>/.
# An expected file NAME.has is not a whole file: each of its lines must be a whole line of the dump's
# NAME (for files like state.txt, which grow new lines as the program grows).
# Two names in expect/ are not dumps: expect/@home/... is compared with the run's home after the
# run(s) (the files the program wrote), and expect/@stderr.txt with what the first run wrote on
# stderr (@stderr-next.txt for next.zs); both usually as .has files.
# With ZORP_UPDATE_EXPECT=1 the dump's files that exist in expect/ are copied back over them instead
# (NAME.has files are left alone: they are written by hand).
set -u
zorp="$1"
dir="$2"
work="$3"

rm -rf "$work"
mkdir -p "$work/home"
if [ -d "$dir/home" ]; then
  cp -R "$dir/home/." "$work/home/"
fi

"$zorp" --home "$work/home" --headless --script "$dir/script.zs" --dump "$work/dump" \
  >"$work/stdout.txt" 2>"$work/stderr.txt"
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "zorp exited with $rc" >&2
  cat "$work/stderr.txt" >&2
  exit 1
fi
if [ -f "$dir/next.zs" ]; then
  "$zorp" --home "$work/home" --headless --script "$dir/next.zs" --dump "$work/dump/next" \
    >"$work/stdout-next.txt" 2>"$work/stderr-next.txt"
  rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "zorp exited with $rc on next.zs" >&2
    cat "$work/stderr-next.txt" >&2
    exit 1
  fi
fi

if [ ! -d "$dir/expect" ]; then
  echo "no expect/ folder in $dir" >&2
  exit 1
fi

failed=0
checked=0
for want in $(cd "$dir/expect" && find . -type f | sort); do
  case "$want" in
    ./@home/*) got="$work/home/${want#./@home/}" ;;
    ./@stderr*) got="$work/${want#./@}" ;;
    *) got="$work/dump/$want" ;;
  esac
  checked=$((checked + 1))
  case "$want" in
    *.has)
      got="${got%.has}"
      if [ ! -f "$got" ]; then
        echo "missing in the dump: ${want%.has}" >&2
        failed=1
        continue
      fi
      while IFS= read -r line || [ -n "$line" ]; do
        # Files the program writes end their lines in CR LF; the expected lines are plain.
        tr -d '\r' <"$got" | grep -Fxq -e "$line" || { echo "${want%.has} lacks the line: $line" >&2; failed=1; }
      done <"$dir/expect/$want"
      continue
      ;;
  esac
  if [ "${ZORP_UPDATE_EXPECT:-0}" = 1 ]; then
    if [ -f "$got" ]; then
      cp "$got" "$dir/expect/$want"
    else
      echo "missing in the dump: $want" >&2
      failed=1
    fi
    continue
  fi
  if [ ! -f "$got" ]; then
    echo "missing in the dump: $want" >&2
    failed=1
  elif [ "${want##*.}" = png ]; then
    cmp -s "$dir/expect/$want" "$got" || { echo "differs: $want" >&2; failed=1; }
  else
    diff -u "$dir/expect/$want" "$got" || failed=1
  fi
done
if [ "$checked" -eq 0 ]; then
  echo "expect/ in $dir holds no files" >&2
  exit 1
fi
exit $failed
