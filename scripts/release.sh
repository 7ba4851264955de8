#!/usr/bin/env bash
# Makes dist/parlo-1.0-win64.zip for Windows users: parlo.exe, README.txt, the licences of
# Parlo and of the runtime linked into it, and SHA256SUMS. Two runs from the same commit give
# the same bytes: parlo.exe is built afresh without a time stamp in its header, and every file
# in the zip carries the commit's time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh zip
version=1.0
name=parlo-$version-win64
stamp=$(git log -1 --format=%ct 2>/dev/null || echo 315532800)

# The table embedder runs on this machine, so it comes from the host build.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target parlo_embed_tables
rm -rf build-release
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARLO_TESTS=OFF \
  -DPARLO_BENCH=OFF -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DPARLO_EMBED_TABLES_TOOL="$PWD/build/tools/embed_tables/parlo_embed_tables" >/dev/null
cmake --build build-release --target parlo

stage=build-release/$name
mkdir -p "$stage/licences" dist
cp build-release/parlo.exe "$stage/"
cp release/README.txt "$stage/"
cp LICENSE "$stage/LICENSE.txt"
# What is linked in statically keeps its own notice: mingw-w64's runtime and winpthreads,
# and GCC's runtime libraries (libstdc++, libgcc) under the GCC runtime library exception.
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licences/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/gcc-runtime.txt"
# Windows users read text files with CR LF.
sed -i 's/\r\?$/\r/' "$stage/README.txt" "$stage/LICENSE.txt" "$stage"/licences/*.txt
(cd "$stage" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort |
  xargs sha256sum >SHA256SUMS)

find "$stage" -type f -exec chmod 644 {} +
find "$stage" -exec touch -h -d "@$stamp" {} +
rm -f "dist/$name.zip"
(cd build-release && find "$name" | LC_ALL=C sort |
  TZ=UTC zip -q -X -D -@ "../dist/$name.zip")
sha256sum "dist/$name.zip"
