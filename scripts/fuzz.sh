#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, KELTURA_FUZZ=ON, in build-fuzz/) and runs
# each one from its seed corpus in fuzz/corpus/<target>/, all at once, with a
# fixed seed and a fixed number of runs, so that a run repeats exactly
# (about 30 s each). Any crash fails the script; the input that made it is kept
# as build-fuzz/findings/<target>-crash-*: fix the fault, add a test, and put
# the input in the target's corpus.
#   scripts/fuzz.sh            every target
#   scripts/fuzz.sh amf unzip  some of them
# KELTURA_FUZZ_SEED and KELTURA_FUZZ_SCALE (a factor on the runs) change the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

WERROR=OFF
[ "${CI:-}" = "true" ] && WERROR=ON
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKELTURA_FUZZ=ON -DKELTURA_WERROR=$WERROR >/dev/null
cmake --build build-fuzz -j "$(nproc)"

# Runs per target: about 30 s each on the development machine.
declare -A RUNS=(
  [amf]=400000
  [content_xml]=120000
  [speech_result]=230000
  [unzip]=100000
  [movie]=50000
)
SEED=${KELTURA_FUZZ_SEED:-20270101}
SCALE=${KELTURA_FUZZ_SCALE:-1}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do
    t=$(basename "$dir")
    [ -x "build-fuzz/fuzz/fuzz_$t" ] && targets+=("$t")
  done
fi

findings=build-fuzz/findings
rm -rf "$findings" build-fuzz/work
mkdir -p "$findings"
declare -A PIDS
for t in "${targets[@]}"; do
  [ -n "${RUNS[$t]:-}" ] || { echo "no such fuzz target: $t" >&2; exit 2; }
  # New inputs go to a scratch copy: the corpus in the repository stays the seed set.
  work=build-fuzz/work/$t
  mkdir -p "$work"
  cp fuzz/corpus/"$t"/* "$work"/
  runs=$(( ${RUNS[$t]} * SCALE ))
  echo "== fuzz $t: $runs runs, seed $SEED"
  ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/fuzz_$t" -seed="$SEED" -runs="$runs" -timeout=30 \
    -print_final_stats=1 -artifact_prefix="$findings/$t-" "$work" >"build-fuzz/work/$t.log" 2>&1 &
  PIDS[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
  if wait "${PIDS[$t]}"; then
    echo "ok   $t: $(grep -E '^Done [0-9]+ runs' "build-fuzz/work/$t.log")"
  else
    failed=1
    echo "FAIL $t (log: build-fuzz/work/$t.log)"
    grep -E 'ERROR|SUMMARY|Test unit written' "build-fuzz/work/$t.log" | head -n 5 || true
  fi
done
exit $failed
