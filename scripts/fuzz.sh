#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time:
# scripts/fuzz.sh [SECONDS PER TARGET] (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/setup.sh
CXX=clang++ bash scripts/build.sh build-fuzz -DRIREZOD_FUZZ=ON -DRIREZOD_GUI=OFF \
  -DRIREZOD_BENCH=OFF -DRIREZOD_WERROR=OFF
shopt -s nullglob
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="build-fuzz/corpus-$name"
  mkdir -p "$corpus"
  echo "Fuzzing $name for ${seconds}s" >&2
  # Every target reads drawings: the reader's seed drawings start each one.
  seeds=("fuzz/seeds/fuzz_reader")
  [ "$name" != fuzz_reader ] && [ -d "fuzz/seeds/$name" ] && seeds+=("fuzz/seeds/$name")
  "$target" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -max_len=65536 \
    -print_final_stats=1 2>&1 | tail -n 5
done
