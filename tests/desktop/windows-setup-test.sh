#!/usr/bin/env bash
# The Windows packages as a user gets them: the setup program installed
# silently into a fresh 64-bit Wine prefix, the installed program started on
# an X server of the test's own with Qt's Windows platform plugin, its window
# looked at and photographed, its help window opened from the Start menu's
# Guide entry and photographed too, then the program uninstalled and nothing
# of it left in Program Files, the Start menu or the installed programs list.
# The zip is checked to hold the very same files, every program file stripped.
# Usage: windows-setup-test.sh SOURCE_DIR BUILD_DIR SCRATCH
set -euo pipefail
sources=$1 build=$2 scratch=$3
version=1.0
setup=phasorix-$version-win64-setup.exe
zip=phasorix-$version-win64.zip

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$build" && cpack -G "NSIS;ZIP" -B "$scratch/packages" >/dev/null)
for f in "$setup" "$zip"; do
    [ -f "$scratch/packages/$f" ] || { echo "cpack made no $f"; ls "$scratch/packages"; exit 1; }
    echo "made $f ($(stat -c %s "$scratch/packages/$f") bytes)"
done

# What the program loads, the guide to read outside it and the licences, nothing more.
expected=$( (cd "$sources/docs" && ls guide/*.png | sed 's|^|doc/|'; cat <<'EOF'
doc/guide.en.md
doc/guide.ru.md
Qt6Core.dll
Qt6Gui.dll
Qt6PrintSupport.dll
Qt6Widgets.dll
libgcc_s_seh-1.dll
libstdc++-6.dll
libwinpthread-1.dll
licenses/GCC-runtime.txt
licenses/GMP.txt
licenses/GPL-3.0.txt
licenses/LGPL-3.0.txt
licenses/MPFR.txt
licenses/MinGW-w64-runtime.txt
licenses/Qt.txt
phasorix-printing.dll
phasorix.exe
platforms/qwindows.dll
qt.conf
translations/qtbase_ru.qm
EOF
) | LC_ALL=C sort)
in_zip=$(cd "$scratch" && unzip -q -o "packages/$zip" -d zip && cd zip/phasorix-$version-win64 && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$in_zip" != "$expected" ]; then
    echo "the zip holds:"; echo "$in_zip"; echo "expected:"; echo "$expected"; exit 1
fi
echo "the zip holds the program, what it loads and the licences"

# The program file carries its icon, version and manifest.
exe=$scratch/zip/phasorix-$version-win64/phasorix.exe
# The resource types at the top of the resource tree, by number.
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
types=$(sed -n '/The .rsrc Resource Directory section/,$p' <<<"$headers" |
        sed -n 's/^[0-9a-f]\{3\}   Entry: ID: 0x0*\([0-9a-f]*\),.*/\1/p')
for kind in 3=ICON e=GROUP_ICON 10=VERSION 18=MANIFEST; do
    grep -qx "${kind%%=*}" <<<"$types" || { echo "phasorix.exe has no ${kind#*=} resource"; exit 1; }
done
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || { echo "not a GUI program"; exit 1; }
grep -qx "$version" <<<"$(strings -el -n 3 "$exe")" || { echo "no version $version in the version resource"; exit 1; }
echo "phasorix.exe: icon, version $version, manifest, GUI subsystem"

# Shipped stripped: no symbol table, no debugging sections.
while IFS= read -r -d '' file; do
    sections=$(x86_64-w64-mingw32-objdump -h "$file" | awk '$2 ~ /^\.debug/ {print $2}')
    [ -z "$sections" ] || { echo "${file##*/zip/} carries $(echo $sections)"; exit 1; }
    symbols=$(x86_64-w64-mingw32-nm "$file" 2>&1 | grep -vc 'no symbols' || true)
    [ "$symbols" = 0 ] || { echo "${file##*/zip/} carries $symbols symbols"; exit 1; }
done < <(find "$scratch/zip" -type f \( -name '*.exe' -o -name '*.dll' \) -print0)
echo "every program file is stripped ($(du -sk "$scratch/zip" | cut -f1) KiB unpacked)"

# Printing is loaded at the first print: the program does not link Qt's
# print support; the printing module does, and has the entry it is called by.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
grep -qx Qt6PrintSupport.dll < <(imports "$exe") && { echo "phasorix.exe links Qt6PrintSupport.dll"; exit 1; }
module=$scratch/zip/phasorix-$version-win64/phasorix-printing.dll
grep -qx Qt6PrintSupport.dll < <(imports "$module") || { echo "phasorix-printing.dll does not link Qt6PrintSupport.dll"; exit 1; }
x86_64-w64-mingw32-objdump -p "$module" | grep -qw PhasorixPrint || { echo "phasorix-printing.dll exports no PhasorixPrint"; exit 1; }
echo "phasorix.exe loads no print support; phasorix-printing.dll does, at the first print"

# An X server and a Wine prefix of the test's own.
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEARCH=win64
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 30 -u "$displayfd" number || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$number
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
wineboot --init >/dev/null 2>&1
wineserver --wait

c=$WINEPREFIX/drive_c
installed="$c/Program Files/Phasorix"
menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Phasorix"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Phasorix'

wine "$scratch/packages/$setup" /S
wineserver --wait
echo "installed:"
(cd "$installed" && find . -type f | sed 's|^\./|  |' | sort)
in_setup=$(cd "$installed" && find . -type f | sed 's|^\./||' | grep -v -x 'Uninstall.exe' | LC_ALL=C sort)
[ "$in_setup" = "$expected" ] || { echo "the setup installed other files than the zip holds"; exit 1; }
guide_link="$menu/Руководство Phasorix.lnk"
for link in "$menu/Phasorix.lnk" "$guide_link"; do
    [ -f "$link" ] || { echo "no Start-menu entry ${link##*/}"; ls -R "$c/ProgramData/Microsoft/Windows/Start Menu" || true; exit 1; }
done
# A shortcut keeps its arguments in UTF-16.
strings -el "$guide_link" | grep -qx -- '--guide' ||
    { echo "the Guide entry does not start the program with --guide"; strings -el "$guide_link"; exit 1; }
registered=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
for entry in "DisplayName    REG_SZ    Phasorix" "DisplayVersion    REG_SZ    $version" \
             "Publisher    REG_SZ    The Phasorix authors" 'DisplayIcon    REG_SZ    C:\Program Files\Phasorix\phasorix.exe'; do
    grep -qF "$entry" <<<"$registered" || { echo "installed programs list lacks: $entry"; echo "$registered"; exit 1; }
done
echo "Start-menu entries (the program, its guide) and installed programs list: name, version, publisher, icon"

# --version answers on standard output.
answer=$(wine "$installed/phasorix.exe" --version 2>/dev/null | tr -d '\r')
[[ $answer == "Phasorix $version" ]] || { echo "--version says \"$answer\""; exit 1; }
echo "--version: $answer"

# Starts the installed program with ARGUMENTS, as a Start-menu entry does, on
# Qt's Windows platform, and waits for its window TITLE; sets `id` to it.
start_installed() {   # TITLE LOG [ARGUMENTS...]
    local title=$1 log=$2 window=""
    shift 2
    (cd "$installed" && QT_QPA_PLATFORM= wine ./phasorix.exe "$@" >"$log" 2>&1) &
    for _ in $(seq 120); do
        window=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || { echo "no window titled '$title' mapped"; cat "$log"; exit 1; }
    echo "mapped: $window"
    id=$(awk '{print $1}' <<<"$window")
    sleep 2
}

# The installed program, as the Start menu starts it.
start_installed "Phasorix ][" "$scratch/phasorix.log"
geometry=$(xwininfo -id "$id" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = "614x510" ] || { echo "the window measures $geometry, not 614x510"; xwininfo -id "$id"; exit 1; }
echo "the window measures 614x510"
import -window root "$scratch/phasorix-wine-screen.png"
import -window "$id" "$scratch/phasorix-wine.png"
echo "screenshot: $scratch/phasorix-wine.png"
wine taskkill /im phasorix.exe >/dev/null 2>&1 || true
wineserver --wait

# The Guide entry: the program with the guide in front in its workbench, in
# the user's language (English here), its pictures in it.
start_installed "Guide — Phasorix" "$scratch/phasorix-guide.log" --guide
# Down to the first picture, the window after example 1, a page at a time
# as a reader pages.
for _ in 1 2; do
    xdotool windowfocus --sync "$id" key Page_Down
    sleep 0.7
done
import -window root "$scratch/phasorix-wine-guide-screen.png"
import -window "$id" "$scratch/phasorix-wine-guide.png"
echo "screenshot: $scratch/phasorix-wine-guide.png"
wine taskkill /im phasorix.exe >/dev/null 2>&1 || true
wineserver --wait

wine "$installed/Uninstall.exe" /S
wineserver --wait
left=""
[ -e "$installed" ] && left+=" Program Files: $(cd "$installed" && find . | tr '\n' ' ')"
[ -e "$menu" ] && left+=" the Start menu: $(ls "$menu" | tr '\n' ' ');"
wine reg query "$key" >/dev/null 2>&1 && left+=" the uninstall registry key;"
[ -z "$left" ] || { echo "left after uninstalling:$left"; exit 1; }
echo "uninstalled: nothing left in Program Files, the Start menu or the installed programs list"
