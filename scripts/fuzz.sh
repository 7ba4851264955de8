#!/usr/bin/env bash
# Builds the fuzz harnesses with clang (build-fuzz/) and runs each for a bounded time.
#   bash scripts/fuzz.sh                  every harness for 30 s
#   bash scripts/fuzz.sh 600              every harness for 10 minutes
#   bash scripts/fuzz.sh 3600 chat_reader one harness for an hour
# New inputs collect in build-fuzz/corpus/NAME (the seeds in fuzz/corpus/NAME stay as they are);
# an input that breaks a harness is saved as build-fuzz/artifacts/NAME-crash-... and the run
# fails. Replay one with: build-fuzz/fuzz/fuzz_NAME FILE
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
bash scripts/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPARLO_FUZZ=ON -DPARLO_TESTS=OFF -DPARLO_BENCH=OFF -DPARLO_WERROR=ON >/dev/null
cmake --build build-fuzz -j2 >build-fuzz/build.log 2>&1 || { cat build-fuzz/build.log; exit 1; }

harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    harnesses+=("$name")
  done
fi

failed=()
mkdir -p build-fuzz/artifacts
for name in "${harnesses[@]}"; do
  binary=build-fuzz/fuzz/fuzz_$name
  [ -x "$binary" ] || { echo "no harness named $name (fuzz/${name}_fuzz.cpp)"; exit 2; }
  mkdir -p "build-fuzz/corpus/$name"
  log=build-fuzz/$name.log
  # A harness named WORD_... uses the words in fuzz/WORD.dict when there is one.
  dict=()
  [ -f "fuzz/${name%%_*}.dict" ] && dict=(-dict="fuzz/${name%%_*}.dict")
  if "$binary" "build-fuzz/corpus/$name" "fuzz/corpus/$name" -max_total_time="$seconds" \
      "${dict[@]}" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/artifacts/$name-" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    corpus=$(find "build-fuzz/corpus/$name" -type f | wc -l)
    echo "$name: ${runs:-?} inputs in ${seconds} s, no fault (corpus: $corpus inputs)"
  else
    echo "$name: FAULT"
    grep -v '^#' "$log" | tail -40
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "faults in: ${failed[*]} (inputs in build-fuzz/artifacts/)"
  exit 1
fi
