#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test the program.
# Idempotent: prints nothing and changes nothing when everything is present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-dev  # the fuzz targets (scripts/fuzz.sh)
  qt6-base-dev libqt6sql6-sqlite qt6-base-dev-tools
  libsqlite3-dev sqlite3
  libicu-dev
  nlohmann-json3-dev
  libzint-dev zint
  libvmime-dev libgnutls28-dev libsecret-1-dev
  fonts-ipaexfont fonts-ocr-b
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils xvfb xauth imagemagick x11-utils xdotool
  dovecot-pop3d openssl
  dbus-daemon gnome-keyring
  dpkg-dev file lintian desktop-file-utils xdg-utils
  cups-daemon cups-client

)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
