#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as a user would, starts
# the installed `vantrell` under its own Xvfb, checks that its window shows,
# saves a screenshot, and removes the package again (with any dependency that
# the install pulled in), so that the machine is as it was.
#   scripts/package_test.sh [BUILD_DIR]    (default build/; run as root)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
build=${1:-build}
[ "$(id -u)" -eq 0 ] || { echo "package_test: run as root (it installs a package)" >&2; exit 1; }
if dpkg-query -W -f='${Status}' vantrell 2>/dev/null | grep -q 'install ok installed'; then
    echo "package_test: a vantrell package is installed already; not touching it" >&2
    exit 1
fi

# A configured build folder keeps its own options; a new one gets build.sh's.
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 >/dev/null
rm -f "$build"/vantrell_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/vantrell_*.deb)
echo "package_test: built $deb"
dpkg-deb -f "$deb" Depends

auto_before=$(mktemp)
apt-mark showauto | sort >"$auto_before"
xvfb=""
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    if dpkg-query -W -f='${Status}' vantrell 2>/dev/null | grep -q 'installed'; then
        # Only the package and the dependencies its install added (marked automatic by apt).
        pulled=$(comm -13 "$auto_before" <(apt-mark showauto | sort) | tr '\n' ' ')
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 vantrell $pulled >/dev/null
        echo "package_test: removed vantrell ${pulled}"
    fi
    rm -f "$auto_before"
}
trap cleanup EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "./$deb" >/dev/null
echo "package_test: installed"

program_log="$build/package-test-program.log"
fail() {
    echo "package_test: FAIL: $*" >&2
    [ -s "$program_log" ] && { echo "package_test: the program printed:" >&2; tail -n 40 "$program_log" >&2; }
    exit 1
}
rm -f "$program_log"
[ "$(readlink -f "$(command -v vantrell)")" = /usr/lib/vantrell/vantrell ] || fail "vantrell is not the installed program"
for file in /usr/lib/vantrell/RESOURCE.dll /usr/lib/vantrell/libvantrell-windows.so \
            /usr/lib/vantrell/fonts/VantrellCJK.ttf /usr/share/vantrell/help/index.html \
            /usr/share/applications/com.quorvel.Vantrell.desktop \
            /usr/share/icons/hicolor/256x256/apps/com.quorvel.Vantrell.png; do
    [ -f "$file" ] || fail "$file is missing"
done
appstreamcli validate --no-net /usr/share/metainfo/com.quorvel.Vantrell.metainfo.xml >/dev/null ||
    fail "the installed AppStream data does not validate"
[ "$(cd / && vantrell-cli eval '1280*3')" = 3840 ] || fail "vantrell-cli does not calculate"

start_xvfb 67 1024x768 "$build/package-test-xvfb.log" || fail "no display to start vantrell on"

# Started by name from /, as a desktop would, far from the build tree's side files.
(cd / && exec vantrell) >"$program_log" 2>&1 &
program=$!
# The main window: the program's one wide window (a start-up message box is small).
main_window() {
    local id width
    for id in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
        width=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | awk -F= '/^WIDTH=/ {print $2}')
        [ "${width:-0}" -ge 600 ] && { echo "$id"; return; }
    done
    return 0
}
window=""
for _ in $(seq 100); do
    window=$(main_window)
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || fail "vantrell ended before its window showed"
    sleep 0.2
done
[ -n "$window" ] || fail "no vantrell window within 20 seconds"
[ "$(readlink -f "/proc/$program/exe")" = /usr/lib/vantrell/vantrell ] || fail "the running program is not the installed one"
sleep 1
import -window root -crop 700x210+0+0 "$build/package-test-start.png"
# The voice library it maps is the installed one beside it.
grep -q ' /usr/lib/vantrell/RESOURCE.dll$' "/proc/$program/maps" || fail "the voice library beside the program was not loaded"
# Answer a start-up message box, if one came (no sound device here, say), then calculate once.
xdotool key --clearmodifiers Return
sleep 0.5
window=$(main_window)
[ -n "$window" ] || fail "the main window went away"
xdotool windowmove "$window" 0 0
sleep 0.3
xdotool mousemove 100 42 click 1
xdotool type --delay 40 '1280*3'
xdotool key Return
sleep 1.5
shot="$build/package-test.png"
import -window root -crop 700x210+0+0 "$shot"
echo "package_test: window \"$(xdotool getwindowname "$window")\" $(xdotool getwindowgeometry "$window" | tail -n 1 | tr -s ' ')"
echo "package_test: screenshots $build/package-test-start.png $shot"
echo "package_test: PASS"
