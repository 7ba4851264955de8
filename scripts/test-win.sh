#!/usr/bin/env bash
# Builds the Windows programs and runs their tests under Wine in a virtual X server. A test that
# cannot start Wine fails; none is skipped. Arguments go to ctest (-R NAME picks tests).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${PARLO_IN_XVFB:-}" ]; then
  bash scripts/build-win.sh
  exec env PARLO_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
source scripts/wine-env.sh
parlo_wine_prefix
trap 'wineserver -k 2>/dev/null || true' EXIT
parlo_wine_server
ctest --test-dir build-win --output-on-failure "$@"
