#!/usr/bin/env bash
# Runs `vantrell-cli finance` as a script would and checks output and exit status.
# Usage: finance_test.sh PATH/TO/vantrell-cli
set -uo pipefail

cli=${1:?usage: finance_test.sh PATH/TO/vantrell-cli}
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# check NAME STATUS EXPECTED_STDOUT -- ARGS...
check() {
    local name=$1 status=$2 expected=$3
    shift 4
    local actual rc
    actual=$("$cli" finance "$@" 2>/dev/null)
    rc=$?
    if [[ "$actual" != "$expected" || $rc -ne $status ]]; then
        fail "$name (exit $rc, expected $status): got \"$actual\", expected \"$expected\""
    fi
}

# check_near NAME EXPECTED TOLERANCE -- ARGS...: a value within TOLERANCE, exit 0.
check_near() {
    local name=$1 expected=$2 tolerance=$3
    shift 4
    local actual rc
    actual=$("$cli" finance "$@" 2>/dev/null)
    rc=$?
    if [[ $rc -ne 0 ]] || ! awk -v a="$actual" -v e="$expected" -v t="$tolerance" \
        'BEGIN { if (a !~ /^-?[0-9.]+(e[-+][0-9]+)?$/) exit 1; d = a - e; if (d < 0) d = -d; exit !(d <= t) }'; then
        fail "$name (exit $rc): got \"$actual\", expected $expected within $tolerance"
    fi
}

# check_stderr NAME STATUS TEXT_IN_STDERR -- ARGS...
check_stderr() {
    local name=$1 status=$2 text=$3
    shift 4
    local err rc
    err=$("$cli" finance "$@" 2>&1 >/dev/null)
    rc=$?
    if [[ $rc -ne $status || "$err" != *"$text"* ]]; then
        fail "$name (exit $rc, expected $status; stderr should contain \"$text\"): $err"
    fi
}

# The wizards' figures, in spreadsheet argument order.
check_near "fv of a saving" 2247.0542 0.0001 -- fv 0.0025 12 -100 -1000 0
check_near "pv paid at the start" 316811.9578 0.0001 -- pv 0.0825 20 -50000 1000000 1
check_near "pv paid at the end" 277054.5977 0.0001 -- pv 0.0825 20 -50000 1000000 0
check_near "pmt" 860.6643 0.0001 -- pmt 0.005 12 -10000 0 0
check_near "ipmt of month 1" 50 1e-9 -- ipmt 0.005 1 12 -10000 0 0
check_near "ppmt of month 2" 814.7176 0.0001 -- ppmt 0.005 2 12 -10000 0 0
check_near "nper" 10.2843 0.0001 -- nper 0.005 -1000 10000 0 0
check_near "npv" 19312.5702 0.0001 -- npv 0.0625 -70000 22000 25000 28000 31000
check_near "irr" 0.0866309 0.0000001 -- irr 0.1 -70000 12000 15000 18000 21000 26000
check_near "irr from a guess below -100 %" 0.0866309 0.0000001 -- irr -5 -70000 12000 15000 18000 21000 26000
check "syd" 0 "4500" -- syd 10000 1000 3 1
check "sln" 0 "3000" -- sln 10000 1000 3

# Left-out FV, PV and TYPE are 0; the function name is read in any case.
check_near "pmt without fv and type" 860.6643 0.0001 -- PMT 0.005 12 -10000
check_near "fv without pv and type" 1216.6383 0.0001 -- fv 0.0025 12 -100
check_near "pmt paid at the start" 856.3824 0.0001 -- pmt 0.005 12 -10000 0 1

# 17 significant digits read back as the same double.
check "round-trip digits" 0 "0.33333333333333331" -- pmt 0 3 -1
check "no negative zero" 0 "0" -- sln 5 5 -3
check "-- ends the options" 0 "-3000" -- sln -- -10000 -1000 3

# Failures are values: "error MESSAGE" and exit 1.
check "no rate" 1 "error no rate found" -- irr 0.1 -70000 0 0 0 0 0
check "payment below the interest" 1 "error no solution for these arguments" -- nper 0.005 -40 10000
check "period out of range" 1 "error the period is outside 1 to the number of periods" -- ipmt 0.005 13 12 -10000
check "zero periods" 1 "error the number of periods is 0" -- pmt 0.005 0 -10000
check "no life" 1 "error the number of periods is 0" -- sln 1 0 0
check "rate of -100 %" 1 "error division by zero" -- npv -1 5 5
check "overflow" 1 "error the result is out of range" -- fv 1 5000 -1

# Bad usage: a message on stderr and exit 2.
check_stderr "no function" 2 "a function name is needed" --
check_stderr "unknown function" 2 "unknown function xirr" -- xirr 0.1 -1 2
check_stderr "not a number" 2 "not a number: ten" -- pmt ten 12 1000
check_stderr "too few arguments" 2 "ipmt takes 4 to 6 arguments" -- ipmt 0.1 1 12
check_stderr "too many arguments" 2 "syd takes 4 arguments" -- syd 1 2 3 4 5
check_stderr "npv needs a value" 2 "npv takes at least 2 arguments" -- npv 0.1
check_stderr "type must be 0 or 1" 2 "TYPE is 0" -- pmt 0.005 12 -10000 0 2
if ! "$cli" finance --help | grep -q "irr  GUESS V0"; then
    fail "--help lists the functions"
fi

if ((failures)); then
    echo "$failures finance check(s) failed"
    exit 1
fi
echo "all finance checks passed"
