#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in a build folder and checks it unpacked into a scratch folder,
# never installed on this machine: its files and fields, the menu entry, the metainfo, the
# manual, the bash completion, the installed window's settings folder and help page, and
# lintian.
#
#   bash tests/package/check-package.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
# check DESCRIPTION COMMAND...: runs the command, counts a failure.
check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok      $what"
    else
        echo "FAILED  $what" >&2
        failures=$((failures + 1))
    fi
}
contains() { [[ $1 == *"$2"* ]]; }
same() {
    [[ $1 == "$2" ]] && return 0
    printf '  got:      %s\n  expected: %s\n' "$1" "$2" >&2
    return 1
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/sorvane_${version}_$(dpkg --print-architecture).deb
rm -f "$build"/sorvane_*.deb
if ! (cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || [ ! -f "$deb" ]; then
    cat "$scratch/cpack.log" >&2
    echo "FAILED  cpack -G DEB did not make $deb" >&2
    exit 1
fi
echo "ok      built $(basename "$deb")"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
check "package name and version" same "$(field Package) $(field Version)" "sorvane $version"
check "section utils" same "$(field Section)" utils
check "a maintainer" contains "$(field Maintainer)" "@"
check "a description" test "$(field Description | wc -l)" -gt 2
for library in libc6 libqt6widgets6 libstdc++6; do
    check "depends on $library (shlibdeps)" contains "$(field Depends)" "$library "
done
check "depends on the window's font" contains "$(field Depends)" fonts-urw-base35
check "depends on libcurl, which Download opens" contains "$(field Depends)" "libcurl4 (>= 7.85.0)"

# The files.
root=$scratch/root
usr=$root/usr
dpkg-deb -x "$deb" "$root"
files=(bin/sorvane bin/sorvane-batch share/applications/sorvane.desktop
    share/sorvane/sorvane-help.html share/metainfo/org.sorvane.Sorvane.metainfo.xml
    share/man/man1/sorvane-batch.1.gz share/man/man1/sorvane.1.gz
    share/bash-completion/completions/sorvane-batch
    share/doc/sorvane/copyright share/doc/sorvane/changelog.gz lib/sorvane/modules/libsorvane-imaging.so
    share/kio/servicemenus/sorvane-rename.desktop share/kio/servicemenus/sorvane-convert.desktop
    share/nemo/actions/sorvane-rename.nemo_action share/nemo/actions/sorvane-convert.nemo_action
    share/file-manager/actions/sorvane-rename.desktop
    share/file-manager/actions/sorvane-convert.desktop)
for size in 16 32 48 64 128 256; do
    files+=("share/icons/hicolor/${size}x$size/apps/sorvane.png")
done
for language in de es fr; do
    files+=("share/locale/$language/LC_MESSAGES/sorvane.mo" "share/sorvane/translations/sorvane_$language.qm")
done
for file in "${files[@]}"; do
    check "holds usr/$file" test -s "$usr/$file"
done
for size in 16 32 48 64 128 256; do
    check "icon of $size pixels" contains "$(file -b "$usr/share/icons/hicolor/${size}x$size/apps/sorvane.png")" \
        "PNG image data, $size x $size,"
done

# The installed sorvane-batch finds its catalogues under share/locale.
check "sorvane-batch speaks German with LANGUAGE=de" contains \
    "$(env -i LANG=C.UTF-8 LANGUAGE=de "$usr/bin/sorvane-batch" paint 2>&1)" "unbekannter Modus paint"

# The menu entry and the metainfo, and the version wherever the package repeats it.
check "desktop-file-validate" desktop-file-validate "$usr/share/applications/sorvane.desktop"
entry=$(cat "$usr/share/applications/sorvane.desktop")
check "menu entry takes the selected files" contains "$entry" "Exec=sorvane %F"
action() { sed -n "/^\[Desktop Action $1\]/,/^\[/p" "$usr/share/applications/sorvane.desktop"; }
check "menu entry's action Rename files" contains "$(action rename)" $'Name=Rename files\nName[de]=Dateien umbenennen'
check "menu entry's action Rename files runs Rename" contains "$(action rename)" 'Exec=sorvane --rename %F'
check "menu entry's action Convert images" contains "$(action convert)" $'Name=Convert images\nName[de]=Bilder umwandeln'
check "menu entry's action Convert images runs Convert" contains "$(action convert)" 'Exec=sorvane --convert %F'
check "appstreamcli validate" appstreamcli validate --no-net "$usr/share/metainfo/org.sorvane.Sorvane.metainfo.xml"
check "metainfo names release $version" grep -q "<release version=\"$version\"" \
    "$usr/share/metainfo/org.sorvane.Sorvane.metainfo.xml"
# The screenshots the metainfo names are the window's, taken by tools/appstream-screenshots.sh.
screenshots=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../packaging/screenshots" && pwd)
mapfile -t shots < <(grep -o 'screenshots/[a-z]*\.png' "$usr/share/metainfo/org.sorvane.Sorvane.metainfo.xml")
check "metainfo names the screenshots of the four modes" test "${#shots[@]}" -eq 4
for shot in "${shots[@]}"; do
    check "$shot is a picture of the window" contains "$(file -b "$screenshots/${shot#screenshots/}")" \
        "PNG image data"
done
check "changelog's newest entry is $version" contains "$(zcat "$usr/share/doc/sorvane/changelog.gz" | head -1)" \
    "sorvane ($version)"

# The file managers' context menus. Dolphin's service menus are of KDE's type Service, which the
# validator knows; it checks them whole but for the two keys that make them service menus,
# MimeType and Actions, which its rules allow in applications only.
service_menu_faults() {
    desktop-file-validate "$1" 2>&1 |
        grep -v -E 'key "(MimeType|Actions)" is present in group "Desktop Entry", but the type is "Service"' || true
}
image_types='image/bmp;image/gif;image/jpeg;image/png;image/tiff;image/webp;image/avif;'
# menu_case FILE NAME MODE MIMETYPES-LINE: the file offers NAME, runs sorvane in MODE on the
# selection, and is offered for the MIME types given.
menu_case() {
    local text
    text=$(cat "$usr/$1")
    check "$1 offers $2" contains "$text" "Name=$2"
    check "$1 runs sorvane --$3 on the selection" contains "$text" "Exec=sorvane --$3 %F"
    check "$1 is offered for $4" grep -qxF "$4" "$usr/$1"
}
for menu in rename convert; do
    file=share/kio/servicemenus/sorvane-$menu.desktop
    check "$file is valid but for its service menu keys" same "$(service_menu_faults "$usr/$file")" ""
    check "$file is a Dolphin service menu" grep -qx 'X-KDE-ServiceTypes=KonqPopupMenu/Plugin' "$usr/$file"
    check "$file names its action" grep -qx "Actions=$menu;" "$usr/$file"
    nemo=share/nemo/actions/sorvane-$menu.nemo_action
    check "$nemo is a Nemo action for a selection" grep -qx 'Selection=notnone' "$usr/$nemo"
    check "$nemo starts in the Nemo Action group" same "$(grep -v '^#' "$usr/$nemo" | head -1)" "[Nemo Action]"
    action=share/file-manager/actions/sorvane-$menu.desktop
    check "$action is a file-manager action" grep -qx 'Type=Action' "$usr/$action"
    profile=$(sed -n 's/^Profiles=\(.*\);$/\1/p' "$usr/$action")
    check "$action has its profile $profile" grep -qxF "[X-Action-Profile $profile]" "$usr/$action"
done
menu_case share/kio/servicemenus/sorvane-rename.desktop "Rename with Sorvane" rename \
    "MimeType=application/octet-stream;inode/directory;"
menu_case share/kio/servicemenus/sorvane-convert.desktop "Convert with Sorvane" convert "MimeType=$image_types"
menu_case share/nemo/actions/sorvane-rename.nemo_action "Rename with Sorvane" rename "Extensions=any;"
menu_case share/nemo/actions/sorvane-convert.nemo_action "Convert with Sorvane" convert "Mimetypes=$image_types"
menu_case share/file-manager/actions/sorvane-rename.desktop "Rename with Sorvane" rename "MimeTypes=all/all;"
menu_case share/file-manager/actions/sorvane-convert.desktop "Convert with Sorvane" convert "MimeTypes=$image_types"

# The command line and its manual.
batch=$usr/bin/sorvane-batch
check "sorvane-batch --version" same "$("$batch" --version)" "sorvane-batch $version"
help=$("$batch" --help) || help=""
check "sorvane-batch --help" test -n "$help"
mapfile -t help_options < <(grep -o -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u)
mapfile -t help_commands < <(sed -n -E 's/^(Usage:)? +sorvane-batch ([a-z]+).*/\2/p' <<<"$help")
manual() { LC_ALL=C MANWIDTH=200 man --nh --nj --warnings -l "$1" 2>"$scratch/man.err"; }
page=$(manual "$usr/share/man/man1/sorvane-batch.1.gz") || page=""
check "man -l renders sorvane-batch.1 without warnings" test -n "$page" -a ! -s "$scratch/man.err"
for section in SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
    check "manual has $section" grep -q "^$section\$" <<<"$page"
done
synopsis=$(sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' <<<"$page")
for command in "${help_commands[@]}"; do
    check "manual's synopsis has $command" contains "$synopsis" "sorvane-batch $command"
done
for option in "${help_options[@]}"; do
    check "manual has $option" contains "$page" "$option"
done
check "man -l renders sorvane.1 without warnings" test -n "$(manual "$usr/share/man/man1/sorvane.1.gz")" \
    -a ! -s "$scratch/man.err"

# The licence: GPL-3.0-or-later in the machine-readable copyright file and in the metainfo.
copyright=$(cat "$usr/share/doc/sorvane/copyright")
check "copyright file is machine-readable" contains "$copyright" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
check "copyright file names GPL-3.0-or-later" contains "$copyright" "License: GPL-3.0-or-later"
check "metainfo states the project licence" contains \
    "$(cat "$usr/share/metainfo/org.sorvane.Sorvane.metainfo.xml")" "<project_license>GPL-3.0-or-later</project_license>"

# The image library is loaded from the module under usr/lib/sorvane/modules, never linked into the
# programs themselves.
# libcurl is opened at the first download: both stay out of the programs' own links.
for program in sorvane sorvane-batch; do
    check "$program links no libvips" bash -c "! readelf -d '$usr/bin/$program' | grep -q vips"
    check "$program links no libcurl" bash -c "! readelf -d '$usr/bin/$program' | grep -q curl"
done
images=$scratch/images
mkdir -p "$images"
printf 'GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;' \
    >"$images/dot.gif"
# All of the output, not a pipe into head: rows stream, and a reader that leaves early would
# end the program with SIGPIPE before its last line.
converted=$("$batch" convert --json "$images" 2>/dev/null) || converted=""
converted=$(head -n 1 <<<"$converted")
check "sorvane-batch converts through its image module" \
    contains "$converted" '"status": "preview"'

# The bash completion: the sorted words it offers for a command line whose last word is the
# one being completed.
completions() {
    bash -c 'source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _sorvane_batch
        printf "%s\n" "${COMPREPLY[@]}"' _ "$usr/share/bash-completion/completions/sorvane-batch" \
        sorvane-batch "$@" | sort | paste -sd ' '
}
tree=$scratch/tree
mkdir -p "$tree/my photos" "$tree/music"
touch "$tree/notes.txt"
completion_cases=(
    "|convert download find rename undo"
    "-|--help --version"
    "rename|--sort||created modified name none size taken"
    "rename|--sort|=|n|name none"
    "convert|--s|--save-preset --sharpen --size --skip-if-not-smaller --strip-gps --subfolders"
    "convert|--format|w|webp"
    "convert|--watermark-position|bottom-|bottom-left bottom-right"
    "convert|--watermark-image|$tree/n|$tree/notes.txt"
    "convert|--existing|re|rename replace"
    "convert|--existing|skip|$tree/m|$tree/music $tree/my photos"
    "find|$tree/m|$tree/music $tree/my photos"
    "find|--filter||"
    "find|--filter|jpg|$tree/|$tree/music $tree/my photos"
    "rename|--apply|--log|$tree/n|$tree/notes.txt"
    "rename|--undo-log|$tree/n|$tree/notes.txt"
    "undo|$tree/|$tree/music $tree/my photos $tree/notes.txt"
    "download|http://example.com/<1..3>|$tree/|$tree/music $tree/my photos"
    "download|--recurse|$tree/|"
    "download|--no|--no-parent --no-same-host"
    "download|--cookies|$tree/n|$tree/notes.txt"
    "download|--list|$tree/n|$tree/notes.txt"
    "download|--accept|jpg|--reject|gif|--keep-pages|http://h/|$tree/m|$tree/music $tree/my photos"
    "download|--f|--filter --follow-pages"
    "download|--con|--content-disposition"
    "download|--new|--newer-only"
    "download|--rem|--remote-time"
    "download|--checksum|--checksum --checksums"
    "download|--checksums|$tree/n|$tree/notes.txt"
    "download|--checksum|sha256=0|http://h/|$tree/m|$tree/music $tree/my photos"
    "download|--name|#1.jpg|http://h/[1-3]|$tree/m|$tree/music $tree/my photos"
    "download|--header|=|Accept: */*|$tree/m|"
    "download|--parallel||"
    "download|--limit-rate|500K|--wait|0.5|--user-agent|x|--referer|http://h/|--retries|2|--max-depth|1|$tree/m|"
    "download|--mirror|--ignore-robots|http://h/<1..3>|$tree/m|$tree/music $tree/my photos"
)
for line in "${completion_cases[@]}"; do
    IFS='|' read -r -a words <<<"$line|"
    expected=${words[-1]}
    unset 'words[-1]'
    check "completes 'sorvane-batch ${words[*]}'" same "$(completions "${words[@]}")" "$expected"
done
offered=$(for command in find rename convert download undo; do completions "$command" --; done
    completions -)
for option in "${help_options[@]}"; do
    check "completion offers $option" contains " $(paste -sd ' ' <<<"$offered") " " $option "
done

# The installed window keeps its settings in the user's configuration folder: it is closed
# by SIGTERM as from its close box, once its handler is in place.
home=$scratch/home
mkdir -p "$home"
HOME=$home XDG_CONFIG_HOME=$home/config QT_QPA_PLATFORM=offscreen "$usr/bin/sorvane" \
    >"$scratch/window.log" 2>&1 &
window=$!
catches_sigterm() {
    local caught
    caught=$(sed -n 's/^SigCgt:\s*//p' "/proc/$window/status" 2>/dev/null) || return 1
    [ -n "$caught" ] && (((16#$caught >> 14) & 1))
}
for ((i = 0; i < 600 && ! $(catches_sigterm && echo 1 || echo 0); i++)); do
    sleep 0.1
done
kill -TERM "$window" 2>/dev/null || true
for ((i = 0; i < 600; i++)); do
    kill -0 "$window" 2>/dev/null || break
    sleep 0.1
done
kill -KILL "$window" 2>/dev/null || true
window_status=0
wait "$window" || window_status=$?
check "window closes on SIGTERM with status 0" same "$window_status" 0
check "window wrote \$XDG_CONFIG_HOME/sorvane/config.dat" \
    same "$(head -c 6 "$home/config/sorvane/config.dat" 2>/dev/null | od -An -c | tr -s ' ')" \
    " 1 . 0 6 \r \n"
check "window wrote nothing beside the program" test ! -e "$usr/bin/config.dat"
[ "$failures" -eq 0 ] || cat "$scratch/window.log" >&2

# "More info" of the real window finds the help page in the unpacked share/sorvane.
more_info=$(SORVANE_UNPACKED_PREFIX=$usr QT_QPA_PLATFORM=offscreen "$build/tests/ui_tests" \
    --gtest_filter=MoreInfo.OpensTheHelpPageOfAnUnpackedPackage 2>&1) || true
check "More info opens usr/share/sorvane/sorvane-help.html" contains "$more_info" "[  PASSED  ] 1 test."

# lintian: errors fail; warnings and notes are listed.
lintian_status=0
lintian --fail-on error --display-info "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -E '^[EWIP]:' "$scratch/lintian.log" || true
check "lintian reports no errors" same "$lintian_status" 0

if [ "$failures" -gt 0 ]; then
    echo "$failures package checks failed" >&2
    exit 1
fi
echo "all package checks passed"
