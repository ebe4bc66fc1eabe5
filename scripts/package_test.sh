#!/usr/bin/env bash
# Builds the Debian package (twice, to see that both builds are identical),
# checks it with lintian, installs it with apt-get as a user would, runs
# hardening-check on every ELF file it installed, checks its manual pages and
# desktop entry, starts the installed
# `vantrell` from the desktop entry's Exec line under its own Xvfb, checks that
# its window shows with the launcher's class and icon, calculates, opens the
# help with F1, saves screenshots, and purges the package again (with any
# dependency that the install pulled in), checking that none of its files is
# left and that the runner's own ~/.local/state and ~/.config are as they
# were, so that the machine is as it was.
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
# Built again from the same tree, the package is the same to the byte: every
# file carries the commit's time, not the time it was packed.
cp "$deb" "$deb.first"
sleep 1
(cd "$build" && cpack -G DEB >/dev/null)
if ! cmp -s "$deb" "$deb.first"; then
    rm -f "$deb.first"
    echo "package_test: FAIL: two builds of one tree give different packages" >&2
    exit 1
fi
rm -f "$deb.first"
echo "package_test: a second build is identical"
[ "$(dpkg-deb -f "$deb" Section)" = math ] || { echo "package_test: FAIL: section is not math" >&2; exit 1; }
dpkg-deb -f "$deb" Depends
# Debian's own checks: no error or warning that is not overridden (each
# override says why, in packaging/debian/lintian-overrides).
lintian --fail-on error,warning "$deb" ||
    { echo "package_test: FAIL: lintian found problems in $deb" >&2; exit 1; }
echo "package_test: lintian clean"

# What the runner keeps: the test must leave it as it found it. The sound
# server's and the compiler cache's folders are shared with every other
# program on the machine, so they are not counted.
kept_by_runner() {
    local folder
    for folder in "$HOME/.local/state" "$HOME/.config"; do
        [ -d "$folder" ] || { echo "absent $folder"; continue; }
        find "$folder" \( -path "$HOME/.config/pulse" -o -path "$HOME/.config/ccache" \) -prune -o \
            -printf '%p %y %s %T@\n'
    done | sort
}
runner_before=$(kept_by_runner)

auto_before=$(mktemp)
apt-mark showauto | sort >"$auto_before"
xvfb=""
program=""
kept_home=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    dpkg-query -W -f='${Status}' vantrell 2>/dev/null | grep -q 'installed' && purge_package
    rm -f "$auto_before"
    [ -n "$kept_home" ] && rm -rf "$kept_home"
    return 0
}
# Only the package and the dependencies its install added (marked automatic by apt).
purge_package() {
    local pulled
    pulled=$(comm -13 "$auto_before" <(apt-mark showauto | sort) | tr '\n' ' ')
    # shellcheck disable=SC2086 # one word per package
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 vantrell $pulled >/dev/null
    echo "package_test: purged vantrell ${pulled}"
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
            /usr/lib/vantrell/libvantrell-sound.so \
            /usr/lib/vantrell/fonts/VantrellCJK.ttf /usr/share/vantrell/help/index.html \
            /usr/share/applications/com.quorvel.Vantrell.desktop /usr/share/doc/vantrell/README \
            /usr/share/icons/hicolor/256x256/apps/com.quorvel.Vantrell.png; do
    [ -f "$file" ] || fail "$file is missing"
done
# Debian's hardening on every ELF file the package installs: stack protector,
# fortified libc calls, PIE, full RELRO with immediate binding.
elf_files=$(dpkg-query -L vantrell | while IFS= read -r path; do
    if [ -f "$path" ] && [ ! -L "$path" ] && [ "$(head -c 4 "$path" | od -An -c | tr -d ' ')" = '177ELF' ]; then
        echo "$path"
    fi
done)
[ -n "$elf_files" ] || fail "no ELF file found in the package"
# Control-flow protection is not asked: the build has -fcf-protection, but the
# note hardening-check looks for needs every object linked in to carry it, and
# Debian 12's own start files do not (its /usr/bin/ls fails the same way).
# A file whose only fortifiable calls are copies of a size known at run time
# alone (memcpy, memmove of vectors) has been built fortified, yet shows no
# checked call: hardening-check says "only unprotected functions found", and
# that one answer is let through, named, for that file.
for elf in $elf_files; do
    # It ends with 1 when a check fails: the report is read either way.
    report=$( (hardening-check --nocfprotection "$elf" || true) | tail -n +2)
    hardening-check --quiet --nocfprotection "$elf" >/dev/null && continue
    failing=$(grep -E ': no|not found' <<<"$report" | grep -v '(ignored)$' || true)
    if [ "$failing" = " Fortify Source functions: no, only unprotected functions found!" ]; then
        echo "package_test: $elf: fortified, but no call in it can be checked (only unprotected functions found)"
        continue
    fi
    fail "$elf lacks hardening:
$report"
done
echo "package_test: hardening-check passed on" $elf_files
appstreamcli validate --no-net /usr/share/metainfo/com.quorvel.Vantrell.metainfo.xml >/dev/null ||
    fail "the installed AppStream data does not validate"
desktop_file=/usr/share/applications/com.quorvel.Vantrell.desktop
desktop-file-validate "$desktop_file" || fail "the installed desktop entry does not validate"
# Readers of Traditional Chinese see the Chinese name too.
for lang in zh_CN zh_TW zh_HK; do
    grep -q "^Name\[$lang\]=Vantrell 多功能" "$desktop_file" || fail "the desktop entry has no Name[$lang]"
done
# No made-up address: the program has no public home page yet.
! grep -rq 'vantrell\.example' /usr/share/metainfo/com.quorvel.Vantrell.metainfo.xml /usr/share/doc/vantrell/copyright ||
    fail "the metainfo or the copyright names a made-up address"
[ "$(cd / && vantrell-cli eval '1280*3')" = 3840 ] || fail "vantrell-cli does not calculate"
# The manual pages: found by man, compressed, and read without a formatting warning.
for page in vantrell vantrell-cli; do
    path=$(man -w "$page" 2>/dev/null) || fail "man finds no page for $page"
    [ "$path" = "/usr/share/man/man1/$page.1.gz" ] || fail "man $page reads $path"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done
# Every subcommand of the command line is in its page.
cli_page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man vantrell-cli 2>/dev/null)
for subcommand in eval words convert lunar daytime finance solve; do
    grep -q "vantrell-cli $subcommand" <<<"$cli_page" || fail "man vantrell-cli does not show $subcommand"
done
grep -q VANTRELL_TIME_SERVER <<<"$cli_page" || fail "man vantrell-cli does not name VANTRELL_TIME_SERVER"
# The files that survive the purge are those dpkg does not list; remember the list now.
package_files=$(dpkg-query -L vantrell)

start_xvfb 67 1024x768 "$build/package-test-xvfb.log" || fail "no display to start vantrell on"

# Started as a launcher starts it: the desktop entry's Exec line (less any
# field code) run from /, far from the build tree's side files.
exec_line=$(sed -n 's/^Exec=//p' "$desktop_file" | head -n 1 | sed 's/ *%[fFuUick]//g')
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
# Its kept tape and choices go to a folder of the test's own, so that a run
# neither reads nor grows the kept tape of whoever runs the test; its runtime
# folder too, so a calculator the user has open is not the one brought forward.
# An absolute path: the program is started from /, and rightly ignores a
# relative XDG folder (it would fall back to the runner's own).
kept_home=$(mktemp -d "$(realpath "$build")/package-test-kept.XXXXXX")
# shellcheck disable=SC2086 # the Exec line's words
(cd / && XDG_STATE_HOME="$kept_home/state" XDG_CONFIG_HOME="$kept_home/config" \
    XDG_RUNTIME_DIR="$kept_home/run" exec $exec_line) \
    >"$program_log" 2>&1 &
program=$!
window=""
for _ in $(seq 100); do
    window=$(main_window_of "$program")
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || fail "vantrell ended before its window showed"
    sleep 0.2
done
[ -n "$window" ] || fail "no vantrell window within 20 seconds"
[ "$(readlink -f "/proc/$program/exe")" = /usr/lib/vantrell/vantrell ] || fail "the running program is not the installed one"
sleep 1
import -window root -crop 700x210+0+0 "$build/package-test-start.png"
# Docks and task switchers find the launcher through the window's class and show the program's icon.
# (GNOME matches StartupWMClass against the instance part of WM_CLASS first.)
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_file")
window_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)".*/\1/p')
[ -n "$wm_class" ] && [ "$window_class" = "$wm_class" ] ||
    fail "the window's class \"$window_class\" is not the desktop entry's StartupWMClass \"$wm_class\""
# The class part is plain ASCII, as window managers and scripts match it.
class_name=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ "$class_name" = Vantrell ] || fail "the window's class name is \"$class_name\", not Vantrell"
xprop -id "$window" -notype 32c _NET_WM_ICON | grep -q '_NET_WM_ICON = [0-9]' || fail "the window has no icon"
# The voice library it maps is the installed one beside it.
grep -q ' /usr/lib/vantrell/RESOURCE.dll$' "/proc/$program/maps" || fail "the voice library beside the program was not loaded"
# So is the sound module, which the program loads right after start.
grep -q ' /usr/lib/vantrell/libvantrell-sound.so$' "/proc/$program/maps" || fail "the sound module beside the program was not loaded"
# Answer a start-up message box, if one came (no sound device here, say), then calculate once.
xdotool key --clearmodifiers Return
sleep 0.5
window=$(main_window_of "$program")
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
# F1 opens the installed help.
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool key F1
help_window=""
for _ in $(seq 50); do
    # xdotool says 1 while it finds nothing; that is a poll, not a failure.
    help_window=$( (xdotool search --all --onlyvisible --pid "$program" --name '^帮助$' 2>/dev/null || true) | head -n 1)
    [ -n "$help_window" ] && break
    sleep 0.2
done
[ -n "$help_window" ] || fail "F1 opened no help window"
sleep 1
import -window "$help_window" "$build/package-test-help.png"
echo "package_test: screenshots $build/package-test-start.png $shot $build/package-test-help.png"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=""

# Purged, the package leaves none of its files and no trace in dpkg.
purge_package
left=""
while IFS= read -r path; do
    [ "$path" = "/." ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        # A folder of the package's own; shared ones (/usr/share/man/man1) stay.
        case "$path" in /usr/lib/vantrell* | /usr/share/vantrell* | /usr/share/doc/vantrell*) ;; *) continue ;; esac
    fi
    [ -e "$path" ] || [ -L "$path" ] && left+=" $path"
done <<<"$package_files"
[ -z "$left" ] || fail "the purge left$left"
dpkg-query -W -f='${Status}' vantrell 2>/dev/null | grep -q 'config-files\|installed' &&
    fail "dpkg still knows vantrell after the purge"
echo "package_test: purged without a trace"
runner_after=$(kept_by_runner)
[ "$runner_before" = "$runner_after" ] ||
    fail "the test changed the runner's own kept files: $(diff <(echo "$runner_before") <(echo "$runner_after") | head -n 20)"
echo "package_test: $HOME/.local/state and $HOME/.config untouched"
echo "package_test: PASS"
