#!/bin/sh
# One check of the installed tree: check_installed.sh CHECK STAGE VERSION
#   files     every file in its place, the icons at their sizes
#   desktop   the desktop entry is valid and names what is installed
#   metainfo  the AppStream metainfo is valid and tells this version
#   man       the man pages format without a warning and list every subcommand
#   programs  --help and --version, and render found through the installed link
set -eu
check="$1"
stage="$2"
version="$3"
app_id=org.morubira.Morubira
share="$stage/share"
failures=0
fail() { echo "install $check: $*" >&2; failures=$((failures + 1)); }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

case "$check" in
files)
    for f in bin/morubira libexec/morubira/morubira-cli libexec/morubira/morubira-render; do
        [ -x "$stage/$f" ] || fail "$f is missing or not executable"
    done
    # The CLI finds morubira-render beside its real file, so PATH holds only a link.
    [ -L "$stage/bin/morubira-cli" ] || fail "bin/morubira-cli is not a link"
    [ "$(readlink -f "$stage/bin/morubira-cli")" = "$(readlink -f "$stage/libexec/morubira/morubira-cli")" ] ||
        fail "bin/morubira-cli does not lead to libexec/morubira/morubira-cli"
    [ ! -e "$stage/bin/morubira-render" ] || fail "morubira-render is on PATH"
    for f in "applications/$app_id.desktop" "metainfo/$app_id.metainfo.xml" "mime/packages/$app_id.xml" \
             "icons/hicolor/scalable/apps/$app_id.svg" man/man6/morubira.6.gz man/man6/morubira-cli.6.gz; do
        [ -s "$share/$f" ] || fail "share/$f is missing"
    done
    for size in 16 22 24 32 48 64 128 256; do
        png="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        got="$(identify -format '%m %wx%h' "$png" 2>/dev/null || echo missing)"
        [ "$got" = "PNG ${size}x${size}" ] || fail "icon $size: $got"
    done
    ;;
desktop)
    entry="$share/applications/$app_id.desktop"
    desktop-file-validate "$entry" || fail "desktop-file-validate refused it"
    key() { sed -n "s/^$1=//p" "$entry"; }
    [ "$(key 'Name\[ja\]')" = "もるびら" ] || fail "Name[ja] is '$(key 'Name\[ja\]')'"
    [ "$(key Name)" = "Morubira" ] || fail "Name is '$(key Name)'"
    for category in Game LogicGame; do
        case ";$(key Categories)" in *";$category;"*) ;; *) fail "Categories lack $category: $(key Categories)" ;; esac
    done
    [ "$(key Icon)" = "$app_id" ] || fail "Icon names $(key Icon)"
    [ "$(key Exec | cut -d' ' -f1)" = morubira ] || fail "Exec is '$(key Exec)'"
    mime="$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$share/mime/packages/$app_id.xml")"
    [ "$(key MimeType)" = "$mime;" ] || fail "MimeType '$(key MimeType)' is not the installed type '$mime'"
    ;;
metainfo)
    info="$share/metainfo/$app_id.metainfo.xml"
    appstreamcli validate --no-net --strict "$info" || fail "appstreamcli validate refused it"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$info" ||
        fail "the launchable is not the installed desktop entry"
    newest="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$info" | head -n 1)"
    [ "$newest" = "$version" ] || fail "newest release is '$newest', the project is $version"
    ;;
man)
    for page in morubira morubira-cli; do
        gz="$share/man/man6/$page.6.gz"
        zcat "$gz" > "$work/$page.6"
        LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$work/$page.6" 2> "$work/warnings"
        [ ! -s "$work/warnings" ] || fail "$page.6: $(cat "$work/warnings")"
        grep -q "^\.TH .*\"morubira $version\"" "$work/$page.6" || fail "$page.6 does not carry version $version"
    done
    # Every subcommand the CLI offers is described in its page.
    "$stage/bin/morubira-cli" --help > "$work/help"
    commands="$(sed -n 's/^ *morubira-cli \([a-z][a-z]*\).*/\1/p' "$work/help" | sort -u)"
    [ -n "$commands" ] || fail "morubira-cli --help lists no subcommand"
    for c in $commands; do
        grep -q "^\.BI $c \"" "$work/morubira-cli.6" || fail "morubira-cli.6 has no entry for '$c'"
        grep -q "^\.B morubira\\\\-cli $c\b" "$work/morubira-cli.6" || fail "morubira-cli.6's synopsis lacks '$c'"
    done
    ;;
programs)
    # Answered before Qt starts: no display, no platform.
    for program in morubira morubira-cli; do
        for option in --version -V; do
            got="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$stage/bin/$program" "$option")" ||
                fail "$program $option failed"
            [ "$got" = "$program $version" ] || fail "$program $option says '$got'"
        done
        for option in --help -h; do
            env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$stage/bin/$program" "$option" \
                > "$work/out" 2> "$work/err" || fail "$program $option failed"
            grep -q -- '--version' "$work/out" || fail "$program $option does not mention --version"
            [ ! -s "$work/err" ] || fail "$program $option wrote to stderr: $(cat "$work/err")"
        done
    done
    printf '  10  10\r\n' > "$work/Morubira001.txt"
    for r in 1 2 3 4 5 6 7 8 9 10; do printf '3.........\r\n' >> "$work/Morubira001.txt"; done
    "$stage/bin/morubira-cli" render "$work/Morubira001.txt" --png "$work/out.png" --unit 5 ||
        fail "the installed morubira-cli render failed"
    [ "$(identify -format '%m' "$work/out.png" 2>/dev/null)" = PNG ] || fail "render wrote no PNG"
    ;;
*)
    echo "check_installed.sh: unknown check '$check'" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "install $check: ok"
