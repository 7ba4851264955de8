#!/usr/bin/env bash
# Figures of the Windows programs under Wine, in a virtual X server: the platform beside the
# simulated desktop (parlo_win32_bench.exe), then parlo.exe as a user runs it
# (parlo_exe_bench.exe). The argument is the seconds of each idle measurement (default 60).
#   bash scripts/bench-win.sh [idle-seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${PARLO_IN_XVFB:-}" ]]; then
  exec env PARLO_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
idle="${1:-60}"
source scripts/wine-env.sh
parlo_wine_prefix
# The platform figures start bots, which save Parlo.ini in the folder they run in.
run_folder="$(mktemp -d)"
wineserver -p </dev/null >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true; rm -rf "$run_folder"' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1
(cd "$run_folder" && wine "$OLDPWD/build-win/parlo_win32_bench.exe" "$idle")
wine build-win/parlo_exe_bench.exe "$idle"
