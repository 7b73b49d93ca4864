#!/usr/bin/env bash
# Builds the program, makes the demo data folder demo/ when it is absent and
# starts the order screen on it (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export TNMOMIJI_HOME="$PWD/demo"
if [ ! -f demo/data1.dat ]; then
  ./build/tnmomiji-admin init
  ./build/tnmomiji-admin demo
fi
./build/tnmomiji-admin zipdb --if-empty || echo "警告: 郵便番号辞書を作成できませんでした (住所辞書と配送地帯は使えません)。後で tnmomiji-admin zipdb を実行してください。" >&2
MODE="${1:-1}"
shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a ./build/tnmomiji "$MODE" "$@"
fi
exec ./build/tnmomiji "$MODE" "$@"
