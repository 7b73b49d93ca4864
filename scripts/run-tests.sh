#!/usr/bin/env bash
# Builds everything and runs all tests, then the fuzz targets for a minute.
#   --sanitize  instead builds into build-asan/ with AddressSanitizer and
#               UndefinedBehaviorSanitizer (leak checks on) and runs the whole
#               suite there; the first fault stops the test that met it.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=0
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    *) echo "run-tests: unknown option $arg" >&2; exit 2 ;;
  esac
done

if [ "$sanitize" -eq 0 ]; then
  bash scripts/build.sh
  (cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)
  bash scripts/fuzz.sh 60
  exit 0
fi

bash scripts/install-deps.sh
if [ ! -f build-asan/build.ninja ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  # -O1 and line tables only: the build stays quick and the reports still
  # name file and line.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DMOMIJI_SANITIZE=ON -DMOMIJI_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi
rm -f build-asan/src/momiji_ui_autogen/timestamp build-asan/tests/momiji_ui_tests_autogen/timestamp
# The build already runs the test programs to list their tests.
source scripts/sanitizer-env.sh
cmake --build build-asan -j"$(nproc)"
(cd build-asan && ctest --output-on-failure -j"$(nproc)" --timeout 1200)
