#!/usr/bin/env bash
# Builds the Debian package tnmomiji_<version>_amd64.deb into dist/ (or the
# folder given) and checks it with lintian and desktop-file-validate.
#
#   scripts/package.sh [OUT_DIR]
#
#   BUILD_DIR   build folder to package (default build/; built first)
set -euo pipefail
cd "$(dirname "$0")/.."

OUT="${1:-dist}"
BUILD_DIR="${BUILD_DIR:-build}"
if [ "$BUILD_DIR" = build ]; then
  bash scripts/build.sh
else
  cmake --build "$BUILD_DIR" -j"$(nproc)"
fi
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
(cd "$BUILD_DIR" && cpack -G DEB -B "$OUT/cpack" >"$OUT/cpack.log" 2>&1) ||
  { cat "$OUT/cpack.log" >&2; exit 1; }
deb="$(ls "$OUT"/cpack/tnmomiji_*_amd64.deb)"
mv -f "$deb" "$OUT/"
rm -rf "$OUT/cpack"
deb="$OUT/$(basename "$deb")"

# The launchers as the package holds them.
check="$(mktemp -d)"
trap 'rm -rf "$check"' EXIT
dpkg-deb -x "$deb" "$check"
desktop-file-validate "$check"/usr/share/applications/*.desktop

# Errors fail the package (as does lintian failing to run); warnings are
# shown and kept in lintian.log.
status=0
lintian --tag-display-limit 0 --fail-on error "$deb" >"$OUT/lintian.log" 2>&1 || status=$?
cat "$OUT/lintian.log" >&2
if [ "$status" != 0 ] || grep -q '^E:' "$OUT/lintian.log"; then
  echo "package: lintian found errors (exit status $status)" >&2
  exit 1
fi
echo "$deb"
