#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any named as arguments.
# Idempotent and quiet when all is there.
set -euo pipefail
packages=(g++ cmake ninja-build pkgconf libgtest-dev libgmock-dev libbenchmark-dev libre2-dev
  # The Windows programs: the cross compiler, GoogleTest's sources to build for Windows, Wine
  # and a virtual X server to run them in.
  googletest
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 wine wine64 fonts-wine
  xvfb xauth
  # The fuzz harnesses (scripts/fuzz.sh): clang and its sanitizer and fuzzer runtimes.
  clang libclang-rt-14-dev
  # RE2 for the Windows programs is cross-built from Debian's own source package of it, which
  # apt-get source fetches and dpkg-source unpacks; its tables are made from unicode-data.
  dpkg-dev perl python3 python3-six unicode-data
  # A Windows test runs parlo.exe in a Russian locale (Wine's ANSI code page follows it).
  locales
  "$@")
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
# apt-get source needs the source entries of the suites the packages come from.
sources=/etc/apt/sources.list.d/debian.sources
source_entries=/etc/apt/sources.list.d/parlo-src.sources
if [ -f "$sources" ] && [ ! -f "$source_entries" ]; then
  echo "Adding Debian's source entries: $source_entries"
  sed 's/^Types: deb$/Types: deb-src/' "$sources" | $sudo_cmd tee "$source_entries" >/dev/null
  $sudo_cmd apt-get update -qq
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi
# Wine takes a program's ANSI code page from the locale (1251 for ru_RU.UTF-8), so that locale
# must exist for the test of a Russian user's list file.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  echo "Generating the locale ru_RU.UTF-8"
  $sudo_cmd localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
