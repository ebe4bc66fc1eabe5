#!/usr/bin/env bash
# Runs `vantrell-cli eval` as a script would and compares output and exit status.
# Usage: eval_test.sh PATH/TO/vantrell-cli
set -uo pipefail

cli=${1:?usage: eval_test.sh PATH/TO/vantrell-cli}
failures=0
tab=$'\t'

# check NAME STATUS EXPECTED_STDOUT [STDIN] -- ARGS...
check() {
    local name=$1 status=$2 expected=$3 input=$4
    shift 5
    local actual rc
    actual=$(printf '%s' "$input" | "$cli" eval "$@" 2>/dev/null)
    rc=$?
    if [[ "$actual" != "$expected" || $rc -ne $status ]]; then
        echo "FAIL: $name (exit $rc, expected $status)"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | head -n 20
        failures=$((failures + 1))
    fi
}

# check_stderr NAME STATUS TEXT_IN_STDERR -- ARGS...
check_stderr() {
    local name=$1 status=$2 text=$3
    shift 4
    local err rc
    err=$("$cli" eval "$@" </dev/null 2>&1 >/dev/null)
    rc=$?
    if [[ $rc -ne $status || "$err" != *"$text"* ]]; then
        echo "FAIL: $name (exit $rc, expected $status; stderr should contain \"$text\")"
        printf '%s\n' "$err"
        failures=$((failures + 1))
    fi
}

check "arguments, contract" 0 $'36\n64\n4\n0.5\n5\n6' '' -- '2*3^2' '2^3^2' '-2^2' '2^-1' '10-2-3' '3*+2'
check "one line per argument, errors in place" 1 $'36\nerror 513 算式错误。\n6.28318530717958' '' -- '12*3' '1+' 'pi*2'
check "general text" 0 $'1.4142135623731\n1E+15\n-0.25\n0' '' -- '2^0.5' '10^15' '-1/4' '0'
check "standard input, one line each" 1 \
    $'3\nerror 514 分母为零!\nerror 513 算式错误。\nerror 6 数值溢出。\nerror 11 除数为零。\nerror 517 Function BLOG Does not exist\n1' \
    $'1+2\n3/0\n\n10^400\r\n5 mod 0\nBLOG(5)\n7 mod 3' --
check "deep nesting is an error, not a crash" 1 "error 28 算式嵌套太深。" "$(printf '(%.0s' {1..5000})" --
check "degrees by default" 0 $'0.5\n1' '' -- 'sin(30)' 'sin(90)'
check "--radians" 0 $'1\n1' '' -- --radians 'sin(PI/2)' 'cos(0)'
check "--const" 0 $'0.6\n1.05' '' -- --const rate=0.05 --const N=12 'rate*N' 'RATE+1'
check "-- ends the options" 1 $'error 513 算式错误。\n1' '' -- -- '--2' '-2+3'
check "--tape rows and grand total" 1 \
    "1234.5${tab}1,234.50
2.675${tab}2.68
1/3${tab}0.33
bad+${tab}error 520 常量名 bad 不存在！
∑${tab}1,237.51" '' -- --tape 1234.5 2.675 1/3 'bad+'
check "--tape adds what it shows" 0 "0.006${tab}0.01
0.006${tab}0.01
∑${tab}0.02" $'0.006\n0.006\n' -- --tape
check "--tape --decimals 0" 0 "2.5${tab}3
3.5${tab}4
-2.5${tab}-3
∑${tab}4" '' -- --tape --decimals 0 2.5 3.5 -2.5
# The rows are 309 digits wide; only the total line matters here.
total=$("$cli" eval --tape '10^308' '10^308' | tail -n 1)
if [[ "$total" != "∑${tab}error 6 数值溢出。" ]]; then
    echo "FAIL: --tape total overflow: $total"
    failures=$((failures + 1))
fi

# Many lines in, as many lines out, in order.
expected=$(seq 2 2 2000)
check "1000 lines of standard input" 0 "$expected" "$(seq 1 1000 | sed 's/$/*2/')" --

# Figures read as the tape writes them, whoever runs the script: the same
# output under each locale, and a figure written another way ("1.234,56",
# "1,5") refused with the reason rather than read as some other number.
for lang in C zh_CN.UTF-8 zh_TW.UTF-8 en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8; do
    export LANG=$lang LC_ALL=$lang
    check "$lang: --tape reads its own figures" 0 "1,280.00${tab}1,280.00
1280*3${tab}3,840.00
1.280${tab}1.28
1,234.5+0.5${tab}1,235.00
∑${tab}6,356.28" '' -- --tape '1,280.00' '1280*3' '1.280' '1,234.5+0.5'
    check "$lang: eval reads grouped figures" 0 $'3840\n1234.5' '' -- '1,280*3' '1,234.5'
    check "$lang: another locale's figures are refused" 1 \
        "1.234,56${tab}error 513 数字“1.234,56”的写法不明确，未计算：此处数字写作 1,234.56，“.”是小数点，“,”只用于整数部分三位一组。
1,5${tab}error 513 数字“1,5”的写法不明确，未计算：此处数字写作 1,234.56，“.”是小数点，“,”只用于整数部分三位一组。
∑${tab}0.00" '' -- --tape '1.234,56' '1,5'
done
unset LANG LC_ALL

check_stderr "refused constant name" 2 "常量名必须以字母打头。" -- --const 1x=2 1
check_stderr "existing constant" 2 "常量已存在！" -- --const pi=3 1
check_stderr "reserved word" 2 "该名称是保留字。" -- --const LOG2=3 1
check_stderr "constant value not a number" 2 "--const a=abc" -- --const a=abc 1
check_stderr "constant without =" 2 "NAME=VALUE" -- --const abc 1
check_stderr "unknown option" 2 "unknown option --bogus" -- --bogus 1
check_stderr "--decimals needs --tape" 2 "--tape" -- --decimals 2 1
check_stderr "--decimals out of range" 2 "--decimals" -- --tape --decimals 16 1

if ((failures)); then
    echo "$failures eval check(s) failed"
    exit 1
fi
echo "all eval checks passed"
