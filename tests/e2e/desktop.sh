#!/bin/sh
# The real program as a desktop citizen, in a real X server: a puzzle named on
# the command line opens in the play panel; F5 starts, Ctrl+Z and Ctrl+Y undo
# and redo; the program is killed; started again it offers the recovery copy,
# which restores the board and the time; Space twice and Ctrl+S save the
# restored game, whose moves and time are checked; a normal quit removes the copy.
# Run inside xvfb-run: desktop.sh PROGRAM
set -eu
program="$1"
. "$(dirname "$0")/window_geometry.sh"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
# Our own state and settings folders, so the user's are never touched.
export XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
copy="$XDG_STATE_HOME/morubira/recovery.txt"

fail() { echo "e2e desktop: $*" >&2; exit 1; }

# The sample puzzle's grid, under another name: the file given on the command line.
printf '%s\r\n' "  17  17" "8.9.4.........2.." ".............2..." "................." \
    ".........2......." "......3...A....6." ".....1......1...." ".2...........1..." \
    "2...4...2.3......" "...3.....1.....2." "........3.2...5.." "4....4..........." \
    "......3......3..." "...4....1...5...." ".2.......2......." ".......2........." \
    ".....1..........." "....5.........6.A" >Morubira042.txt

click_square() { square_corner "$1" "$2"; xdotool mousemove "$sx" "$sy" click "$3"; sleep 0.4; }
key() { xdotool key --clearmodifiers "$1"; sleep 0.4; }
expect_square() { # expect_square NAME R C r,g,b
    square_corner "$2" "$3"
    got="$(pixel "$sx" "$sy")"
    [ "$got" = "$4" ] || fail "$1: square ($2, $3) is $got, expected $4"
    echo "e2e desktop: $1 ok ($got)"
}
# The mouse over an undecided square: while playing, that clears every highlight.
# Two squares, so the mouse moves even when it was parked already.
park_mouse() {
    for c in 12 10; do
        square_corner 10 "$c"
        xdotool mousemove $((sx + unit / 2)) $((sy + unit / 2))
        sleep 0.3
    done
}

# --- First run: the file on the command line, a shortcut, undo and redo, then a kill.
start_window "$program" "$work/Morubira042.txt"
window_geometry "$win"
board_fit 17 17
title="$(xdotool getwindowname "$win")"
case "$title" in *Morubira042*) ;; *) fail "the title does not name the file: $title" ;; esac
echo "e2e desktop: file from the command line ok"

key F5                            # 開始
click_square 1 2 3                # right: wall
click_square 2 1 1                # left: island, joined to the 8
click_square 3 3 1                # left: a lone island square
key ctrl+z                        # undo the lone square
park_mouse
expect_square "undone square" 3 3 "128,255,255"
key ctrl+y                        # and redo it
park_mouse
expect_square "redone square" 3 3 "255,255,0"
expect_square "island" 2 1 "255,255,0"
expect_square "wall" 1 2 "0,255,0"
sleep 3                           # the clock runs; the copy follows within a second or two
[ -f "$copy" ] || fail "no recovery copy while the game is unsaved"
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
pid=""
[ -f "$copy" ] || fail "the recovery copy did not survive the kill"
seconds_killed="$(sed -n '22p' "$copy" | tr -d '\r' | awk '{print $2}')"
echo "e2e desktop: killed with a copy at $seconds_killed seconds"

# --- Second run: the question, Yes, the board and the time are back.
start_window "$program"
sleep 1
xdotool key Return                # 復元しますか ? -> はい
sleep 1
win="$(xdotool search --onlyvisible --name 'Morubira042' | head -n 1)"
[ -n "$win" ] || fail "the restored game's name is not in the title"
window_geometry "$win"
park_mouse
expect_square "restored wall" 1 2 "0,255,0"
expect_square "restored island" 2 1 "255,255,0"
expect_square "restored redone square" 3 3 "255,255,0"
expect_square "undecided square" 4 4 "128,255,255"

# A restored game waits like a loaded one: Space continues it and pauses it
# again at once (within the clock's first second, or at most one tick later),
# and Ctrl+S saves it from the paused state.
key space
key space
key ctrl+s                        # 保存 of the play panel: the game with its moves and time
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "Morubira042_e2e.txt"
xdotool key Return
sleep 1
[ -f Morubira042_e2e.txt ] || fail "the restored game was not saved"
count="$(sed -n '19p' Morubira042_e2e.txt | tr -d '\r')"
[ "$count" = "   3 $seconds_killed" ] || [ "$count" = "   3 $((seconds_killed + 1))" ] ||
    fail "saved count line is '$count', expected 3 moves and $seconds_killed seconds"
sed -n '20,22p' Morubira042_e2e.txt | tr -d '\r' | tr '\n' '|' | grep -q '^2   1   2|1   2   1|1   3   3|$' ||
    fail "the saved moves are wrong"
[ "$seconds_killed" -ge 2 ] || fail "the copy kept only $seconds_killed seconds of a 4-second game"
echo "e2e desktop: restored game saved with its moves and time"

# A normal quit removes the copy.
quit_button
xdotool mousemove "$qx" "$qy" click 1   # 終了
sleep 1
kill -0 "$pid" 2>/dev/null && fail "the window did not close"
pid=""
[ -f "$copy" ] && fail "the recovery copy is still there after a normal quit"
echo "e2e desktop: passed"
