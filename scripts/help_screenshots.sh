#!/usr/bin/env bash
# Takes the help's pictures: starts the calculator under its own Xvfb (no window
# manager), types a short tape, opens each window with xdotool and saves small
# PNGs into docs/help/images/.
#   scripts/help_screenshots.sh [DISPLAY_NUMBER]   (default: the first free from 67)
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/help/images
mkdir -p "$out"
[ -x build/vantrell ] || bash scripts/build.sh >/dev/null

# shellcheck source=scripts/xvfb_program.sh
source scripts/xvfb_program.sh
start_program_on_xvfb "${1:-67}" 1024x768
# Without a sound server the program says so once at start-up.
xdotool key --clearmodifiers Return
sleep 0.3

# shot NAME GEOMETRY: crops the screen and keeps the file small (a 256-colour palette).
shot() {
    import -window root -crop "$2" +repage -colors 256 "PNG8:$out/$1.png"
}
# geometry TITLE: WxH+X+Y of the program's visible window with that title, once it shows.
geometry() {
    local id=""
    for _ in $(seq 50); do
        id=$(xdotool search --all --onlyvisible --pid "$program" --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "help_screenshots: no window \"$1\"" >&2; exit 1; }
    xdotool getwindowgeometry --shell "$id" | awk -F= '
        /^X=/ {x=$2} /^Y=/ {y=$2} /^WIDTH=/ {w=$2} /^HEIGHT=/ {h=$2}
        END {printf "%dx%d+%d+%d", w, h, x, y}'
}
type_line() {
    xdotool mousemove 100 42 click 1
    xdotool type --delay 40 "$1"
    xdotool key Return
    sleep 0.8
}
# The control strip's buttons and the menu items, in pixels from the main window's corner.
tools_menu() {
    xdotool mousemove 110 138 click 1
    sleep 0.4
    xdotool mousemove 160 "$1" click 1
    sleep 0.8
}

type_line '1280*3'
type_line '456.5+78'
xdotool key F10
sleep 0.5
type_line '99.9*12'
sleep 0.8
shot main 696x200+0+0

xdotool mousemove 110 138 click 1
sleep 0.5
shot menu 320x300+0+0
xdotool key Escape
sleep 0.3

# The total in Chinese money words.
tools_menu 259
shot words 340x150+0+0

# Tools window, formula page: its first showing brings a hint box, answered.
# It stays open below the main window; the windows opened later lie over it.
tools_menu 171
xdotool key Return
sleep 0.5
shot formula "$(geometry 'Vantrell计算器辅助工具')"
tools_menu 193
shot finance "$(geometry 'Vantrell计算器辅助工具')"
tools_menu 215
shot equations "$(geometry 'Vantrell计算器辅助工具')"

# Unit converter with 1.5 m typed; it opens over the main window and closes by its menu.
tools_menu 237
where=$(geometry '单位换算器')
xdotool mousemove 175 158 click 1
xdotool type --delay 50 '1.5'
sleep 0.5
shot converter "$where"
xdotool mousemove 30 10 click 1
sleep 0.5

# Calendar and clock from the strip's two arrows; the calendar closes by its button.
xdotool mousemove 178 137 click 1
where=$(geometry '日历')
sleep 0.5
shot calendar "$where"
xdotool mousemove 303 347 click 1
sleep 0.5
xdotool mousemove 305 137 click 1
where=$(geometry '原子钟')
sleep 0.5
shot clock "$where"

# The report window from the tape strip's list button.
xdotool mousemove 574 180 click 1
where=$(geometry '汇总报告')
sleep 0.5
shot report "$where"
echo "help pictures written to $out/"
