#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix (see wine-env.sh). Needs a
# display: scripts/test-win.sh runs the tests under xvfb-run.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"
parlo_wine_prefix
exec wine "$@"
