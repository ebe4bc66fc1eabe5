#!/usr/bin/env bash
# The kept tape survives SIGKILL: figures typed into the real program, the
# program killed, started again and given one figure more. The kept file then
# holds every row in order, so the second start read the first one's tape.
#   kept_tape_test.sh PROGRAM SOURCE_ROOT
set -euo pipefail
program=$1
root=$2
# shellcheck source=/dev/null
source "$root/scripts/xvfb.sh"
# shellcheck source=/dev/null
source "$root/tests/speech/private_pulse.sh"
work=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    stop_processes "${server_pid:-}" "${xvfb:-}"
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "kept_tape_test: FAIL: $*" >&2
    cat "$work/program.log" >&2 2>/dev/null || true
    exit 1
}

start_private_pulse "$work" kept 22050 120 || fail "no sound server"
start_xvfb 150 1024x768 "$work/xvfb.log" || fail "no display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done
export XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config
# The real window on the display above, whatever platform the other tests run on.
export QT_QPA_PLATFORM=xcb

# start [ARGUMENT...]: the program, its window found and its entry clicked.
start() {
    local window="" attempt
    # A program that could not reach the display in its first instant is started once more.
    for attempt in 1 2 3; do
        "$program" "$@" >"$work/program.log" 2>&1 &
        pid=$!
        for _ in $(seq 100); do
            window=$(main_window_of "$pid")
            [ -n "$window" ] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.2
        done
        [ -n "$window" ] && break
        echo "kept_tape_test: start $attempt showed no window: $(tail -n 3 "$work/program.log")" >&2
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -n "$window" ] || fail "no window"
    xdotool windowmove "$window" 0 0
    sleep 0.5
    xdotool mousemove 100 42 click 1
    sleep 0.2
}
# Killed, as a crash or a power cut would end it: nothing of its own runs after.
kill_program() {
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}
enter() {
    xdotool type --delay 30 "$1"
    xdotool key Return
}
# The rows of the kept file, "expression|shown" a line.
kept_rows() {
    awk -F'\t' '$1 == "row" { print $5 "|" $4 }' "$XDG_STATE_HOME/vantrell/tape"
}

start
enter '12*3'
enter '5'
xdotool key F10
enter '1/3'
sleep 1
kill_program
expected=$'12*3|36.00\n5|5.00\n|St1=41\n1/3|0.33'
[ "$(kept_rows)" = "$expected" ] || fail "after SIGKILL the kept tape is: $(kept_rows)"
[ "$(stat -c %a "$XDG_STATE_HOME/vantrell")" = 700 ] || fail "the state folder is not private"
[ "$(stat -c %a "$XDG_STATE_HOME/vantrell/tape")" = 600 ] || fail "the kept tape is not private"

start
enter '7'
sleep 1
kill_program
[ "$(kept_rows)" = "$expected"$'\n7|7.00' ] || fail "after the second start the kept tape is: $(kept_rows)"

# Started with --no-keep, nothing is read or written.
start --no-keep
enter '9'
sleep 1
kill_program
[ "$(kept_rows)" = "$expected"$'\n7|7.00' ] || fail "--no-keep wrote the kept tape: $(kept_rows)"
echo "kept_tape_test: 1 passed, 0 failed"
