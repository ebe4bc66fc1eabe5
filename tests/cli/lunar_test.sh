#!/usr/bin/env bash
# Runs `vantrell-cli lunar` as a script would and compares output and exit status.
# Usage: lunar_test.sh PATH/TO/vantrell-cli
set -uo pipefail

cli=${1:?usage: lunar_test.sh PATH/TO/vantrell-cli}
golden="$(dirname "$0")/../calendar/lunar_golden.txt"
failures=0

# check NAME STATUS EXPECTED_STDOUT STDIN -- ARGS...
check() {
    local name=$1 status=$2 expected=$3 input=$4
    shift 5
    local actual rc
    actual=$(printf '%s' "$input" | "$cli" lunar "$@" 2>/dev/null)
    rc=$?
    if [[ "$actual" != "$expected" || $rc -ne $status ]]; then
        echo "FAIL: $name (exit $rc, expected $status)"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
        failures=$((failures + 1))
    fi
}

check "arguments" 0 $'2002 11 0 2 壬午 马\n1900 11 0 11 庚子 鼠\n2023 2 1 1 癸卯 兔\n2049 12 0 7 己巳 蛇' '' \
    -- 2002-12-05 1901-01-01 2023-03-22 2049-12-31
check "the day before 正月 and 正月初一" 0 $'1900 12 0 30 庚子 鼠\n1901 1 0 1 辛丑 牛' '' -- 1901-02-18 1901-02-19
check "out of range and not dates keep their lines" 1 \
    $'error 农历转换超限.(1901-2049)\n2002 11 0 2 壬午 马\nerror 农历转换超限.(1901-2049)\nerror 不是日期\nerror 不是日期\nerror 不是日期' '' \
    -- 1900-12-31 2002-12-05 2050-01-01 2023-02-29 2002-1-05 tomorrow
check "standard input, one line per line" 1 $'2002 11 0 2 壬午 马\nerror 不是日期\n2033 11 1 1 癸丑 牛' \
    $'2002-12-05\n\n 2033-12-22\r\n' --
check "unknown option" 2 '' '' -- --year 2002-12-05

# The result does not move with the machine's time zone.
for zone in Pacific/Kiritimati America/Adak UTC; do
    check "time zone $zone" 0 $'2002 11 0 2 壬午 马\n1915 12 0 29 乙卯 兔' '' -- 2002-12-05 1916-02-02
    actual=$(TZ=$zone "$cli" lunar 2002-12-05 1916-02-02)
    if [[ "$actual" != $'2002 11 0 2 壬午 马\n1915 12 0 29 乙卯 兔' ]]; then
        echo "FAIL: under TZ=$zone: $actual"
        failures=$((failures + 1))
    fi
done

# A spread of days through the whole range, against the golden file.
sample=$(awk 'NR % 97 == 1' "$golden")
dates=$(awk '{ printf "%s-%s-%s\n", substr($1, 1, 4), substr($1, 5, 2), substr($1, 7, 2) }' <<<"$sample")
expected=$(LC_ALL=C awk '{ printf "%s %s %s %s %s %s\n", $2, $3, $4, $5, substr($6, 1, 6), substr($6, 7) }' <<<"$sample")
actual=$("$cli" lunar <<<"$dates")
if [[ "$actual" != "$expected" ]]; then
    echo "FAIL: golden sample"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | head -10
    failures=$((failures + 1))
fi

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all lunar checks passed"
