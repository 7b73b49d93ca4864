#!/usr/bin/env bash
# The Debian package as a shop gets it: built with cpack, checked by
# lintian, unpacked with dpkg-deb -x into a temporary folder, its launchers checked, and the
# unpacked programs run there: the admin program makes a demo shop and the
# order screen opens offscreen on it.
#
#   package_test.sh BUILD_DIR
set -euo pipefail
BUILD_DIR="$(cd "${1:?build folder}" && pwd)"
fail() { echo "package test: $*" >&2; exit 1; }

WORK="$(mktemp -d /tmp/tnmomiji-pkg.XXXXXX)"
APP_PID=""
cleanup() {
  if [ -n "$APP_PID" ]; then kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/cpack" >"$WORK/cpack.log" 2>&1) ||
  { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
debs=("$WORK"/cpack/tnmomiji_*_amd64.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no tnmomiji_<version>_amd64.deb: $(ls "$WORK/cpack")"
deb="${debs[0]}"

# The dependencies were computed from the linked libraries.
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6widgets6 libsqlite3-0 libzint libicu fonts-ipaexfont; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# lintian finds no error in it.
lintian --tag-display-limit 0 --fail-on error "$deb" >"$WORK/lintian.log" 2>&1 ||
  { cat "$WORK/lintian.log" >&2; fail "lintian found errors"; }

ROOT="$WORK/root"
dpkg-deb -x "$deb" "$ROOT"
for f in usr/bin/tnmomiji usr/bin/tnmomiji-admin usr/share/tnmomiji/layouts/rptNouhinA4.rpt \
         usr/share/icons/hicolor/scalable/apps/tnmomiji.svg usr/share/applications/tnmomiji-order.desktop \
         usr/share/doc/tnmomiji/copyright usr/share/doc/tnmomiji/changelog.gz \
         usr/share/man/man1/tnmomiji.1.gz usr/share/man/man1/tnmomiji-admin.1.gz; do
  [ -e "$ROOT/$f" ] || fail "the package lacks $f"
done
desktop-file-validate "$ROOT"/usr/share/applications/*.desktop || fail "a launcher is not valid"
grep -q '^Exec=tnmomiji 1$' "$ROOT/usr/share/applications/tnmomiji-order.desktop" ||
  fail "the order launcher does not start mode 1"

# Started as the desktop launchers start it: no TNMOMIJI_HOME, so the
# installed program keeps the shop's files in the user's data folder.
unset TNMOMIJI_HOME
export HOME="$WORK/user" XDG_DATA_HOME="$WORK/user/data"
mkdir -p "$HOME"
SHOP="$XDG_DATA_HOME/tnmomiji"
"$ROOT/usr/bin/tnmomiji-admin" init >"$WORK/admin.log" 2>&1 || { cat "$WORK/admin.log" >&2; fail "init failed"; }
"$ROOT/usr/bin/tnmomiji-admin" demo >>"$WORK/admin.log" 2>&1 || { cat "$WORK/admin.log" >&2; fail "demo failed"; }
[ -f "$SHOP/kanmido.ini" ] || fail "init did not make the shop in $SHOP"

# The order screen writes its load row into the operation log once it is up.
export QT_QPA_PLATFORM=offscreen
"$ROOT/usr/bin/tnmomiji" 1 >"$WORK/app.log" 2>&1 &
APP_PID=$!
loaded() {
  local db
  for db in "$SHOP"/*.dat; do
    [ -f "$db" ] || continue
    [ "$(sqlite3 "file:$db?mode=ro" "select count(*) from operatlog where kubun = 0 and fname = '受注伝票'" 2>/dev/null)" -ge 1 ] 2>/dev/null && return 0
  done
  return 1
}
up=0
for _ in $(seq 150); do
  kill -0 "$APP_PID" 2>/dev/null || { cat "$WORK/app.log" >&2; fail "the order screen ended"; }
  if loaded; then up=1; break; fi
  sleep 0.2
done
[ "$up" = 1 ] || { cat "$WORK/app.log" >&2; fail "the order screen did not open within 30 s"; }
echo "package test: $(basename "$deb") unpacked, demo shop made, order screen opened"
