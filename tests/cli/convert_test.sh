#!/usr/bin/env bash
# Runs `vantrell-cli convert` as a script would and compares output and exit status.
# Usage: convert_test.sh PATH/TO/vantrell-cli
set -uo pipefail

cli=${1:?usage: convert_test.sh PATH/TO/vantrell-cli}
failures=0

# check NAME STATUS EXPECTED_STDOUT -- ARGS...
check() {
    local name=$1 status=$2 expected=$3
    shift 4
    local actual rc
    actual=$("$cli" convert "$@" 2>/dev/null)
    rc=$?
    if [[ "$actual" != "$expected" || $rc -ne $status ]]; then
        echo "FAIL: $name (exit $rc, expected $status)"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | head -n 20
        failures=$((failures + 1))
    fi
}

# check_usage NAME TEXT_IN_STDERR -- ARGS...: refused before converting, exit 2.
check_usage() {
    local name=$1 text=$2
    shift 3
    local out err rc
    err=$("$cli" convert "$@" 2>&1 >/dev/null)
    rc=$?
    out=$("$cli" convert "$@" 2>/dev/null)
    if [[ $rc -ne 2 || -n "$out" || "$err" != *"$text"* ]]; then
        echo "FAIL: $name (exit $rc, expected 2; stderr should contain \"$text\", stdout empty)"
        printf '%s\n%s\n' "$out" "$err"
        failures=$((failures + 1))
    fi
}

check "every unit of the category, in row order" 0 "$(cat <<'ROWS'
摄氏度	100
华氏度	212
凯尔文温度	373.15
ROWS
)" -- 100 摄氏度
check "the source row as typed" 0 "$(cat <<'ROWS'
摄氏度	-40.0
华氏度	-40
凯尔文温度	233.15
ROWS
)" -- -40.0 摄氏度
check "a whole category" 0 "$(cat <<'ROWS'
公吨	0.002
美吨	0.00220462262184878
英吨(长吨)	0.00196841305522212
公斤	2
克	2000
毫克	2000000
磅	4.40924524369755
盎司	70.5479238991608
[市]担	0.04
[市]斤	4
[市]两	40
ROWS
)" -- 2 --category weight 公斤

check "one target by label" 0 "12" -- 1 "英尺(ft)" "英寸(in.)"
check "one target by the part in parentheses" 0 "12" -- 1 ft in.
check "label and part mixed" 0 "1E+18" -- 1 km "飞米(fm)"
check "the target is read in the source's category" 0 "0.264172052358148" -- 1 升 美加仑
check "a unit named in one category only needs no --category" 0 "50" -- 1 "[市]担" 公斤
check "--category by caption" 0 "3000" -- --category "药衡/金衡" 3 公斤 克
check "--category by name, any case" 0 "1609.344" -- --category LENGTH 1 mile m
check "-- ends the options" 0 "0.001" -- -- 1 m km
check "locale number forms" 0 "1000500" -- " 1,000.5 " km m

check "a part naming two units is ambiguous" 1 "error ambiguous unit fm: 飞米(fm), 英寻(fm)" -- 1 fm m
check "ambiguous as the target too" 1 "error ambiguous unit fm: 飞米(fm), 英寻(fm)" -- 1 m fm
check "金 names four troy units" 1 "error ambiguous unit 金: (金)磅, (金)盎司, (金)英钱, (金)谷，哩" -- 1 金
for unit in 公斤 克 毫克; do
    check "$unit without --category" 1 \
        "error unit $unit is in several categories: 重量, 药衡/金衡; choose one with --category" -- 1 "$unit"
done
check "国际 in two categories" 1 \
    "error unit 国际 is in several categories: 长度, 面积; choose one with --category" -- 1 国际
check "the target must be in the source's category" 1 "error unknown unit: 公斤 (not in 长度)" -- 1 km 公斤
check "unknown unit" 1 "error unknown unit: furlong" -- 1 furlong
check "a unit outside --category" 1 "error unknown unit: km (not in 面积)" -- --category area 1 km
check "labels are matched exactly" 1 "error unknown unit: KM" -- 1 KM
check "not a number" 1 "error not a number: abc" -- abc km
check "a lone sign is not a number" 1 "error not a number: -" -- - km
check "overflow of the target" 1 "error overflow" -- 1E+300 km "飞米(fm)"
check "overflow of the formula" 1 "error overflow" -- 1E+308 摄氏度 华氏度
# The rows that fit are still converted; the one that does not says so in place.
check "overflow in the list" 1 "$(cat <<'ROWS'
摄氏度	1E+308
华氏度	error overflow
凯尔文温度	1E+308
ROWS
)" -- 1E+308 摄氏度

check_usage "no arguments" "VALUE FROM" --
check_usage "too many arguments" "VALUE FROM" -- 1 km m cm
check_usage "unknown category" "unknown category: 时间" -- --category 时间 1 km
check_usage "--category without a value" "--category" -- 1 km --category
check_usage "unknown option" "unknown option --bogus" -- --bogus 1 km

if ((failures)); then
    echo "$failures convert check(s) failed"
    exit 1
fi
echo "all convert checks passed"
