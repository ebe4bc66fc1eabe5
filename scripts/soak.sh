#!/usr/bin/env bash
# A long scripted session against the tape (tests/soak/tape_soak.cpp): 10,000
# calculations with subtotals, deletes and in-place edits, each rebuild run to
# its end and some interrupted by another delete or edit; after every step the
# rows and every total are checked against a model and a re-summation of the
# shown figures of its own. Prints the counts and the resident memory at the
# start, middle and end; fails on any difference or when memory grows.
#   scripts/soak.sh [CALCULATIONS [SEED]]   (default 10000, seed 15)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel 2 --target tape_soak >/dev/null
start=$(date +%s.%N)
"$build/tests/soak/tape_soak" "$@"
awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "soak: %.1f s\n", b - a }'
