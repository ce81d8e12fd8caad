#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots that the AppStream file names, from the window itself, into
# packaging/screenshots: bash tools/appstream-screenshots.sh [BUILD_FOLDER]
# The window is drawn offscreen at its own font, with a small folder of photos listed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
out=$root/packaging/screenshots
# A folder under the home folder, where a user's photos are, reads better in the folder box
# than a scratch folder's name. Only what this script makes is removed again.
pictures="$HOME/Pictures"
made_pictures=0
[ -d "$pictures" ] || { mkdir -p "$pictures" && made_pictures=1; }
photos="$pictures/Holiday 2026"
[ ! -e "$photos" ] || photos=$(mktemp -d "$pictures/Holiday-XXXXXX")
scratch=$(mktemp -d)
cleanup() {
    rm -rf "$photos" "$scratch"
    [ "$made_pictures" = 0 ] || rmdir "$pictures" 2>/dev/null || true
}
trap cleanup EXIT

mkdir -p "$photos" "$out"
sizes=(412000 538000 377000 1104000 293000 2600)
names=(IMG_0412.JPG IMG_0413.JPG IMG_0414.JPG IMG_0415.JPG DSC_1180.JPG Notes.TXT)
for i in "${!names[@]}"; do
    head -c "${sizes[$i]}" /dev/zero >"$photos/${names[$i]}"
done
# The state and settings of this run stay in the scratch folder.
XDG_CONFIG_HOME=$scratch/config XDG_STATE_HOME=$scratch/state QT_QPA_PLATFORM=offscreen \
    "$build/tools/sorvane-screenshots" "$out" --folder "$photos/"
echo "Screenshots written to $out"
