#!/usr/bin/env bash
# Builds every libFuzzer target (clang, AddressSanitizer, UndefinedBehaviorSanitizer;
# the core is instrumented for coverage too, so the fuzzer can find its way inside it)
# in build-fuzz and runs each in turn. A crash, a leak or a sanitizer report fails
# the script; the input that caused it is left in build-fuzz/artifacts/<target>/.
#   scripts/fuzz.sh              600 seconds per target
#   scripts/fuzz.sh --seconds N  N seconds per target
#   scripts/fuzz.sh --brief      20 seconds per target (CI)
#   scripts/fuzz.sh --timeout N  an input taking over N seconds fails the run (default 10;
#                                long runs at the lowest priority beside a build want more)
#   scripts/fuzz.sh [options] TARGET...   only these targets (expression_fuzz, ...)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
timeout=10
wanted=()
while (($#)); do
    case $1 in
        --brief) seconds=20 ;;
        --seconds)
            seconds=${2:?--seconds needs a number}
            shift
            ;;
        --timeout)
            timeout=${2:?--timeout needs a number}
            shift
            ;;
        -*)
            echo "usage: scripts/fuzz.sh [--brief | --seconds N] [--timeout N] [TARGET...]" >&2
            exit 2
            ;;
        *) wanted+=("$1") ;;
    esac
    shift
done
[[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz.sh: --seconds takes a whole number" >&2; exit 2; }
[[ $timeout =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: --timeout takes a positive whole number" >&2; exit 2; }

mapfile -t sources < <(find fuzz -maxdepth 1 -name '*_fuzz.cpp' | sort)
targets=()
for source in "${sources[@]}"; do targets+=("$(basename "$source" .cpp)"); done
if ((${#wanted[@]})); then
    for target in "${wanted[@]}"; do
        [[ -f fuzz/$target.cpp ]] || { echo "fuzz.sh: no fuzz target $target (fuzz/$target.cpp)" >&2; exit 2; }
    done
    targets=("${wanted[@]}")
fi
if ((${#targets[@]} == 0)); then
    echo "fuzz.sh: no *_fuzz.cpp targets" >&2
    exit 1
fi
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DVANTRELL_FUZZ=ON -DVANTRELL_GUI=OFF -DVANTRELL_TESTS=OFF -DVANTRELL_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel 2 --target "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target
    mkdir -p "$corpus" "$artifacts"
    seeds=()
    [[ -d fuzz/corpus/$target ]] && seeds=("fuzz/corpus/$target")
    echo "fuzz.sh: $target for ${seconds}s"
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "${seeds[@]}" \
        >"$build/$target.log" 2>&1; then
        failed+=("$target")
        tail -n 60 "$build/$target.log"
    fi
    grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "$build/$target.log" || true
done

if ((${#failed[@]})); then
    echo "fuzz.sh: FAILED: ${failed[*]} (see $build/artifacts/)" >&2
    exit 1
fi
echo "fuzz.sh: all ${#targets[@]} target(s) ran clean"
