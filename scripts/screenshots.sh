#!/usr/bin/env bash
# Takes the README's screenshots: starts the calculator under its own Xvfb (no
# window manager), types a few figures with xdotool and saves docs/*.png.
#   scripts/screenshots.sh [OUTPUT_DIR]   (default docs/)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
mkdir -p "$out"
bash scripts/build.sh >/dev/null

# shellcheck source=scripts/xvfb_program.sh
source scripts/xvfb_program.sh
start_program_on_xvfb 93 1024x400
window=$main
sleep 0.3
# Answer a start-up message box, if one came (no sound device here, say).
xdotool key --clearmodifiers Return
sleep 0.3

type_line() {
    xdotool mousemove 100 42 click 1
    xdotool type --delay 40 "$1"
    xdotool key Return
    sleep 0.6
}
shot() { import -window root -crop "$2" "$out/$1.png"; }

type_line '1280*3'
type_line '456.5+78'
xdotool key F10
type_line '1/3'
type_line '99.9*12'
sleep 0.8
shot screenshot-normal 700x205+0+0

# The tools menu, open.
xdotool mousemove 110 138 click 1
sleep 0.5
shot screenshot-menu 700x330+0+0
# Dismissed by a click on the bare face (Escape would close the program).
xdotool mousemove 250 192 click 1
sleep 0.3

# Record window closed, then open again.
xdotool mousemove 326 180 click 1
sleep 0.5
shot screenshot-record-closed 700x205+0+0
xdotool mousemove 326 180 click 1
sleep 0.3

# The mini window sits at the top of the screen.
xdotool mousemove 86 138 click 1
sleep 0.5
shot screenshot-mini 600x30+0+0
echo "screenshots written to $out/"
