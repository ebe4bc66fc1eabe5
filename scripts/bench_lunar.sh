#!/usr/bin/env bash
# Development only: every day from 1901-01-01 to 2049-12-31 converted to its
# lunar date by `vantrell-cli lunar` and, in the same run, by an npm lunar
# package under node (scripts/dev/lunar_bench_node.js); prints both times, the
# ratio and how many lines the two agree on, and fails when ours is not at least
# 10 times faster. node is not a dependency of the program: the package is
# installed into /tmp, never into the repository.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=3
build_dir=build
packages="lunar-javascript solarlunar"
node_dir=/tmp/vantrell-lunar-bench
report_only=0
readonly limit=10

usage() {
    cat <<'USAGE'
usage: scripts/bench_lunar.sh [options]
  --runs N          timed runs of each side; the fastest counts (default 3)
  --build-dir DIR   build folder with vantrell-cli (default build)
  --package P       lunar-javascript or solarlunar (default both, in turn)
  --node-dir DIR    where the npm packages are installed (default /tmp/vantrell-lunar-bench)
  --report-only     print the figures, never fail on the limit
USAGE
}

while (($#)); do
    case $1 in
        --runs) [[ ${2-} =~ ^[1-9][0-9]*$ ]] || { usage >&2; exit 2; }; runs=$2; shift 2 ;;
        --build-dir) build_dir=${2:?}; shift 2 ;;
        --package) packages=${2:?}; shift 2 ;;
        --node-dir) node_dir=${2:?}; shift 2 ;;
        --report-only) report_only=1; shift ;;
        -h | --help) usage; exit 0 ;;
        *) usage >&2; exit 2 ;;
    esac
done
case $node_dir in "$PWD"*) echo "bench_lunar: install the packages outside the repository" >&2; exit 2 ;; esac
command -v node >/dev/null || { echo "bench_lunar: node is missing" >&2; exit 2; }

cmake --build "$build_dir" --parallel 2 --target vantrell-cli >/dev/null
cli=$build_dir/vantrell-cli
for package in $packages; do
    [[ -d $node_dir/node_modules/$package ]] ||
        npm install --prefix "$node_dir" --no-audit --no-fund --silent "$package" >/dev/null
done

work=$(mktemp -d /tmp/bench_lunar.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Every day of the range, by the Gregorian rules.
awk 'function leap(y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 }
BEGIN {
    split("31 28 31 30 31 30 31 31 30 31 30 31", length_of, " ")
    for (y = 1901; y <= 2049; y++)
        for (m = 1; m <= 12; m++)
            for (d = 1; d <= length_of[m] + (m == 2 && leap(y)); d++) printf "%04d-%02d-%02d\n", y, m, d
}' >"$work/dates.txt"
days=$(wc -l <"$work/dates.txt")

now() { date +%s.%N; }
# fastest COMMAND...: the best wall time of $runs runs, output in $work/out.txt
fastest() {
    local best="" start t
    for ((run = 1; run <= runs; run++)); do
        start=$(now)
        "$@" <"$work/dates.txt" >"$work/out.txt"
        t=$(awk -v a="$start" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }')
        if [[ -z $best ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
    done
    echo "$best"
}

ours=$(fastest "$cli" lunar)
mv "$work/out.txt" "$work/ours.txt"
(($(wc -l <"$work/ours.txt") == days)) || { echo "bench_lunar: vantrell-cli gave too few lines" >&2; exit 1; }
echo "days:              $days (1901-01-01 to 2049-12-31)"
echo "vantrell-cli lunar: $ours s (fastest of $runs)"
failed=0
for package in $packages; do
    theirs=$(NODE_PATH=$node_dir/node_modules fastest node scripts/dev/lunar_bench_node.js "$package")
    same=$(paste -d'|' "$work/ours.txt" "$work/out.txt" | awk -F'|' '$1 == $2 { n++ } END { print n + 0 }')
    ratio=$(awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "%.1f", (o > 0 ? t / o : 0) }')
    version=$(node -p "require('$node_dir/node_modules/$package/package.json').version")
    echo "node $(node --version) $package $version: $theirs s (fastest of $runs); lines alike: $same of $days"
    echo "  ratio: ${ratio}x faster (limit ${limit}x)"
    if awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r < l) }'; then failed=1; fi
done
((report_only || !failed)) || { echo "bench_lunar: below the limit" >&2; exit 1; }
