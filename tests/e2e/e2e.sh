#!/bin/sh
# The real program in a real X server: choose "パズル実行", start, click
# squares, check the screen's pixels, save the game through the file dialog,
# check the file, and quit. Run inside xvfb-run: e2e.sh PROGRAM
set -eu
program="$1"
. "$(dirname "$0")/window_geometry.sh"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

fail() { echo "e2e: $*" >&2; exit 1; }

start_window "$program"
window_geometry "$win"
board_fit 17 17

click_at() { xdotool mousemove "$1" "$2" click "$3"; sleep 0.4; }
expect_pixel() { # expect_pixel NAME X Y r,g,b
    got="$(pixel "$2" "$3")"
    [ "$got" = "$4" ] || fail "$1: pixel at ($2, $3) is $got, expected $4"
    echo "e2e: $1 ok ($got)"
}

[ -f RecMorubira.txt ] || fail "the record book was not created at start"

# The sample is drawn: (1, 1) holds the clue 8 on yellow, (1, 2) is undecided.
square_centre 1 2
expect_pixel "undecided square" "$sx" "$sy" "128,255,255"

click_at $((col + 40)) 45 1           # パズル実行
click_at $((col + 68)) $((65 + 64 + 14)) 1   # 開始

square_centre 1 2
click_at "$sx" "$sy" 3                # right: wall
expect_pixel "wall, marked by the wall survey" "$sx" "$sy" "0,127,0"
square_centre 3 3
click_at "$sx" "$sy" 1                # left: island
# Away from the centre, where the clue number would be.
expect_pixel "island" $((sx - unit + 3)) $((sy - unit + 3)) "255,255,0"
square_centre 3 8
xdotool mousemove "$sx" "$sy"; sleep 0.4
expect_pixel "undecided square under the mouse" "$sx" "$sy" "128,255,255"

click_at $((col + 68)) $((65 + 165 + 14)) 1  # 中断
click_at $((col + 68)) $((65 + 198 + 14)) 1  # 保存 (the game)
sleep 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "Morubira000_e2e.txt"
xdotool key Return
sleep 1
[ -f Morubira000_e2e.txt ] || fail "the game was not saved"
head -n 1 Morubira000_e2e.txt | grep -q '^  17  17' || fail "saved game has a wrong header"
moves="$(sed -n '19p' Morubira000_e2e.txt | tr -d '\r')"
case "$moves" in "   2 "*) ;; *) fail "saved game's count line is '$moves'" ;; esac
sed -n '20,21p' Morubira000_e2e.txt | tr -d '\r' | tr '\n' '|' | grep -q '^2   1   2|1   3   3|$' ||
    fail "saved game's moves are wrong"
echo "e2e: saved game ok"

quit_button
click_at "$qx" "$qy" 1                # 終了
sleep 1
kill -0 "$pid" 2>/dev/null && fail "the window did not close"
echo "e2e: passed"
