#!/bin/sh
# Takes the README's screenshot of the composer's overlay: a published 15 x 15
# puzzle in the editor with its first clue retyped as 4 (the clues then allow
# several solutions), 確定マスを表示 on, the half-turn guide and the mouse on
# (4, 3). Run inside xvfb-run with a home of its own:
#   composer_screenshot.sh PROGRAM PUZZLE OUTPUT.png
set -eu
program="$1"
puzzle="$2"
out="$3"
. "$(dirname "$0")/window_geometry.sh"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
# A copy: the folder of the file opened gets the record book.
cp "$puzzle" "$work/"
start_window "$program" "$work/$(basename "$puzzle")"
window_geometry "$win"
board_fit 15 15

click() { xdotool mousemove "$1" "$2" click "$3"; sleep 0.5; }
click $((col + 40)) 20 1                 # 問題編集
click $((col + 14)) $((Y + 324)) 1       # 確定マスを表示, below the edit panel
square_corner 1 2
click "$sx" "$sy" 1
xdotool key 4 Return
sleep 1
click $((col + 66)) $((Y + 408)) 1       # 対称の目安
xdotool key Down Return
sleep 0.5
square_centre 4 3
xdotool mousemove "$sx" "$sy"
sleep 1.5
import -window root "$out"
