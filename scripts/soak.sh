#!/usr/bin/env bash
# The full soak: seven virtual days of the fifteen bots in turn, once on a healthy platform and
# once with fault bursts, each printing its real time, peak memory and any problem found.
#   bash scripts/soak.sh                 the week, seed 1
#   bash scripts/soak.sh --seed 7        another week (any parlo-soak option is passed on)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target parlo-soak >build/soak-build.log 2>&1 || { cat build/soak-build.log; exit 1; }
status=0
build/parlo-soak --days 7 "$@" || status=1
build/parlo-soak --days 7 --faults 0.05 "$@" || status=1
exit $status
