# Sourced by the end-to-end scripts: where the window's parts lie on the
# screen, and what colour the screen has at a point. The command column is 134 wide on the right (at 1280 x 800 none of
# the scripts' panels makes it scroll, which would widen it); the surface
# starts after the 33-wide zoom bar and leaves 17 for the scroll bars; a
# board that is loaded is fitted to the surface, 3 to 40 pixels a unit.

# window_geometry WINDOW ROWS COLS: sets X, Y, WIDTH, HEIGHT, col (the
# column's left edge on the screen), surf_w, surf_h, rows, cols and unit.
window_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    col=$((X + WIDTH - 134))
    surf_w=$((WIDTH - 134 - 50))
    surf_h=$((HEIGHT - 17))
    rows=$2
    cols=$3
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
