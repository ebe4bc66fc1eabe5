#!/usr/bin/env bash
# The programs' options as --help prints them are the options their manual
# pages describe, and --help and --version answer without opening a window.
# Usage: options_test.sh PATH/TO/vantrell PATH/TO/vantrell-cli MAN_FOLDER
set -uo pipefail
program=${1:?usage: options_test.sh vantrell vantrell-cli man-folder}
cli=${2:?}
man_folder=${3:?}
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The page as a reader sees it, plain text.
rendered() { LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$1" 2>/dev/null | col -b; }
version=$(sed -n 's/^\.TH .* "vantrell \([^"]*\)".*/\1/p' "$man_folder/vantrell.1")
[ -n "$version" ] || fail "vantrell.1 names no version"

# No display at all: a window could not open, so a window would be an error.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" --help 2>&1)
status=$?
[ $status -eq 0 ] || fail "vantrell --help ended with $status: $help"
[[ "$help" == usage:\ vantrell* ]] || fail "vantrell --help printed: $help"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" --version 2>&1)
[ "$answer" = "vantrell $version" ] || fail "vantrell --version printed \"$answer\", the page says $version"
answer=$(timeout 20 "$cli" --version 2>&1)
[ "$answer" = "vantrell-cli $version" ] || fail "vantrell-cli --version printed \"$answer\", the page says $version"

# vantrell: the options --help lists, one a line, against the OPTIONS section's items.
from_help=$(sed -n 's/^  \(--[a-z-]*\|true\)  .*/\1/p' <<<"$help" | sort)
from_page=$(rendered "$man_folder/vantrell.1" |
    sed -n '/^OPTIONS/,/^[A-Z]/p' | sed -n 's/^       \(--[a-z-]*\|true\)\( .*\)\{0,1\}$/\1/p' | sort)
[ -n "$from_help" ] || fail "vantrell --help lists no option"
[ "$from_help" = "$from_page" ] ||
    fail "vantrell: --help and the manual page list different options:
$(diff <(echo "$from_help") <(echo "$from_page"))"

# vantrell-cli: every option its usage texts name is in its page.
cli_page=$(rendered "$man_folder/vantrell-cli.1")
cli_help=$("$cli" --help; for command in eval words convert lunar daytime finance solve; do
    "$cli" "$command" --help 2>&1
done)
for option in $(grep -o -- '--[a-z][a-z-]*' <<<"$cli_help" | sort -u); do
    grep -q -- "$option" <<<"$cli_page" || fail "vantrell-cli: $option is not in the manual page"
done

if ((failures)); then
    echo "$failures option check(s) failed"
    exit 1
fi
echo "all option checks passed"
