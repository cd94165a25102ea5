#!/bin/sh
# Compares two folders of scripts/window_shots.sh: for each picture, how many
# pixels differ, and a picture of where (OUTDIR/diff-NAME.png).
# scripts/window_shots_compare.sh BEFORE AFTER OUTDIR
set -eu
before="$1"
after="$2"
out="$3"
mkdir -p "$out"
status=0
for a in "$before"/*.png; do
    name="$(basename "$a")"
    b="$after/$name"
    if [ ! -f "$b" ]; then
        echo "$name: missing after"
        status=1
        continue
    fi
    # compare writes the count of differing pixels to stderr and exits 1 when there are any.
    n="$(compare -metric AE "$a" "$b" "$out/diff-$name" 2>&1 || true)"
    echo "$name: $n pixels differ"
    [ "$n" = 0 ] || status=1
done
exit $status
