#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then one with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the threaded tests
# with ThreadSanitizer. Headless.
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

MODE=${1:-all}
if [ "$MODE" = all ] || [ "$MODE" = --normal-only ]; then
  echo "== normal build"
  run_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ "$MODE" = all ] || [ "$MODE" = --asan-only ]; then
  echo "== sanitizer build"
  run_build build-asan -DCMAKE_BUILD_TYPE=Debug -DKELTURA_SANITIZE=ON -DKELTURA_BENCH=OFF
fi
if [ "$MODE" = all ] || [ "$MODE" = --tsan-only ]; then
  # Only the tests whose code runs threads, and only what they need.
  echo "== thread sanitizer build"
  TSAN_TESTS="test_speech test_display"
  cmake -S . -B build-tsan -G Ninja -DKELTURA_WERROR=$WERROR -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELTURA_SANITIZE_THREAD=ON -DKELTURA_BENCH=OFF >/dev/null
  cmake --build build-tsan -j "$JOBS" --target $TSAN_TESTS
  (cd build-tsan && ctest --output-on-failure -j "$JOBS" -R "^(${TSAN_TESTS// /|})\$")
fi
