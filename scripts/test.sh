#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

JOBS=$(nproc)
WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
export QT_QPA_PLATFORM=offscreen

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DKELTURA_WERROR=$WERROR "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
  (cd "$dir" && ctest --output-on-failure -j "$JOBS" ${KELTURA_CTEST_ARGS:-})
}

if [ "${1:-}" != "--asan-only" ]; then
  echo "== normal build"
  run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ "${1:-}" != "--normal-only" ]; then
  echo "== sanitizer build"
  run_build build-asan -DCMAKE_BUILD_TYPE=Debug -DKELTURA_SANITIZE=ON -DKELTURA_BENCH=OFF
fi
