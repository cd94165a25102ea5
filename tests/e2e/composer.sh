#!/bin/sh
# The composer's desk in the real program, in a real X server: a board of the
# composer's own size made through 新規, clues placed with the picker and the
# puzzle saved; 自動作成 at a custom size with a grade and a seed, the board on
# screen and the saved puzzle checked against morubira-cli generate with the
# same choices; the grade read from 解の検査's message; 印刷 through the print
# dialog into a PDF file, checked with pdfinfo and pdftoppm.
# Run inside xvfb-run: composer.sh PROGRAM CLI
set -eu
program="$1"
cli="$2"
. "$(dirname "$0")/window_geometry.sh"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
# Our own home, state and settings, so the user's are never touched; the
# print dialog offers its file in the home folder.
export HOME="$work" XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
# Qt's own dialogs in their untranslated form, whatever the machine's language.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=

fail() {
    echo "e2e composer: $*" >&2
    # The screen as the failure left it, when a folder is named for it.
    [ -n "${E2E_FAILURE_SHOT:-}" ] && import -window root "$E2E_FAILURE_SHOT"
    exit 1
}
ok() { echo "e2e composer: $*"; }
for tool in xclip pdfinfo pdftoppm convert import; do
    command -v "$tool" >/dev/null || fail "$tool is missing: scripts/setup.sh installs it"
done

start_window "$program"
window_geometry "$win"

# The command column: the menu takes the first 65 pixels, the edit panel the
# next 245; under it the size chooser (129) and the custom size (66), or
# 自動作成's panel.
edit=$((Y + 65))
chooser=$((edit + 245))
custom=$((chooser + 129))

click_at() { xdotool mousemove "$1" "$2" click 1; sleep 0.5; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.4; }
# A spin box or a line edit: focus it, replace its text.
type_into() { click_at "$1" "$2"; key ctrl+a; xdotool type --delay 30 "$3"; sleep 0.3; }
edit_button() { click_at $((col + 68)) $((edit + $1 + 14)); } # the edit panel's button at its top y

shot() { import -window root "$work/shot.png"; }

# The message box that gives the window's verdict: its text selected and
# copied (a click on it, Ctrl+A, Ctrl+C), then the box closed with Escape.
read_message() {
    box="$(timeout 120 xdotool search --sync --onlyvisible --name '^もるびら$' | head -n 1)" ||
        fail "no message appeared"
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
    click_at $((BOX_X + 80)) $((BOX_Y + 20))
    key ctrl+a
    key ctrl+c
    message="$(xclip -selection clipboard -o)"
    key Escape
}

# Places clue k on square (r, c) of the current board: a click opens the
# picker (pink, three columns of ten, 0 to 29), found on the screen.
place_clue() {
    square_corner "$1" "$2"
    click_at "$sx" "$sy"
    shot
    box="$(convert "$work/shot.png" -alpha off -fill black +opaque 'rgb(255,224,224)' -format '%@' info:)"
    # WxH+X+Y of the picker's face.
    pw="${box%%x*}"; rest="${box#*x}"; ph="${rest%%+*}"; rest="${rest#*+}"; px="${rest%%+*}"; py="${rest#*+}"
    [ "$pw" -gt 100 ] && [ "$ph" -gt 150 ] || fail "no clue picker after clicking ($1, $2): $box"
    item_h=$(((ph - 28) / 10))
    click_at $((px + 12)) $((py + ph - 4 - item_h * (10 - $3 % 10) + item_h / 2))
}

# --- A puzzle of the composer's own size.
click_at $((col + 40)) $((Y + 18))                   # 問題編集
edit_button 60                                       # 新規
type_into $((col + 20)) $((custom + 17)) 5           # rows
type_into $((col + 86)) $((custom + 17)) 6           # columns
click_at $((col + 68)) $((custom + 48))              # この大きさ
case "$(xdotool getwindowname "$win")" in *MorubiraF5x6*) ;; *) fail "the title does not name the 5 x 6 board" ;; esac
board_fit 5 6
place_clue 1 1 3
place_clue 3 4 2
place_clue 5 6 1
edit_button 94                                       # 保存
sleep 1
key ctrl+a
xdotool type --delay 20 "$work/composed.txt"
key Return
sleep 1
[ -f composed.txt ] || fail "the composed puzzle was not saved"
tr -d '\r' <composed.txt >composed.lf
printf '%s\n' "   5   6" "3....." "......" "...2.." "......" ".....1" | cmp -s - composed.lf ||
    fail "the composed puzzle's file is $(cat composed.lf)"
ok "composed 5 x 6 saved ok"

# --- 自動作成 at a custom size, grade 初級, seed 20261217.
edit_button 162                                      # 自動作成
gen=$chooser
click_at $((col + 67)) $((gen + 39)); key End Return # size: the composer's own
type_into $((col + 20)) $((gen + 69)) 8
type_into $((col + 86)) $((gen + 69)) 10
click_at $((col + 67)) $((gen + 99)); key Home Down Down Return # 難易度 初級
type_into $((col + 67)) $((gen + 129)) 20261217
click_at $((col + 67)) $((gen + 184))                # 作成
read_message
case "$message" in *"種 20261217"*"難易度 初級"*) ;; *) fail "自動作成 said: $message" ;; esac
ok "自動作成 ok"

"$cli" generate --rows 8 --cols 10 --grade 2 --seed 20261217 -o expected.txt 2>/dev/null
tr -d '\r' <expected.txt | tail -n +2 >expected.grid
board_fit 8 10
shot
# Every square at once: yellow where the generator put a clue, the undecided
# colour elsewhere.
format=""
r=1
while [ "$r" -le 8 ]; do
    c=1
    while [ "$c" -le 10 ]; do
        square_corner "$r" "$c"
        format="$format%[fx:p{$sx,$sy}.b>0.9?1:0]"
        c=$((c + 1))
    done
    format="$format\n"
    r=$((r + 1))
done
# An undecided square has blue, a clue's island none.
convert "$work/shot.png" -format "$format" info: | tr '01' 'x.' >screen.grid
sed 's/[1-9A-Za-z]/x/g' expected.grid >expected.marks
cmp -s screen.grid expected.marks || fail "the board on screen differs from the generated puzzle:
$(paste screen.grid expected.marks)"
ok "generated board on screen ok"

edit_button 94                                       # 保存
sleep 1
key ctrl+a
xdotool type --delay 20 "$work/generated.txt"
key Return
sleep 1
[ -f generated.txt ] || fail "the generated puzzle was not saved"
cmp -s generated.txt expected.txt || fail "the saved puzzle differs from morubira-cli generate's"
ok "generated puzzle saved ok"

# --- Its grade, as 解の検査 tells it.
edit_button 128                                      # 解の検査
read_message
case "$message" in *"解は一つです"*"難易度：初級"*) ;; *) fail "解の検査 said: $message" ;; esac
ok "grade ok"

# --- 印刷 with the solution, through the print dialog: with no printer it
# offers a PDF file named after the puzzle (its file, once saved) in the home folder.
edit_button 196                                      # 印刷
timeout 30 xdotool search --sync --onlyvisible --name '^印刷$' >/dev/null || fail "no question before printing"
sleep 0.5
key y                                                # はい: the solution on page 2
sleep 1
timeout 30 xdotool search --sync --onlyvisible --name '^印刷$' >/dev/null || fail "no print dialog"
sleep 1
key Return                                           # 印刷
pdf="$work/generated.pdf"                            # named after the puzzle
tries=0
until [ -s "$pdf" ] && ! xdotool search --onlyvisible --name '^印刷$' >/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 60 ] || fail "no PDF was printed"
    sleep 0.5
done
sleep 1
pages="$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')"
[ "$pages" = 2 ] || fail "the PDF has $pages pages"
pdftoppm -r 20 -png "$pdf" page
for p in page-1.png page-2.png; do
    colours="$(convert "$p" -format '%k' info:)"
    [ "$colours" -gt 2 ] || fail "$p is blank ($colours colours)"
done
ok "printed $pages pages ok"

click_at $((col + 68)) $((Y + HEIGHT - 80 + 56))     # 終了
sleep 1
kill -0 "$pid" 2>/dev/null && fail "the window did not close"
pid=""
ok "passed"
