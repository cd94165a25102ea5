#!/bin/sh
# Screenshots of the real window for comparing its look before and after a
# change, at one screen size: both panels in both palettes, and the edit panel
# with 新規's size chooser and with 自動作成's choices.
# scripts/window_shots.sh PROGRAM OUTDIR WIDTHxHEIGHT
# Writes OUTDIR/WIDTHxHEIGHT-STATE.png. Compare two such folders with
# scripts/window_shots_compare.sh.
set -eu
program="$(realpath "$1")"
out="$(realpath "$2")"
size="$3"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"
if [ -z "${DISPLAY:-}" ] || [ "${WINDOW_SHOTS_INNER:-}" != 1 ]; then
    exec env WINDOW_SHOTS_INNER=1 xvfb-run -a -s "-screen 0 ${size}x24" "$here/window_shots.sh" "$@"
fi
. "$here/../tests/e2e/window_geometry.sh"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

click_at() { xdotool mousemove "$1" "$2" click 1; sleep 0.5; }
menu_edit() { click_at "$bx" $((Y + 20)); }
menu_play() { click_at "$bx" $((Y + 45)); }
palette_box() { click_at $((X + WIDTH - 134 + 20)) $((Y + HEIGHT - 80 - 26 + 12)); }
new_board() { click_at "$bx" $((Y + 65 + 60 + 14)); }
generate() { click_at "$bx" $((Y + 65 + 162 + 14)); }

# shot NAME STEPS...: a fresh run in a home of its own (so the palette starts
# standard), the steps, and the picture with the mouse parked beside the board.
shot() {
    name="$1"
    shift
    rm -rf "$work/home"
    mkdir -p "$work/home"
    export HOME="$work/home" XDG_STATE_HOME="$work/home/state" XDG_CONFIG_HOME="$work/home/config" \
        XDG_DATA_HOME="$work/home/data"
    start_window "$program"
    window_geometry "$win"
    bx=$((X + WIDTH - 134 + 40))
    for step in "$@"; do "$step"; done
    xdotool mousemove $((X + 40)) $((Y + 5))
    sleep 1
    import -window root "$out/$size-$name.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

shot play-standard menu_play
shot edit-standard menu_edit
shot edit-new menu_edit new_board
shot edit-generate menu_edit generate
shot edit-colorblind menu_edit palette_box
shot play-colorblind menu_play palette_box
