#!/usr/bin/env bash
# The real program as a screen reader meets it: on a display and an
# accessibility bus of the test's own, atspi_test.py reads the result and the
# total after a calculation, checks every accessible name, and walks to every
# window with the keyboard alone.
#   atspi_test.sh PROGRAM SOURCE_ROOT
set -euo pipefail
program=$1
root=$2
# shellcheck source=/dev/null
source "$root/scripts/xvfb.sh"
# shellcheck source=/dev/null
source "$root/tests/speech/private_pulse.sh"
work=$(mktemp -d)
cleanup() {
    stop_processes "${openbox:-}" "${server_pid:-}" "${xvfb:-}"
    rm -rf "$work"
}
trap cleanup EXIT

# A sound server of its own (sets HOME and XDG_RUNTIME_DIR to the test's folder),
# so no warning about a missing sound card stands in the way.
start_private_pulse "$work" atspi 22050 300 || { echo "atspi_test: no sound server" >&2; exit 1; }
start_xvfb 170 1366x768 "$work/xvfb.log" || exit 1
# A window manager, as on a desktop: the program's window takes the focus when it shows.
XDG_CONFIG_HOME=$work/openbox openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox=$!
# Openbox names itself on the root window once it manages the screen.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$openbox" 2>/dev/null || break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "atspi_test: openbox did not take the screen" >&2; cat "$work/openbox.log" >&2; exit 1; }
# Nothing of the user's is read or kept.
export XDG_STATE_HOME=$work/xdg/state XDG_CONFIG_HOME=$work/xdg/config XDG_DATA_HOME=$work/xdg/data \
    XDG_CACHE_HOME=$work/xdg/cache
# A session bus of its own, on which the accessibility bus starts on demand.
dbus-run-session -- /usr/bin/python3 "$root/tests/app/atspi_test.py" "$program" "$root/src" "$work"
