#!/bin/sh
# Takes the README's screenshot of the real window: the sample in play with a
# few moves made. Run inside xvfb-run: screenshot.sh PROGRAM OUTPUT.png
set -eu
program="$1"
out="$2"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
"$program" &
pid=$!
win="$(xdotool search --sync --onlyvisible --name 'もるびら' | head -n 1)"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
col=$((X + WIDTH - 134))
surf_w=$((WIDTH - 184))
surf_h=$((HEIGHT - 17))
unit=$((surf_h / 36 < surf_w / 36 ? surf_h / 36 : surf_w / 36))
square() {
    sx=$((X + 33 + surf_w / 2 + unit * (2 * $2 - 18)))
    sy=$((Y + surf_h / 2 + unit * (2 * $1 - 18)))
}
click() { xdotool mousemove "$1" "$2" click "$3"; sleep 0.3; }
click $((col + 40)) 45 1
click $((col + 68)) $((65 + 64 + 14)) 1
for rc in "1 2 3" "2 2 3" "2 3 3" "2 4 3" "1 4 3" "2 5 3" "1 6 3" "2 1 1" "3 1 1" "3 2 3" "4 1 1"; do
    set -- $rc
    square "$1" "$2"
    click "$sx" "$sy" "$3"
done
square 3 1
xdotool mousemove "$sx" "$sy"
sleep 1.5
import -window root "$out"
