#!/usr/bin/env bash
# Runs `vantrell-cli eval --tape --csv` and compares its bytes, stderr and exit status.
# Usage: tape_csv_test.sh PATH/TO/vantrell-cli
set -uo pipefail

cli=${1:?usage: tape_csv_test.sh PATH/TO/vantrell-cli}
failures=0
bom=$'\xEF\xBB\xBF'
header="${bom}序号,过程,结果"$'\r'

# check NAME STATUS EXPECTED_STDOUT EXPECTED_STDERR STDIN -- ARGS...
# Lines of EXPECTED_STDOUT are joined with CRLF; the output is compared byte for byte.
check() {
    local name=$1 status=$2 expected=$3 expected_err=$4 input=$5
    shift 6
    local out err rc
    out=$(mktemp) err=$(mktemp)
    printf '%s' "$input" | "$cli" eval "$@" >"$out" 2>"$err"
    rc=$?
    local want
    want=$(mktemp)
    printf '%s\n' "$expected" | sed 's/$/\r/' >"$want"
    if ! cmp -s "$want" "$out" || [[ $rc -ne $status || "$(cat "$err")" != "$expected_err" ]]; then
        echo "FAIL: $name (exit $rc, expected $status)"
        diff <(od -c "$want") <(od -c "$out") | head -n 20
        printf 'stderr: %s\n' "$(cat "$err")"
        failures=$((failures + 1))
    fi
    rm -f "$out" "$err" "$want"
}

check "rows, quoting, total and money words" 0 "${bom}序号,过程,结果
1,1234.5,\"1,234.50\"
2,'-3*4,-12.00
3,1/3,0.33
总计,壹仟贰佰贰拾贰元捌角叁分,\"1,222.83\"" "" "" -- --tape --csv 1234.5 -3*4 1/3

check "failed expressions go to stderr, not into the tape" 1 "${bom}序号,过程,结果
1,2,2.00
2,3,3.00
总计,伍元零分,5.00" $'vantrell-cli eval: 1+: error 513 算式错误。\nvantrell-cli eval: 5/0: error 514 分母为零!' \
    $'2\n1+\n5/0\n3\r\n' -- --tape --csv

check "--decimals and a zero total" 0 "${bom}序号,过程,结果
1,2.5,3
2,-3,-3
总计,,0" "" "" -- --tape --decimals 0 --csv 2.5 -3

check "empty tape" 0 "${bom}序号,过程,结果
总计,,0.00" "" "" -- --tape --csv

# 10^308 as the tape shows it: 309 digits in groups of three.
big="100$(printf ',000%.0s' {1..102}).00"
check "total beyond the double range" 1 "${bom}序号,过程,结果
1,10^308,\"$big\"
2,10^308,\"$big\"
总计,只能转换16位以下的数值。,数值溢出。" "" "" -- --tape --csv 10^308 10^308

# Usage errors print no CSV at all.
out=$("$cli" eval --csv 1 2>/dev/null)
rc=$?
if [[ $rc -ne 2 || -n "$out" ]]; then
    echo "FAIL: --csv without --tape (exit $rc, output \"$out\")"
    failures=$((failures + 1))
fi

if ((failures)); then
    echo "$failures tape CSV check(s) failed"
    exit 1
fi
echo "all tape CSV checks passed"
