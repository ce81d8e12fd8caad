#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots that the AppStream file names, from the window itself, into
# packaging/screenshots: bash tools/appstream-screenshots.sh [BUILD_FOLDER]
# The window is drawn offscreen at its own font, with a small folder of photos listed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
out=$root/packaging/screenshots
# A short path reads better in the folder box than a scratch folder's name.
photos="/tmp/Holiday 2026"
[ ! -e "$photos" ] || photos=$(mktemp -d)/Holiday
scratch=$(mktemp -d)
trap 'rm -rf "$photos" "$scratch"' EXIT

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
