#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang into build-fuzz/ and runs
# each of them in turn; SECONDS_TOTAL (default 60) is shared among them.
# Inputs found to break a target are written to build-fuzz/findings/<target>/;
# a copy belongs in tests/fuzz/corpus/<target>/ once the fault is mended.
# New inputs that reach more code go to build-fuzz/corpus/<target>/, which the
# next run starts from as well as the seed corpus.
#   scripts/fuzz.sh [SECONDS_TOTAL] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

total="${1:-60}"
shift || true

bash scripts/install-deps.sh
if [ ! -f build-fuzz/build.ninja ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DMOMIJI_FUZZ=ON -DMOMIJI_BUILD_TESTS=OFF -DMOMIJI_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build build-fuzz --target fuzz_targets -j"$(nproc)"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
each=$(( total / ${#targets[@]} ))
[ "$each" -ge 1 ] || each=1

source scripts/sanitizer-env.sh
failed=()
for t in "${targets[@]}"; do
  seeds="tests/fuzz/corpus/$t"
  work="build-fuzz/corpus/$t"
  findings="build-fuzz/findings/$t"
  mkdir -p "$work" "$findings" "$seeds"
  log="build-fuzz/$t.log"
  echo "fuzz: $t for ${each} s" >&2
  # -max_len 64 KiB: files and mails are far smaller; longer inputs only
  # slow the search.  Every seed runs first, so a mended fault stays mended.
  if ! build-fuzz/tests/fuzz/"$t" "$work" "$seeds" -max_total_time="$each" -max_len=65536 \
       -timeout=20 -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1; then
    failed+=("$t")
    tail -n 60 "$log" >&2
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$log" | sed "s/^/  $t: /" >&2 || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults found by ${failed[*]} (inputs in build-fuzz/findings/)" >&2
  exit 1
fi
