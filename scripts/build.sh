#!/usr/bin/env bash
# Installs what is missing, configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ ! -f build/build.ninja ]; then
  # ccache, where a developer has it, shares objects between checkouts.
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
fi
# moc does not notice a Q_OBJECT header that is new to an existing build
# folder; dropping its stamp makes it look again (unchanged output is kept).
rm -f build/src/momiji_ui_autogen/timestamp build/tests/momiji_ui_tests_autogen/timestamp
cmake --build build -j"$(nproc)"
