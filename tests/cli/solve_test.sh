#!/usr/bin/env bash
# Runs `vantrell-cli solve` as a script would and compares output and exit status.
# Usage: solve_test.sh PATH/TO/vantrell-cli
set -uo pipefail

cli=${1:?usage: solve_test.sh PATH/TO/vantrell-cli}
failures=0

# check NAME STATUS EXPECTED_STDOUT -- ARGS...
check() {
    local name=$1 status=$2 expected=$3
    shift 4
    local actual rc
    actual=$("$cli" solve "$@" 2>/dev/null)
    rc=$?
    if [[ "$actual" != "$expected" || $rc -ne $status ]]; then
        echo "FAIL: $name (exit $rc, expected $status)"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
        failures=$((failures + 1))
    fi
}

# check_usage NAME TEXT_IN_STDERR -- ARGS...
check_usage() {
    local name=$1 text=$2
    shift 3
    local err rc
    err=$("$cli" solve "$@" 2>&1 >/dev/null)
    rc=$?
    if [[ $rc -ne 2 || "$err" != *"$text"* ]]; then
        echo "FAIL: $name (exit $rc, expected 2; stderr should contain \"$text\")"
        printf '%s\n' "$err"
        failures=$((failures + 1))
    fi
}

check "two unknowns" 0 "3 1" -- 2 -1 5 1 1 4
check "three unknowns, first equation without x" 0 "1 2 1" -- 0 1 1 3 1 1 0 3 1 0 1 2
check "round-trip digits" 0 "0.33333333333333331 0.10000000000000001" -- 3 0 1 0 10 1
check "-- before a negative first number" 0 "-1 2" -- -- -1 0 1 0 1 2
# Decided for the digits as given: no tolerance turns these into singular systems.
check "nearly dependent, one solution" 0 "1 1" -- 1 1 2 1 1.0000000000001 2.0000000000001
check "nearly parallel, far intersection" 0 "-9999999999998 10000000000000" -- 1 1 2 1 1.0000000000001 3
check "digits beyond a double" 0 "1 1" -- 1 1 2 1 1.00000000000000000001 2.00000000000000000001
check "group separators" 0 "1000 0.5" -- 1 0 1,000 0 2 1
check "dependent, two" 1 "error 方程无穷解。" -- 1 2 3 2 4 6
check "contradictory, two" 1 "error 方程无解。" -- 1 2 3 2 4 7
check "dependent, three" 1 "error 方程无穷解。" -- 1 2 3 4 2 0 1 5 3 2 4 9
check "contradictory, three" 1 "error 方程无解。" -- 1 2 3 4 2 0 1 5 3 2 4 10
check "overflow" 1 "error 数值溢出。" -- 1e-300 0 1e300 0 1 1

check_usage "too few numbers" "6 or 12 numbers" -- 1 2 3
check_usage "eight numbers" "6 or 12 numbers" -- 1 2 3 4 5 6 7 8
check_usage "not a number" "not a number: x" -- 1 2 3 x 5 6

if ((failures)); then
    echo "$failures solve check(s) failed"
    exit 1
fi
echo "all solve checks passed"
