#!/usr/bin/env bash
# Installs what is missing, builds parlo-sim and runs the tour of Parlo on the simulated Zone client.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build build --target parlo-sim >build/demo-build.log 2>&1; then
  cat build/demo-build.log
  exit 1
fi
echo "== demo/tour.parlo: the transcript of a short session (virtual time, simulated Zone client) =="
build/parlo-sim demo/tour.parlo
