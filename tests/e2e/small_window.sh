#!/bin/sh
# The real program on a small screen (800 x 600), where the edit panel and the
# size chooser need more height than the column has: the column scrolls, the
# wheel brings この大きさ into view, and a click on it makes the new board.
# Run inside xvfb-run at 800x600: small_window.sh PROGRAM
set -eu
program="$1"
. "$(dirname "$0")/window_geometry.sh"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

fail() { echo "e2e small window: $*" >&2; exit 1; }

start_window "$program"
window_geometry "$win"
board_fit 17 17
[ "$HEIGHT" -le 600 ] || fail "the window is $HEIGHT high; this needs a screen of 800 x 600"
# A point on the column's buttons whether or not its scroll bar widens it.
bx=$((X + WIDTH - 134 + 40))
click_at() { xdotool mousemove "$1" "$2" click "$3"; sleep 0.5; }

click_at "$bx" $((Y + 20)) 1                 # 問題編集
click_at "$bx" $((Y + 65 + 60 + 14)) 1       # 新規: the size chooser and the custom size below it
# Where この大きさ lies once the column is scrolled to its end (the composer's
# panel below it, 118 high, is the column's last); before that the gap
# between the spin boxes and the button is there.
xdotool mousemove "$bx" $((Y + 300)) click 5 click 5 click 5 click 5 click 5
sleep 0.5
click_at "$bx" $((Y + 470 - 118)) 1          # この大きさ (10 x 10)

title="$(xdotool getwindowname "$win")"
case "$title" in *Morubira*) ;; *) fail "no new board: the title is $title" ;; esac
# The sample's clue at (8, 1) lay here; the new 10 x 10 board has undecided (5, 1) there.
square_centre 8 1
got="$(pixel "$sx" "$sy")"
[ "$got" = "128,255,255" ] || fail "the new board's square is $got, expected the undecided 128,255,255"
echo "e2e small window: この大きさ reached by the wheel made the board"

quit_button
click_at "$qx" "$qy" 1                       # 終了: the new board is unsaved, so it asks
xdotool key Return                           # はい
sleep 1
kill -0 "$pid" 2>/dev/null && fail "the window did not close"
echo "e2e small window: passed"
