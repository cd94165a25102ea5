#!/bin/sh
# Installs every Debian package the build, the tests and the program need.
# Safe to run again: only missing packages are installed.
# A minimal Debian root lacks some of them: file, for one, which CPack needs
# to read the package's library dependencies.
set -eu

PACKAGES="
cmake ninja-build g++ clang libclang-rt-14-dev
libgtest-dev libgmock-dev libbenchmark-dev
libcadical-dev
qt6-base-dev qt6-base-dev-tools libgl-dev libvulkan-dev qt6-translations-l10n
fonts-ipafont-gothic
xvfb xauth xdotool xclip x11-apps imagemagick poppler-utils
librsvg2-bin dpkg-dev file appstream desktop-file-utils shared-mime-info groff-base man-db
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "setup: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi

echo "setup: installing$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
