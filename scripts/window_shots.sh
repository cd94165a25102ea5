#!/bin/sh
# Screenshots of the real window for comparing its look before and after a
# change: both panels in both palettes, at one screen size.
# scripts/window_shots.sh PROGRAM OUTDIR WIDTHxHEIGHT
# Writes OUTDIR/WIDTHxHEIGHT-{play,edit}-{standard,colorblind}.png. Compare two
# such folders with scripts/window_shots_compare.sh.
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
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
# The program's own home: no setting of the user's is read or written.
export HOME="$work/home" XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME"

start_window "$program"
window_geometry "$win"
bx=$((X + WIDTH - 134 + 40))
# The surface beside the board: no tooltip, nothing hovered.
settle() { xdotool mousemove $((X + 40)) $((Y + 5)); sleep 1; }
shot() { settle; import -window root "$out/$size-$1.png"; }
click_at() { xdotool mousemove "$1" "$2" click 1; sleep 0.5; }
palette_box() { click_at $((X + WIDTH - 134 + 20)) $((Y + HEIGHT - 80 - 26 + 12)); }

click_at "$bx" $((Y + 45))            # パズル実行
shot play-standard
click_at "$bx" $((Y + 20))            # 問題編集
shot edit-standard
palette_box
shot edit-colorblind
click_at "$bx" $((Y + 45))
shot play-colorblind
