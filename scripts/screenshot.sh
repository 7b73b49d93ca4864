#!/usr/bin/env bash
# Takes a picture of a screen of the program, run on a throwaway demo folder
# under its own Xvfb, so that the layout and the Japanese texts can be looked
# at without a desktop.
#
#   scripts/screenshot.sh [--zipdb] [--slip N] [--adrs] [--out FILE] [--wait SECONDS] [MODE]
#
#   MODE          launch mode of the program (default 1, the order screen)
#   --slip N      show slip N (the demo shop has slips 1 to 3)
#   --zipdb       fill the postal dictionary (tnmomiji-admin zipdb --if-empty)
#   --adrs        open the address dictionary window (F4 in the postal code;
#                 needs --zipdb and xdotool) before taking the picture
#   --out FILE    the PNG to write (default /tmp/tnmomiji-screen.png)
#   --wait S      seconds to wait for the window at most (default 20)
#   BUILD_DIR     build folder to use (default build/; built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."

MODE=1
SLIP=""
ZIPDB=0
ADRS=0
OUT=/tmp/tnmomiji-screen.png
WAIT=20
while [ $# -gt 0 ]; do
  case "$1" in
    --zipdb) ZIPDB=1 ;;
    --adrs) ADRS=1 ;;
    --slip) SLIP="${2:?--slip needs a slip number}"; shift ;;
    --out) OUT="${2:?--out needs a file name}"; shift ;;
    --wait) WAIT="${2:?--wait needs seconds}"; shift ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "screenshot: unknown option $1" >&2; exit 2 ;;
    *) MODE="$1" ;;
  esac
  shift
done
case "$SLIP" in ''|*[!0-9]*) [ -z "$SLIP" ] || { echo "screenshot: --slip takes a number" >&2; exit 2; } ;; esac
case "$MODE" in *[!0-9]*|'') echo "screenshot: the mode is a number" >&2; exit 2 ;; esac

BUILD_DIR="${BUILD_DIR:-build}"
if [ "$BUILD_DIR" = build ]; then
  bash scripts/build.sh
elif [ ! -x "$BUILD_DIR/src/tnmomiji" ] && [ ! -x "$BUILD_DIR/tnmomiji" ]; then
  cmake --build "$BUILD_DIR" --target tnmomiji tnmomiji-admin -j2
fi
# The programs sit at the top of the build folder or under src/.
BIN="$BUILD_DIR"
[ -x "$BIN/tnmomiji" ] || BIN="$BUILD_DIR/src"
for exe in tnmomiji tnmomiji-admin; do
  [ -x "$BIN/$exe" ] || { echo "screenshot: $BIN/$exe was not built" >&2; exit 1; }
done
BIN="$(cd "$BIN" && pwd)"

WORK="$(mktemp -d /tmp/tnmomiji-shot.XXXXXX)"
XVFB_PID=""
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

export TNMOMIJI_HOME="$WORK/home"
mkdir -p "$TNMOMIJI_HOME"
"$BIN/tnmomiji-admin" init >"$WORK/admin.log" 2>&1
"$BIN/tnmomiji-admin" demo >>"$WORK/admin.log" 2>&1
if [ "$ZIPDB" = 1 ]; then
  "$BIN/tnmomiji-admin" zipdb --if-empty >>"$WORK/admin.log" 2>&1 ||
    { echo "screenshot: the postal dictionary could not be made:" >&2; cat "$WORK/admin.log" >&2; exit 1; }
fi

# Xvfb picks a free display itself and tells which one.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  kill -0 "$XVFB_PID" 2>/dev/null || { cat "$WORK/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$WORK/display" ] || { echo "screenshot: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

ARGS=("$MODE")
[ -n "$SLIP" ] && ARGS+=("$SLIP")
"$BIN/tnmomiji" "${ARGS[@]}" >"$WORK/app.log" 2>&1 &
APP_PID=$!

# Up when a top-level window of the program (its class "tnmomiji") is mapped.
windows() { xwininfo -root -tree 2>/dev/null | grep -E '^ {5}0x[0-9a-f]+ "[^"]+": \("tnmomiji"' || true; }
up=0
for _ in $(seq $((WAIT * 5))); do
  kill -0 "$APP_PID" 2>/dev/null || { echo "screenshot: the program ended:" >&2; cat "$WORK/app.log" >&2; exit 1; }
  if [ -n "$(windows)" ]; then up=1; break; fi
  sleep 0.2
done
[ "$up" = 1 ] || echo "screenshot: no window after ${WAIT}s, taking the picture anyway" >&2
sleep 1.5  # let the first paint finish

if [ "$ADRS" = 1 ]; then
  command -v xdotool >/dev/null || { echo "screenshot: --adrs needs xdotool" >&2; exit 1; }
  win="$(xdotool search --onlyvisible --pid "$APP_PID" | head -n1)"
  [ -n "$win" ] || { echo "screenshot: the program's window was not found" >&2; exit 1; }
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  # A new slip: Enter leaves the number for the search field, from where the
  # orderer's postal code is seven fields on (code, kana, name, tel, mobile,
  # fax, postal code); F4 there opens the address dictionary.
  xdotool key Return
  sleep 0.3
  for _ in 1 2 3 4 5 6 7; do xdotool key Tab; sleep 0.1; done
  xdotool key F4
  opened=0
  for _ in $(seq 50); do
    if windows | grep -q '住所辞書'; then opened=1; break; fi
    sleep 0.2
  done
  [ "$opened" = 1 ] || echo "screenshot: the address dictionary did not open" >&2
  sleep 1
fi

import -window root "$OUT"
echo "$OUT"
echo "windows:"; windows
