#!/bin/sh
# Installs the build into a fresh folder, as a package would lay it out, and
# builds the MIME cache there as the system's trigger would.
# install_stage.sh BUILD_DIR STAGE
set -eu
build="$1"
stage="$2"
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
update-mime-database "$stage/share/mime"
