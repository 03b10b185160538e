#!/usr/bin/env bash
# What the desktop finds after installing, checked file by file and by the
# desktop's own validators.
#   install-test.sh install BUILD_DIR SCRATCH   `cmake --install` under a scratch root
#   install-test.sh package BUILD_DIR SCRATCH [SANITIZERS]
#                                               the Debian package, unpacked with dpkg -x
set -euo pipefail
mode=$1 build=$2 scratch=$3 sanitize=${4:-}
id=org.phasorix.Phasorix

rm -rf "$scratch"
mkdir -p "$scratch/root"
root=$scratch/root

case $mode in
install)
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
    ;;
package)
    if [ -n "$sanitize" ]; then
        echo "skipped: this build carries sanitizers ($sanitize); the package is made from the Release build"
        exit 77
    fi
    (cd "$build" && cpack -G DEB -B "$scratch" >/dev/null)
    debs=("$scratch"/phasorix_*.deb)
    [ -f "${debs[0]}" ] || { echo "cpack made no .deb"; exit 1; }
    dpkg-deb --info "${debs[0]}" | sed 's/^/  /'
    dpkg -x "${debs[0]}" "$root"

    # Everything the program loads at run time is a dependency: the Qt and
    # MPFR libraries it links, Qt's platform plugins (Wayland's too), Qt's
    # translations and the substitute fonts.
    depends=$(dpkg-deb --field "${debs[0]}" Depends)
    for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libmpfr6 qt6-qpa-plugins qt6-wayland \
                  qt6-translations-l10n fonts-sil-andika fonts-liberation2 fonts-dejavu-core; do
        [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] ||
            { echo "Depends lacks $needed: $depends"; exit 1; }
    done
    ;;
*)
    echo "unknown mode $mode"; exit 2
    ;;
esac

failed=0
expect() {
    if [ -f "$root/$1" ]; then echo "ok   /$1"; else echo "MISSING /$1"; failed=1; fi
}
expect usr/bin/phasorix
expect usr/share/applications/$id.desktop
expect usr/share/metainfo/$id.metainfo.xml
for size in 16 32 48; do expect usr/share/icons/hicolor/${size}x${size}/apps/$id.png; done
expect usr/share/icons/hicolor/scalable/apps/$id.svg
# The guide for learners to read outside the program (F1 shows the copy
# built into it), in the documentation folder.
doc=usr/share/doc/phasorix
for language in ru en; do expect $doc/guide.$language.md; done
[ -x "$root/usr/bin/phasorix" ] || { echo "/usr/bin/phasorix is not executable"; failed=1; }
((failed == 0)) || exit 1

# Beside the guides, the pictures they show, at the relative paths they link
# them by, and nothing else.
pictures=$(cd "$root/$doc" && grep -oh '](guide/[^)]*\.png)' guide.ru.md guide.en.md | sed 's/^](\(.*\))$/\1/' | sort -u)
[ -n "$pictures" ] || { echo "the guides show no pictures"; exit 1; }
for picture in $pictures; do expect $doc/$picture; done
((failed == 0)) || exit 1
docs=$(cd "$root/$doc" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' guide.en.md guide.ru.md $pictures | sort)
[ "$docs" = "$wanted" ] || { echo "/$doc holds other files than the guides and their pictures:"; diff <(echo "$wanted") <(echo "$docs"); exit 1; }

# The printing module the program loads at its first print, in the
# program's own library folder, where the program looks for it.
printing=$(cd "$root" && find usr/lib -name phasorix-printing.so 2>/dev/null)
if [[ $printing =~ ^usr/lib/([a-z0-9_]+-linux-gnu/)?phasorix/phasorix-printing\.so$ ]]; then
    echo "ok   /$printing"
else
    echo "the printing module is not in the program's library folder: ${printing:-none}"; exit 1
fi
# The program looks for it there, by the path from its own folder it was
# built with (a text of the program's, in UTF-16), and it loads with its
# entry.
from_program=$(realpath --relative-to="$root/usr/bin" "$root/$(dirname "$printing")")
python3 -c 'import sys; sys.exit(("/" + sys.argv[2]).encode("utf-16-le") not in open(sys.argv[1], "rb").read())' \
        "$root/usr/bin/phasorix" "$from_program" ||
    { echo "the program does not look for its printing module in /usr/bin/$from_program"; exit 1; }
# A sanitized module needs its sanitizer's runtime loaded first, as a
# sanitized program has it (and Python's own allocations are no leak of ours).
asan=$(ldd "$root/$printing" | sed -n 's/^[[:space:]]*libasan[^ ]* => \([^ ]*\).*/\1/p')
LD_PRELOAD=$asan ASAN_OPTIONS=detect_leaks=0 \
    python3 -c 'import ctypes, sys; ctypes.CDLL(sys.argv[1]).PhasorixPrint' "$root/$printing" ||
    { echo "the printing module does not load or has no entry PhasorixPrint"; exit 1; }
# A start loads no print support: the program does not link it, the module does.
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
grep -q '^libQt6PrintSupport' < <(needed "$root/usr/bin/phasorix") &&
    { echo "/usr/bin/phasorix links Qt's print support"; exit 1; }
grep -q '^libQt6PrintSupport' < <(needed "$root/$printing") ||
    { echo "the printing module does not link Qt's print support"; exit 1; }

# Nothing else: no test programs, libraries or headers of the build.
extra=$(cd "$root" && find . -type f | grep -v -E "^\./usr/(bin/phasorix|share/(applications|metainfo|icons/hicolor|doc/phasorix)/)" |
        grep -v -x "\./$printing" || true)
[ -z "$extra" ] || { echo "unexpected files:"; echo "$extra"; exit 1; }

# The menu entry and the software-centre description, as installed, by the
# desktop's validators. The entry validates clean: a hint counts too (two
# main categories, say, which list the program twice in some menus)...
entry=$root/usr/share/applications/$id.desktop
report=$(desktop-file-validate "$entry" 2>&1) || { echo "$report"; exit 1; }
[ -z "$report" ] || { echo "desktop-file-validate: $report"; exit 1; }
appstreamcli validate-tree --no-net "$root"

# ...and what neither checks: the entry starts an installed program and shows
# an installed icon, and the description leads to the installed entry.
program=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$root/usr/share/metainfo/$id.metainfo.xml")
[ -x "$root/usr/bin/$program" ] || { echo "Exec=$program is not installed in /usr/bin"; exit 1; }
for size in 16x16 32x32 48x48; do
    [ -f "$root/usr/share/icons/hicolor/$size/apps/$icon.png" ] || { echo "Icon=$icon has no $size picture"; exit 1; }
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || { echo "Icon=$icon has no scalable picture"; exit 1; }
[ -f "$root/usr/share/applications/$launchable" ] || { echo "the metainfo launches $launchable, not installed"; exit 1; }
echo "entry, icon, program and metainfo agree"

# The desktop entry's action opens the guide.
action=$(sed -n '/^\[Desktop Action guide\]/,/^\[/s/^Exec=//p' "$entry")
[ "$action" = "$program --guide" ] || { echo "the Guide action runs \"$action\""; exit 1; }

# The installed program itself: --version answers without a window system,
# and on an X server of its own --guide and F1 open the guide built into it,
# in the user's language, whatever is installed beside it.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/phasorix" --version)
[[ $version == "Phasorix "[0-9]* ]] || { echo "--version says \"$version\""; exit 1; }
echo "--version: $version"

# -noreset: the server stays as it is when the last program closes, so the
# next one never meets it resetting.
exec 5< <(Xvfb -displayfd 1 -screen 0 1600x900x24 -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
read -r -t 30 display <&5 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$display
# On that server, whatever platform the tests around run on.
export QT_QPA_PLATFORM=xcb
# libxkbcommon-x11 copies the server's keymap names with strndup from buffers
# that end where the name does; AddressSanitizer's strict string checks take
# that for an overflow. The program is checked as strictly everywhere else.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS=${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}; fi
program_pid=
# The server is gone, its socket too, before the next test may start one on
# the same display.
stop() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}
trap stop EXIT

window_titled() {   # TITLE: waits up to 20 s for a top-level window with that title
    local i
    for i in $(seq 200); do
        xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\":" && return 0
        sleep 0.1
    done
    return 1
}

geometry() {   # TITLE: the window's left, top, width and height
    xwininfo -name "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                               /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

apart() {   # TITLE...: true when no two of the windows overlap
    local a b
    for a in "$@"; do
        for b in "$@"; do
            [[ "$a" < "$b" ]] || continue
            read -r ax ay aw ah < <(geometry "$a")
            read -r bx by bw bh < <(geometry "$b")
            if (( ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah )); then
                echo "\"$a\" ($ax,$ay ${aw}x$ah) overlaps \"$b\" ($bx,$by ${bw}x$bh)"
                return 1
            fi
        done
    done
}

for locale in ru_RU.UTF-8 C.UTF-8; do
    # The guide opens in the workbench, whose title names the tool in front.
    case $locale in
        ru_*) title="Руководство — Phasorix"; diagram="Векторная диаграмма — Phasorix" ;;
        *) title="Guide — Phasorix"; diagram="Phasor diagram — Phasorix" ;;
    esac
    for how in --guide F1; do
        if [ "$how" = --guide ]; then
            LC_ALL= LANGUAGE= LANG=$locale "$root/usr/bin/phasorix" --guide &
        else
            LC_ALL= LANGUAGE= LANG=$locale "$root/usr/bin/phasorix" &
        fi
        program_pid=$!
        window_titled "Phasorix ][" || { echo "$how, $locale: no main window"; exit 1; }
        if [ "$how" = F1 ]; then
            xdotool search --name '^Phasorix \]\[$' windowfocus --sync
            xdotool key F1
        fi
        window_titled "$title" || { echo "$how, $locale: no window \"$title\""; xwininfo -root -tree; exit 1; }
        echo "$how, $locale: \"$title\" open beside \"Phasorix ][\""
        if [ "$how" = F1 ]; then
            # F2 with the guide open: the diagram comes in front in the same
            # workbench, which stays apart from the main window.
            xdotool search --name '^Phasorix \]\[$' windowfocus --sync
            xdotool key F2
            window_titled "$diagram" || { echo "F2, $locale: no diagram in front"; exit 1; }
            sleep 0.5
            apart "Phasorix ][" "$diagram" || exit 1
            echo "F2, $locale: \"$diagram\" in front, apart from \"Phasorix ][\""
        fi
        kill "$program_pid"
        wait "$program_pid" 2>/dev/null || true
        program_pid=
    done
done
