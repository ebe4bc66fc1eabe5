#!/usr/bin/env bash
# Long scripted sessions, one after the other; fails when either does. First
# the tape alone (tests/soak/tape_soak.cpp), then the calculator window driven
# offscreen as a user drives it (tests/soak/window_soak.cpp): 10,000
# calculations each, with subtotals, deletes and in-place edits, each rebuild
# run to its end and some interrupted by another delete or edit; after every
# step the rows and every total are checked against a model and a
# re-summation of the shown figures of its own. Each prints its counts and the
# resident memory at the start, middle and end, and fails on any difference or
# when memory grows. Last, a typist's hands at the window with its real boxes
# (tests/soak/typist_soak.cpp) on a private X display under openbox: one step
# for every ten calculations (default 1,000 steps, about 25 minutes), keys at 50
# to 250 ms each, the tape checked after every step against what was typed.
#   scripts/soak.sh [CALCULATIONS [SEED]]   (default 10000, seed 15)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel 2 --target tape_soak window_soak typist_soak >/dev/null

status=0
for soak in tape_soak window_soak; do
    echo "== $soak"
    start=$(date +%s.%N)
    QT_QPA_PLATFORM=offscreen "$build/tests/soak/$soak" "$@" || status=1
    awk -v name="$soak" -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%s: %.1f s\n", name, b - a }'
done
echo "== typist_soak"
start=$(date +%s.%N)
bash tests/platform/on_openbox.sh "$build/tests/soak/typist_soak" "$PWD" $(( ${1:-10000} / 10 )) ${2:-15} || status=1
awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "typist_soak: %.1f s\n", b - a }'
exit "$status"
