#!/usr/bin/env bash
# Installs Ruffle, the SWF player that the movie loader's drawing is checked
# against, into DIR (a test-only cache, never part of the app): the version
# pinned in tests/platform/movie/ruffle/package-lock.json, from the npm registry.
#   bash scripts/ruffle.sh DIR
set -euo pipefail
dir=${1:?usage: ruffle.sh DIR}
src="$(cd "$(dirname "$0")/.." && pwd)/tests/platform/movie/ruffle"
if ! command -v npm >/dev/null; then
  echo "ruffle.sh: npm is not installed; the movie check against Ruffle needs Node.js and npm" >&2
  exit 1
fi
mkdir -p "$dir"
if [ -f "$dir/node_modules/@ruffle-rs/ruffle/ruffle.js" ] && cmp -s "$src/package-lock.json" "$dir/package-lock.json"; then
  exit 0
fi
cp "$src/package.json" "$src/package-lock.json" "$dir/"
if ! (cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error); then
  echo "ruffle.sh: npm could not install @ruffle-rs/ruffle (is the npm registry reachable?)" >&2
  rm -f "$dir/package-lock.json"
  exit 1
fi
test -f "$dir/node_modules/@ruffle-rs/ruffle/ruffle.js"
