# shellcheck shell=bash
# Sourced by the screenshot scripts: a private Xvfb (no window manager) with
# the calculator started on it, both ended when the script exits.
#   start_program_on_xvfb FIRST_DISPLAY_NUMBER SCREEN_SIZE
# sets DISPLAY, `program` (its pid) and `main` (its window, moved to 0,0).
# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

start_program_on_xvfb() {
    program=""
    trap 'stop_program_on_xvfb' EXIT
    start_xvfb "$1" "$2" /dev/null || exit 1
    # Pictures start from an empty tape and leave the user's kept tape alone.
    build/vantrell --no-keep 2>/dev/null &
    program=$!
    main=$(xdotool search --sync --onlyvisible --pid "$program" | head -n 1)
    sleep 0.5
    xdotool windowmove "$main" 0 0
}

stop_program_on_xvfb() {
    [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
}
