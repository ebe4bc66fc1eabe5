#!/usr/bin/env bash
# Engine speed against bc: files of mixed expressions (about 50 characters each,
# with parentheses, powers and functions), each written once in our syntax and once
# in bc's, are evaluated by `vantrell-cli eval` and by `bc -l` in the same run;
# prints both times and the ratio for each mix, and fails when ours is not fast
# enough: at least 20 times bc on the mix with LOG, 50 times on the mix without
# (bc's logarithm is slow, so without it the command line's own reading and
# writing weigh more).
#
# Each abstract expression is printed in both syntaxes, operator for operator:
#   ours   sin(x)  cos(x-y)  SQR(x+y)   LOG(x)  (x+y)^2
#   bc -l  s(x)    c(x-y)    sqrt(x+y)  l(x)    (x+y)^2
# Powers have whole exponents (bc takes no other). The values differ (degrees against
# radians, and power binds differently), the work does not.
set -euo pipefail
cd "$(dirname "$0")/.."

count=100000
runs=5
build_dir=build
cli=""
report_only=0
mixes="log nolog"

usage() {
    cat <<'USAGE'
usage: scripts/bench_engine.sh [options]   (paths are taken from the repository root)
  --count N        expressions in the file (default 100000)
  --runs N         timed runs of vantrell-cli; the fastest counts (default 5; bc runs once)
  --cli PATH       the vantrell-cli to measure (default BUILD/vantrell-cli, built here)
  --build-dir DIR  build folder (default build; configured here when it has no cache yet)
  --mix M          log, nolog or both (default both): with LOG among the functions or without
  --report-only    print the figures, never fail on the limit
KEEP_WORK=1 in the environment keeps the generated files in /tmp/bench_engine.*.
USAGE
}

positive() {
    [[ ${2-} =~ ^[0-9]+$ ]] && (($2 > 0)) || { echo "bench_engine: $1 wants a positive number" >&2; exit 2; }
}

while (($#)); do
    case $1 in
        --count) positive "$1" "${2-}"; count=$2; shift 2 ;;
        --runs) positive "$1" "${2-}"; runs=$2; shift 2 ;;
        --cli) [[ -n ${2-} ]] || { usage >&2; exit 2; }; cli=$2; shift 2 ;;
        --build-dir) [[ -n ${2-} ]] || { usage >&2; exit 2; }; build_dir=$2; shift 2 ;;
        --mix)
            case ${2-} in
                log | nolog) mixes=$2 ;;
                both) mixes="log nolog" ;;
                *) echo "bench_engine: --mix takes log, nolog or both" >&2; exit 2 ;;
            esac
            shift 2 ;;
        --report-only) report_only=1; shift ;;
        -h | --help) usage; exit 0 ;;
        *) echo "bench_engine: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done

command -v bc >/dev/null || { echo "bench_engine: bc is missing (run scripts/setup.sh)" >&2; exit 2; }

work=$(mktemp -d /tmp/bench_engine.XXXXXX)
trap '[[ -n ${KEEP_WORK-} ]] || rm -rf "$work"' EXIT

if [[ -z $cli ]]; then
    if [[ ! -f $build_dir/CMakeCache.txt ]]; then
        cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/build.log" 2>&1 ||
            { tail -n 30 "$work/build.log" >&2; echo "bench_engine: configuring $build_dir failed" >&2; exit 2; }
    fi
    if ! cmake --build "$build_dir" --parallel "$(nproc)" --target vantrell-cli >"$work/build.log" 2>&1; then
        tail -n 30 "$work/build.log" >&2
        echo "bench_engine: building vantrell-cli in $build_dir failed" >&2
        exit 2
    fi
    cli=$build_dir/vantrell-cli
    build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
    [[ $build_type == Debug ]] && echo "bench_engine: warning: $build_dir is a Debug build" >&2
fi
[[ -f $cli && -x $cli ]] || { echo "bench_engine: $cli is not an executable program" >&2; exit 2; }

# Park-Miller numbers in awk's doubles (products stay below 2^53), so every awk
# writes the same file. Writes $work/ours-MIX.txt and $work/bc-MIX.txt.
generate() {
    awk -v count="$count" -v withlog="$([[ $1 == log ]] && echo 1 || echo 0)" \
        -v ours="$work/ours-$1.txt" -v theirs="$work/bc-$1.txt" '
function below(n) { state = (state * 16807) % 2147483647; return state % n }
function number(lowest,  s, kind) {
    s = lowest + below(1000 - lowest); kind = below(3)
    if (kind == 1) s = s "." below(10)
    else if (kind == 2) s = s "." (10 + below(90))
    return s
}
# Sets a and b: one operand in our syntax and in bc syntax.
function piece(  kind, x, y, k) {
    kind = below(withlog ? 6 : 5)
    if (!withlog && kind == 4) kind = 5
    if (kind == 0) { x = number(1); a = x; b = x }
    else if (kind == 1) { x = number(1); a = "sin(" x ")"; b = "s(" x ")" }
    else if (kind == 2) { x = number(1); y = number(1); a = "cos(" x "-" y ")"; b = "c(" x "-" y ")" }
    else if (kind == 3) { x = number(1); y = number(1); a = "SQR(" x "+" y ")"; b = "sqrt(" x "+" y ")" }
    else if (kind == 4) { x = number(2); a = "LOG(" x ")"; b = "l(" x ")" }
    else { x = number(1); y = number(1); k = 2 + below(2); a = "(" x "+" y ")^" k; b = a }
}
BEGIN {
    state = 20240611; split("+ - * /", op, " ")
    for (i = 0; i < count; i++) {
        piece(); e = a; f = b
        while (length(e) < 45) { o = op[1 + below(4)]; piece(); e = e o a; f = f o b }
        print e > ours; print f > theirs
    }
}'
}

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

failed=0
for mix in $mixes; do
    generate "$mix"
    ours=$work/ours-$mix.txt
    best=""
    for ((run = 1; run <= runs; run++)); do
        start=$(now)
        "$cli" eval <"$ours" >"$work/ours-$mix.out" || {
            echo "bench_engine: vantrell-cli failed on the file:" >&2
            grep -m 5 '^error' "$work/ours-$mix.out" >&2 || true
            exit 1
        }
        t=$(seconds "$start" "$(now)")
        if [[ -z $best ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
    done

    start=$(now)
    bc -l <"$work/bc-$mix.txt" >"$work/bc-$mix.out" 2>"$work/bc-$mix.err"
    bc_time=$(seconds "$start" "$(now)")

    lines=$(wc -l <"$work/ours-$mix.out")
    if ((lines != count)) || [[ -s $work/bc-$mix.err ]]; then
        echo "bench_engine: the $mix file is not valid for both ($lines of $count results from vantrell-cli):" >&2
        head -n 5 "$work/bc-$mix.err" >&2
        exit 1
    fi

    if [[ $mix == log ]]; then limit=20; title="with LOG"; else limit=50; title="without LOG"; fi
    ratio=$(awk -v o="$best" -v b="$bc_time" 'BEGIN { printf "%.1f", (o > 0 ? b / o : 0) }')
    chars=$(awk '{ n += length($0) } END { printf "%.1f", n / NR }' "$ours")
    echo "mix $title"
    echo "  expressions:       $count (average $chars characters)"
    echo "  vantrell-cli eval: ${best} s (fastest of $runs)"
    echo "  bc -l:             ${bc_time} s"
    echo "  ratio:             ${ratio}x faster than bc -l (limit ${limit}x)"
    if awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r < l) }'; then
        echo "bench_engine: $title below the limit" >&2
        failed=1
    fi
done
((report_only || !failed))
