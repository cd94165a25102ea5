#!/bin/sh
# Runs a test command with a home and XDG folders of its own, made fresh for
# the run and removed after it: a recovery copy or a setting in the user's
# home never changes a result, and no test writes there.
# own_home.sh COMMAND [ARGS...]
set -eu
home="$(mktemp -d "${TMPDIR:-/tmp}/morubira-test-home.XXXXXX")"
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/.config" "$home/.cache" "$home/runtime"
mkdir -p "$home/.local/share" "$home/.local/state"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime"
cd "$home"
"$@"
