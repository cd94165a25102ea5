# Sourced by the end-to-end scripts: where the window's parts lie on the
# screen, and what colour the screen has at a point. The command column is
# 134 wide on the right while its panels fit (a scroll bar widens it when they
# do not); the surface starts after the 33-wide zoom bar and leaves 17 for the
# scroll bars; a board that is loaded is fitted to it, 3 to 40 pixels a unit.

# start_window PROGRAM [ARGS...]: starts the program in the background and
# sets pid and win (its window) once the window shows.
start_window() {
    "$@" &
    pid=$!
    win="$(xdotool search --sync --onlyvisible --name 'もるびら' | head -n 1)"
    sleep 1
}

# window_geometry WINDOW: sets X, Y, WIDTH, HEIGHT, col (the column's left
# edge on the screen), surf_w and surf_h.
window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    col=$((X + WIDTH - 134))
    surf_w=$((WIDTH - 134 - 50))
    surf_h=$((HEIGHT - 17))
}

# board_fit ROWS COLS: sets rows, cols and unit, the fit of such a board.
board_fit() {
    rows=$1
    cols=$2
    fit_y=$((surf_h / (2 * rows + 2)))
    fit_x=$((surf_w / (2 * cols + 2)))
    unit=$((fit_y < fit_x ? fit_y : fit_x))
    [ "$unit" -gt 40 ] && unit=40
    [ "$unit" -lt 3 ] && unit=3
    true
}

# square_centre R C: sets sx, sy to the screen point at the centre of square (r, c).
square_centre() {
    sx=$((X + 33 + surf_w / 2 + unit * (2 * $2 - 1 - cols)))
    sy=$((Y + surf_h / 2 + unit * (2 * $1 - 1 - rows)))
}

# square_corner R C: the same, near the square's top-left corner, away from a clue's number.
square_corner() {
    square_centre "$1" "$2"
    sx=$((sx - unit + 3))
    sy=$((sy - unit + 3))
}

# quit_button: sets qx, qy to the screen point on 終了, at the column's foot.
quit_button() {
    qx=$((col + 20 + 48))
    qy=$((Y + HEIGHT - 80 + 41 + 15))
}

# pixel X Y: prints the screen's colour there as "r,g,b"; the shot is kept in $work.
pixel() {
    import -window root "$work/shot.png"
    convert "$work/shot.png" -format '%[fx:int(255*p{'"$1,$2"'}.r)],%[fx:int(255*p{'"$1,$2"'}.g)],%[fx:int(255*p{'"$1,$2"'}.b)]' info:
}
