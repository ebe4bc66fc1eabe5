#!/usr/bin/env bash
# Runs a test program on a private X display with openbox managing it,
# as on the desktop our users test on.
#   on_openbox.sh PROGRAM SOURCE_ROOT [ARGUMENTS...]
# Exits 77 (skipped) only when no X display can be started; a missing openbox fails.
set -euo pipefail
program=$1
root=$2
# shellcheck source=/dev/null
source "$root/scripts/xvfb.sh"
work=$(mktemp -d)
wm=""
cleanup() {
    local pid
    for pid in "$wm" "${xvfb:-}"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "on_openbox: FAIL: $*" >&2
    cat "$work/openbox.log" >&2 2>/dev/null || true
    exit 1
}

command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup.sh installs it)"
command -v Xvfb >/dev/null || { echo "on_openbox: SKIPPED: Xvfb is not installed" >&2; exit 77; }
if ! start_xvfb 180 1366x768 "$work/xvfb.log"; then
    echo "on_openbox: SKIPPED: no X display could be started" >&2
    exit 77
fi
# Openbox's own defaults (/etc/xdg/openbox), whatever this user has configured.
XDG_CONFIG_HOME=$work/config openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
# Openbox names itself on the root window once it manages the screen.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm" 2>/dev/null || fail "openbox exited at start-up"
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not take the screen"
QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME=$work/config "$program" "${@:3}" || fail "$(basename "$program") (above)"
