#!/usr/bin/env bash
# Builds the Windows programs (parlo.exe, zone-sim.exe and the Wine tests) in build-win with
# mingw-w64. The table embedder runs on this machine, so it comes from the host build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARLO_WERROR=ON >/dev/null
cmake --build build --target parlo_embed_tables
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARLO_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DPARLO_EMBED_TABLES_TOOL="$PWD/build/tools/embed_tables/parlo_embed_tables" >/dev/null
cmake --build build-win
