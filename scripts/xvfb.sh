# shellcheck shell=bash
# Sourced by the scripts that need a display of their own.
#   start_xvfb FIRST_DISPLAY_NUMBER SCREEN_SIZE LOG_FILE
# starts Xvfb on the first free display from FIRST_DISPLAY_NUMBER up, waits
# until it accepts clients, and sets `xvfb` (its pid) and DISPLAY (exported).
# Returns 1 (having said why) when no display came up: a program started on
# a display that is not ready yet aborts in Qt, far from the cause.
start_xvfb() {
    local first=$1 size=$2 log=$3 number ready
    ready=$(mktemp)
    xvfb=""
    for number in $(seq "$first" $((first + 30))); do
        [[ -e /tmp/.X$number-lock || -e /tmp/.X11-unix/X$number ]] && continue
        : >"$ready"
        # Xvfb writes the number to fd 3 once it accepts clients.
        Xvfb ":$number" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$ready" >"$log" 2>&1 &
        xvfb=$!
        for _ in $(seq 300); do
            if [[ -s $ready ]]; then
                rm -f "$ready"
                export DISPLAY=":$number"
                return 0
            fi
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.1
        done
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        xvfb=""
    done
    rm -f "$ready"
    echo "start_xvfb: no Xvfb came up on :$first to :$((first + 30)); its last words:" >&2
    tail -n 5 "$log" >&2 || true
    return 1
}

# main_window_of PID: the window id of the program's main window on DISPLAY
# (its one wide window: a start-up message box is small), or nothing yet.
main_window_of() {
    local id width
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        width=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | awk -F= '/^WIDTH=/ {print $2}')
        [ "${width:-0}" -ge 600 ] && { echo "$id"; return; }
    done
    return 0
}
