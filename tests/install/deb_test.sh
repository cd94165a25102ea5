#!/bin/sh
# The Debian package as a user gets it: built by CPack, its dependencies read,
# installed with apt-get, the window started and seen, the package removed.
# Run inside xvfb-run: deb_test.sh BUILD_DIR VERSION
# Installing needs root (CI runs as root); elsewhere the test stops after
# reading the package and reports itself skipped.
set -eu
build="$1"
version="$2"
work="$(mktemp -d)"
pid=""
installed=""
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    if [ -n "$installed" ]; then
        apt-get purge -y -q -o DPkg::Lock::Timeout=120 morubira >/dev/null 2>&1 ||
            echo "deb: could not remove the package again" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "deb: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$work"/pkg/morubira_"$version"_*.deb)"
echo "deb: built $(basename "$deb"), $(du -k "$deb" | cut -f1) kB"

depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6core6 fonts-ipafont-gothic; do
    case ", $depends," in *", $needed "*|*", $needed,"*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done
contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/morubira ./usr/bin/morubira-cli ./usr/libexec/morubira/morubira-render \
         ./usr/share/applications/org.morubira.Morubira.desktop; do
    echo "$contents" | grep -q " $f\( \|$\)" || fail "the package lacks $f"
done

if [ "$(id -u)" -ne 0 ]; then
    echo "deb: skipped: installing the package needs root; the package was built and read"
    exit 77
fi
if dpkg-query -W -f='${Status}' morubira 2>/dev/null | grep -q "install ok installed"; then
    echo "deb: skipped: a morubira package is installed on this machine and this test would remove it"
    exit 77
fi

# Other build trees on this machine may run this test at the same time.
exec 9>"${TMPDIR:-/tmp}/morubira-deb-test.lock"
flock -w 300 9 || fail "another run of this test held the package lock for 300 seconds"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o DPkg::Lock::Timeout=120 "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install failed"; }
[ "$(/usr/bin/morubira --version)" = "morubira $version" ] || fail "the installed morubira has another version"
# dpkg's triggers registered the type and the desktop entry.
grep -q 'application/x-morubira' /usr/share/mime/globs2 || fail "the MIME type is not in the system's database"
grep -q '^application/x-morubira=.*org.morubira.Morubira.desktop' /usr/share/applications/mimeinfo.cache ||
    fail "the desktop entry is not registered for the MIME type"
man -w morubira-cli >/dev/null || fail "man cannot find morubira-cli"

# Started as the desktop would: by name from PATH, in a fresh home folder.
mkdir -p "$work/home"
(cd "$work/home" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_STATE_HOME="$work/home/.local/state" exec morubira) &
pid=$!
win="$(timeout 60 xdotool search --sync --onlyvisible --name 'もるびら' | head -n 1)" || true
[ -n "$win" ] || fail "no window of the installed morubira appeared"
# The desktop ties the window to its entry (and icon) by this class.
wm_class="$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.morubira.Morubira.desktop)"
xdotool search --class "^$wm_class\$" | grep -qx "$win" ||
    fail "the window's class is not the desktop entry's StartupWMClass '$wm_class'"
sleep 1
import -window root "$work/shot.png"
colours="$(convert "$work/shot.png" -format '%k' info:)"
# The sample board alone shows the maroon ground, the light blue squares,
# yellow clues, black lines and text: a blank screen has one colour.
[ "$colours" -ge 5 ] || fail "the screen shows only $colours colours"
echo "deb: window $win shown with $colours colours"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

apt-get purge -y -q -o DPkg::Lock::Timeout=120 morubira >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get purge failed"; }
installed=""
[ ! -e /usr/bin/morubira ] || fail "/usr/bin/morubira is still there after removal"
echo "deb: installed, started and removed"
