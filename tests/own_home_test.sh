#!/bin/sh
# own_home.sh under a home that holds a recovery copy and settings: the
# command sees fresh, empty folders of its own, the outer home is left
# exactly as it was, the folders go away, and the exit code comes through.
# own_home_test.sh OWN_HOME_SCRIPT
set -eu
wrapper="$1"
outer="$(mktemp -d)"
trap 'rm -rf "$outer"' EXIT
fail() { echo "own home: $*" >&2; exit 1; }

mkdir -p "$outer/.local/state/morubira" "$outer/.config/morubira"
printf 'もるびら復元 1\r\n' >"$outer/.local/state/morubira/recovery.txt"
printf '[General]\r\n' >"$outer/.config/morubira/morubira.conf"
before="$(cd "$outer" && find . | sort)"

seen="$(HOME="$outer" XDG_STATE_HOME="$outer/.local/state" XDG_CONFIG_HOME="$outer/.config" \
    XDG_DATA_HOME="$outer/.local/share" XDG_CACHE_HOME="$outer/.cache" XDG_RUNTIME_DIR="$outer" \
    sh "$wrapper" sh -c '
        for d in "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"; do
            case "$d" in "$HOME"/*) ;; *) echo "outside $d"; exit 1 ;; esac
            [ -d "$d" ] && [ -z "$(ls -A "$d")" ] || { echo "not empty $d"; exit 1; }
            touch "$d/written"
        done
        [ "$(pwd)" = "$HOME" ] || { echo "cwd"; exit 1; }
        [ "$(stat -c %a "$XDG_RUNTIME_DIR")" = 700 ] || { echo "runtime mode"; exit 1; }
        echo "$HOME"')" || fail "the command saw: $seen"

case "$seen" in "$outer"*) fail "the command ran in the outer home" ;; esac
[ ! -e "$seen" ] || fail "its folders were left behind"
[ "$(cd "$outer" && find . | sort)" = "$before" ] || fail "the outer home changed"

code=0
sh "$wrapper" sh -c 'exit 77' || code=$?
[ "$code" = 77 ] || fail "exit code $code came through instead of 77"
echo "own home: passed"
