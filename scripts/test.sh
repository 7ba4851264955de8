#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARLO_WERROR=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j2

# The Windows programs, built with mingw-w64 and tested under Wine.
bash scripts/test-win.sh

# The Windows release, made twice: the same bytes both times.
bash scripts/check-release.sh
