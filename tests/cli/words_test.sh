#!/usr/bin/env bash
# Runs `vantrell-cli words` as a script would and compares output and exit status.
# Usage: words_test.sh PATH/TO/vantrell-cli
set -uo pipefail

cli=${1:?usage: words_test.sh PATH/TO/vantrell-cli}
failures=0

# check NAME STATUS EXPECTED_STDOUT STDIN -- ARGS...
check() {
    local name=$1 status=$2 expected=$3 input=$4
    shift 5
    local actual rc
    actual=$(printf '%s' "$input" | "$cli" words "$@" 2>/dev/null)
    rc=$?
    if [[ "$actual" != "$expected" || $rc -ne $status ]]; then
        echo "FAIL: $name (exit $rc, expected $status)"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
        failures=$((failures + 1))
    fi
}

# check_stderr NAME STATUS EXPECTED_STDERR -- ARGS...
check_stderr() {
    local name=$1 status=$2 expected=$3
    shift 4
    local err rc
    err=$("$cli" words "$@" </dev/null 2>&1 >/dev/null)
    rc=$?
    if [[ "$err" != "$expected" || $rc -ne $status ]]; then
        echo "FAIL: $name (exit $rc, expected $status)"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$err")
        failures=$((failures + 1))
    fi
}

check "money words, arguments" 0 $'壹拾贰元伍角零分\n壹亿零壹佰贰拾叁元零分\n\n负壹拾贰元伍角\n贰元陆角捌分\n壹元壹分' '' \
    -- --cn 12.5 100000123 0 -12.5 2.675 1.005
check "money words, grouped amount" 0 '壹仟贰佰叁拾肆元伍角陆分' '' -- --cn 1,234.56
check "money words, one line per input line" 0 $'壹拾贰元伍角零分\n\n壹亿' $'12.5\n0\r\n100000000\n' -- --cn
check "money words, refusal keeps the line" 1 $'壹元零分\n\n贰元零分' '' -- --cn 1 1e16 2
check_stderr "money words, refusal message" 1 '只能转换16位以下的数值。' -- --cn 10000000000000000
check_stderr "money words, not a number" 1 'vantrell-cli words: not a number: 12abc' -- --cn 12abc

check "cheque words, arguments" 0 \
    $'One thousand, two hundred thirty-four and 56/100\nTwo and 66/100\nMinus twelve and 50/100\n#Error#' '' \
    -- --en 1,234.56 2.665 -12.5 1e15
check "cheque words, standard input" 0 $'Zero and 00/100\n\nTwelve and 50/100' $'abc\n\n12.5x\n' -- --en

check "spoken numerals" 0 $'壹拾贰\n柒\n\n壹亿壹仟贰佰叁拾肆\n壹贰叁肆伍陆柒捌玖零壹贰叁肆伍陆柒' '' \
    -- --speak 12 007 0 100001234 12345678901234567
check "spoken numerals, standard input" 0 $'壹拾贰亿叁仟肆佰伍拾陆万柒仟捌佰玖拾\n壹佰' $'1234567890\n100\n' -- --speak
check "spoken numerals, not digits" 1 $'\n壹' '' -- --speak 1.5 1
check_stderr "spoken numerals, not digits message" 1 'vantrell-cli words: not a run of digits: 1.5' -- --speak 1.5

check "no mode" 2 '' '' -- 12

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all words checks passed"
