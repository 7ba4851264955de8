#!/usr/bin/env bash
# The release is reproducible: two runs of scripts/release.sh from the same sources give the
# same zip, byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
zip=dist/parlo-1.0-win64.zip
bash scripts/release.sh >/dev/null
first=$(mktemp)
trap 'rm -f "$first"' EXIT
cp "$zip" "$first"
bash scripts/release.sh >/dev/null
if cmp -s "$first" "$zip"; then
  echo "release reproducible: $(sha256sum "$zip")"
else
  echo "two runs of scripts/release.sh made different zips" >&2
  exit 1
fi
