# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/run and scripts/test: installs the Debian packages that are missing and
# builds Sorvane. Sourced, not run.
set -euo pipefail

SORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

SORVANE_PACKAGES=(
    cmake g++ make pkg-config
    nlohmann-json3-dev
    libcurl4-openssl-dev
    libssl-dev # SHA-256 of downloads checked against a checksum
    libgtest-dev
    libcpp-httplib-dev # the HTTP server of the download tests
    libexif-dev        # the date a photo was taken, read by Rename; the tests write EXIF with it
    libexiv2-dev       # the same from PNG, WebP and raw files
    libheif-dev        # and from HEIC and AVIF
    libtag1-dev        # a song's tags, for Rename's tokens
    qt6-base-dev
    libvips-dev # images; its ImageMagick module reads and writes BMP
    libpcre2-dev     # regular expressions of find and replace
    fonts-urw-base35 # Nimbus Sans Narrow, the window's font
    help2man         # the manual page of sorvane-batch, made from its --help
    librsvg2-bin     # the menu icon's sizes, drawn from its SVG
    gettext                # the translations of the core and sorvane-batch: msgfmt, xgettext
    qt6-l10n-tools         # the window's translations: lrelease, lupdate
    qt6-translations-l10n  # Qt's own texts (the standard buttons) in the user's language
)

# What only the test command needs: building the Debian package and checking it.
SORVANE_TEST_PACKAGES=(
    dpkg-dev file # cpack's DEB generator and its library dependencies
    desktop-file-utils appstream lintian man-db
    fonts-dejavu-core fonts-noto-core # desktop fonts the window's layout is tested at
    dosfstools fusefat # a FAT image mounted through FUSE: the tests' folder that folds case
    dbus-daemon        # a session bus of the tests' own, for the desktop's progress and notices
    clang libclang-rt-dev # the fuzz targets: clang's libFuzzer and sanitizer runtimes
    curl # the download tests ask curl for the same address fields and compare the requests
    wget # and wget for the same crawl rules, comparing the files kept
)

# install_missing_packages [PACKAGE...]: those of the packages (SORVANE_PACKAGES when none
# are named) that are not installed yet.
install_missing_packages() {
    local wanted=("$@") missing=()
    [ $# -gt 0 ] || wanted=("${SORVANE_PACKAGES[@]}")
    for package in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

# build_sorvane DIR [cmake options...]
build_sorvane() {
    local dir=$1
    shift
    cmake -S "$SORVANE_ROOT" -B "$SORVANE_ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$SORVANE_ROOT/$dir" -j "$(nproc)"
}
