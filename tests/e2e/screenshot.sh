#!/bin/sh
# Takes the README's screenshot of the real window: the sample in play with a
# few moves made. Run inside xvfb-run: screenshot.sh PROGRAM OUTPUT.png
set -eu
program="$1"
out="$2"
. "$(dirname "$0")/window_geometry.sh"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
start_window "$program"
window_geometry "$win"
board_fit 17 17

click() { xdotool mousemove "$1" "$2" click "$3"; sleep 0.3; }
click $((col + 40)) 45 1
click $((col + 68)) $((65 + 64 + 14)) 1
for rc in "1 2 3" "2 2 3" "2 3 3" "2 4 3" "1 4 3" "2 5 3" "1 6 3" "2 1 1" "3 1 1" "3 2 3" "4 1 1"; do
    set -- $rc
    square_centre "$1" "$2"
    click "$sx" "$sy" "$3"
done
square_centre 3 1
xdotool mousemove "$sx" "$sy"
sleep 1.5
import -window root "$out"
