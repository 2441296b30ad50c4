# Sourced by the package tests: a temporary work folder (kept with ZORP_KEEP_WORK=1), a say that
# notes a failure, and the .deb that cpack builds from the given configuration into it.
#   . build_deb.sh; build_deb CPACK_CONFIG TAG   (sets work and deb; exits on failure)
fail=0
say() { echo "$*" >&2; fail=1; }

build_deb() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/zorp-$2.XXXXXX")
  trap '[ "${ZORP_KEEP_WORK:-0}" = 1 ] || rm -rf "$work"' EXIT
  cpack --config "$1" -B "$work/out" >"$work/cpack.txt" 2>&1 || { cat "$work/cpack.txt" >&2; exit 1; }
  deb=$(ls "$work"/out/zorp_*.deb 2>/dev/null | head -n 1)
  [ -n "$deb" ] || { echo "cpack wrote no .deb" >&2; cat "$work/cpack.txt" >&2; exit 1; }
}
