# Sourced by the screenshot scripts: a private Xvfb (no window manager) with
# the calculator started on it, both ended when the script exits.
#   start_program_on_xvfb FIRST_DISPLAY_NUMBER SCREEN_SIZE
# sets DISPLAY, `program` (its pid) and `main` (its window, moved to 0,0).
start_program_on_xvfb() {
    local number=$1 size=$2
    while [ -e "/tmp/.X${number}-lock" ]; do number=$((number + 1)); done
    Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    program=""
    trap 'stop_program_on_xvfb' EXIT
    export DISPLAY=":$number"
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
    build/vantrell 2>/dev/null &
    program=$!
    main=$(xdotool search --sync --onlyvisible --pid "$program" | head -n 1)
    sleep 0.5
    xdotool windowmove "$main" 0 0
}

stop_program_on_xvfb() {
    [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
