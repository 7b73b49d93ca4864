#!/usr/bin/env bash
# Takes pictures of the program's screens, run on a throwaway demo folder
# under its own Xvfb (and its own print server, since the printing screens
# close without a printer), so that the layout and the Japanese texts can be
# looked at without a desktop.
#
#   scripts/screenshot.sh [--zipdb] [--slip N] [--adrs] [--out FILE] [--wait SECONDS] [MODE]
#   scripts/screenshot.sh --all DIR
#
#   MODE          launch mode of the program (default 1, the order screen)
#   --slip N      show slip N (the demo shop has slips 1 to 3)
#   --zipdb       fill the postal dictionary (tnmomiji-admin zipdb --if-empty)
#   --adrs        open the address dictionary window (F4 in the postal code;
#                 needs --zipdb) before taking the picture
#   --out FILE    the PNG to write (default /tmp/tnmomiji-screen.png): the
#                 whole display, with every window the program opened
#   --wait S      seconds to wait for the window at most (default 20)
#   --all DIR     one small picture of each screen (modes 1 to 9, as the
#                 README shows them) into DIR/screen-N-NAME.png (NAME as
#                 in the screen's launcher), each on the demo shop's data
#                 where it has some
#   BUILD_DIR     build folder to use (default build/; built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."

MODE=1
SLIP=""
ZIPDB=0
ADRS=0
OUT=/tmp/tnmomiji-screen.png
ALL=""
WAIT=20
while [ $# -gt 0 ]; do
  case "$1" in
    --zipdb) ZIPDB=1 ;;
    --adrs) ADRS=1 ;;
    --slip) SLIP="${2:?--slip needs a slip number}"; shift ;;
    --out) OUT="${2:?--out needs a file name}"; shift ;;
    --all) ALL="${2:?--all needs a folder}"; shift ;;
    --wait) WAIT="${2:?--wait needs seconds}"; shift ;;
    -h|--help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
if [ -n "$ALL" ]; then mkdir -p "$ALL"; ALL="$(cd "$ALL" && pwd)"; fi

WORK="$(mktemp -d /tmp/tnmomiji-shot.XXXXXX)"
XVFB_PID=""
CUPSD_PID=""
APP_PID=""
stop_app() {
  if [ -n "$APP_PID" ]; then kill "$APP_PID" 2>/dev/null || true; wait "$APP_PID" 2>/dev/null || true; fi
  APP_PID=""
}
cleanup() {
  stop_app
  for pid in "$CUPSD_PID" "$XVFB_PID"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$WORK"
}
trap cleanup EXIT

# A print server of our own on a socket in WORK, with one printer that
# writes to /dev/null as the default: the printing screens open as on a
# shop's workstation, and nothing is ever printed.
start_print_server() {
  if ! command -v cupsd >/dev/null && [ ! -x /usr/sbin/cupsd ]; then
    echo "screenshot: no cupsd (scripts/install-deps.sh installs it); the printing screens will close at once" >&2
    return
  fi
  local c="$WORK/cups"
  mkdir -p "$c/spool" "$c/cache" "$c/state" "$c/log"
  cat >"$c/cupsd.conf" <<EOF
Listen $c/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$c/cups-files.conf" <<EOF
FileDevice Yes
ServerRoot $c
RequestRoot $c/spool
CacheDir $c/cache
StateDir $c/state
TempDir $c/spool
AccessLog $c/log/access_log
ErrorLog $c/log/error_log
PageLog $c/log/page_log
DataDir /usr/share/cups
ServerBin /usr/lib/cups
EOF
  /usr/sbin/cupsd -f -c "$c/cupsd.conf" -s "$c/cups-files.conf" &
  CUPSD_PID=$!
  for _ in $(seq 50); do [ -S "$c/cups.sock" ] && break; sleep 0.1; done
  if lpadmin -h "$c/cups.sock" -p Demo -E -v file:///dev/null >"$WORK/lpadmin.log" 2>&1 &&
     lpadmin -h "$c/cups.sock" -d Demo >>"$WORK/lpadmin.log" 2>&1; then
    export CUPS_SERVER="$c/cups.sock"
  else
    echo "screenshot: the demo printer could not be set up; the printing screens will close at once" >&2
    cat "$WORK/lpadmin.log" "$c/log/error_log" >&2 2>/dev/null || true
  fi
}

# Xvfb picks a free display itself and tells which one.  The order screen
# is 1536 pixels wide.
start_display() {
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -wr -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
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
}

# A new demo shop in WORK/home; extra lines for kanmido.ini may follow.
make_shop() {
  export TNMOMIJI_HOME="$WORK/home"
  rm -rf "$TNMOMIJI_HOME"
  mkdir -p "$TNMOMIJI_HOME"
  "$BIN/tnmomiji-admin" init >"$WORK/admin.log" 2>&1
  "$BIN/tnmomiji-admin" demo >>"$WORK/admin.log" 2>&1
  if [ "$ZIPDB" = 1 ]; then
    "$BIN/tnmomiji-admin" zipdb --if-empty >>"$WORK/admin.log" 2>&1 ||
      { echo "screenshot: the postal dictionary could not be made:" >&2; cat "$WORK/admin.log" >&2; exit 1; }
  fi
  if [ $# -gt 0 ]; then printf '%s\n' "$@" >>"$TNMOMIJI_HOME/kanmido.ini"; fi
}

# The program's top-level windows that are on the display: "id title" lines.
windows() {
  local id
  for id in $(xdotool search --onlyvisible --classname tnmomiji 2>/dev/null); do
    echo "$id $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

# Starts the program and waits until its window TITLE is on the display;
# WIN is that window.
WIN=""
start_app() {
  local title="$1"; shift
  "$BIN/tnmomiji" "$@" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WIN=""
  for _ in $(seq $((WAIT * 5))); do
    kill -0 "$APP_PID" 2>/dev/null || { echo "screenshot: the program ended:" >&2; cat "$WORK/app.log" >&2; exit 1; }
    WIN="$(windows | awk -v t="$title" '{ id = $1; $1 = ""; if (substr($0, 2) == t) { print id; exit } }')"
    [ -n "$WIN" ] && break
    sleep 0.2
  done
  [ -n "$WIN" ] || { echo "screenshot: no window \"$title\" after ${WAIT}s" >&2; exit 1; }
  sleep 1.5  # let the first paint finish
  xdotool windowfocus --sync "$WIN" 2>/dev/null || true
}

# Clicks at x y inside window WIN.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.4; }

# Types the first shipping date of a printing screen (its year field has the
# focus when the screen opens): from 2024/1/16, the demo shop's first
# shipment; the second date stays today.
type_first_date() {
  xdotool key ctrl+a type 2024
  xdotool key Tab ctrl+a type 1
  xdotool key Tab ctrl+a type 16
}

# Picks a carrier in the carrier list at x y of window WIN by the first
# letters of its name, as an operator types them.
pick_carrier() {
  click "$1" "$2" "$3"
  xdotool key Escape
  sleep 0.2
  xdotool type --delay 50 "$4"
  sleep 0.3
}

# One picture of the whole display.
shoot_display() {
  import -window root "$1"
}

# One small picture of the program's windows (the smallest box around them)
# in 32 colours, at full size (scaling down blurs the text into more colours
# and a larger file); fails when a message box is open.
shoot_small() {
  local out="$1" box id g x y w h x1=99999 y1=99999 x2=0 y2=0
  if windows | awk '{ $1 = ""; print substr($0, 2) }' | grep -qx 'ＴＮもみじまる'; then
    shoot_display "${out%.png}-message.png"
    echo "screenshot: a message is open on $(basename "$out"); the display is in ${out%.png}-message.png" >&2
    cat "$WORK/app.log" >&2
    exit 1
  fi
  xdotool mousemove 1599 999 sleep 0.3  # no pointer over a button
  for id in $(windows | awk '{ print $1 }'); do
    g="$(xdotool getwindowgeometry --shell "$id")"
    x="$(sed -n 's/^X=//p' <<<"$g")"; y="$(sed -n 's/^Y=//p' <<<"$g")"
    w="$(sed -n 's/^WIDTH=//p' <<<"$g")"; h="$(sed -n 's/^HEIGHT=//p' <<<"$g")"
    [ "$x" -lt "$x1" ] && x1=$x
    [ "$y" -lt "$y1" ] && y1=$y
    [ $((x + w)) -gt "$x2" ] && x2=$((x + w))
    [ $((y + h)) -gt "$y2" ] && y2=$((y + h))
  done
  box="$((x2 - x1))x$((y2 - y1))+$x1+$y1"
  import -window root -crop "$box" +repage "$WORK/full.png"
  convert "$WORK/full.png" -dither None -colors 32 -define png:compression-level=9 "PNG8:$out"
  echo "$out $(stat -c %s "$out") bytes"
}

# The screens as the README shows them, each on a new demo shop.
shoot_all() {
  make_shop
  start_app 受注伝票 1 1
  shoot_small "$ALL/screen-1-order.png"; stop_app

  # Delivery notes: without the first-use reminder of the shop's own details.
  make_shop '[PrintNouhin]' 'Msg=1'
  start_app 納品書印刷 2
  type_first_date
  shoot_small "$ALL/screen-2-nouhin.png"; stop_app

  # Labels: slip 2 waits for its Yamato collect label.
  make_shop
  start_app 送り状印刷 3
  type_first_date
  pick_carrier "$WIN" 400 133 ヤマト宅急便コ
  click "$WIN" 873 189  # 送り状印刷対象検索
  sleep 1
  shoot_small "$ALL/screen-3-okuri.png"; stop_app

  make_shop
  start_app 払込取扱票印刷 4
  type_first_date
  shoot_small "$ALL/screen-4-yuufuri.png"; stop_app

  # Payments: slip 1 was paid by postal transfer.
  make_shop
  start_app 入金伝票 5 1
  shoot_small "$ALL/screen-5-inmoney.png"; stop_app

  # Returns: slip 2 (slip 1 is paid, which returns refuse).
  make_shop
  start_app 返品伝票 6 2
  shoot_small "$ALL/screen-6-henden.png"; stop_app

  # The ledger of customer 1.
  make_shop
  start_app 顧客台帳 7
  xdotool type 1
  xdotool key Return
  sleep 1
  shoot_small "$ALL/screen-7-cdai.png"; stop_app

  # Import: as after its settings were made once (the demo has no order files).
  make_shop '[JyuRead]' 'JyuReadOk=1'
  start_app 受注読込 8
  shoot_small "$ALL/screen-8-jyuread.png"; stop_app

  # Tracking numbers: the Yamato slips that have their number.
  make_shop
  start_app お問合わせ番号入力 9
  type_first_date
  pick_carrier "$WIN" 250 133 ヤマト宅急便
  click "$WIN" 70 160   # お問合わせ番号入力済みの伝票
  click "$WIN" 48 187   # 検索
  sleep 1
  shoot_small "$ALL/screen-9-toiban.png"; stop_app
}

start_display
start_print_server

if [ -n "$ALL" ]; then
  shoot_all
  exit 0
fi

make_shop
ARGS=("$MODE")
[ -n "$SLIP" ] && ARGS+=("$SLIP")
"$BIN/tnmomiji" "${ARGS[@]}" >"$WORK/app.log" 2>&1 &
APP_PID=$!
up=0
for _ in $(seq $((WAIT * 5))); do
  kill -0 "$APP_PID" 2>/dev/null || { echo "screenshot: the program ended:" >&2; cat "$WORK/app.log" >&2; exit 1; }
  if [ -n "$(windows)" ]; then up=1; break; fi
  sleep 0.2
done
[ "$up" = 1 ] || echo "screenshot: no window after ${WAIT}s, taking the picture anyway" >&2
sleep 1.5  # let the first paint finish

if [ "$ADRS" = 1 ]; then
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

shoot_display "$OUT"
echo "$OUT"
echo "windows:"; windows
