#!/bin/sh
# Configures and builds one build tree: scripts/build.sh DIR [cmake options...]
# Options given to a tree that is already configured are applied to it too.
set -eu
cd "$(dirname "$0")/.."
dir="$1"; shift
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
elif [ $# -gt 0 ]; then
    cmake -S . -B "$dir" "$@" >/dev/null
fi
cmake --build "$dir"
