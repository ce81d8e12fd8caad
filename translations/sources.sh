# SPDX-License-Identifier: GPL-3.0-or-later
# What the translation scripts share: where the texts are and how they are extracted. Sourced.
set -euo pipefail

TRANSLATIONS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SOURCE_ROOT=$(dirname "$TRANSLATIONS")
LANGUAGES=(de es fr)
LUPDATE=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)

# The core's and the batch front end's texts (everything but src/ui) as a gettext template.
extract_core_texts() {
    local template=$1
    (cd "$SOURCE_ROOT" &&
        find src -path src/ui -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort |
        xgettext --files-from=- -C --qt --from-code=UTF-8 --keyword=Translated \
            --keyword=ForTranslation --keyword=TranslatedCount:1,2 --add-comments=TRANSLATORS: --package-name=Sorvane -o "$template")
}

# The window's texts into a .ts file, keeping its translations; texts gone from the source
# are dropped.
extract_window_texts() {
    local ts=$1
    "$LUPDATE" -silent -no-obsolete -locations none -extensions cpp,h -I "$SOURCE_ROOT/src" \
        "$SOURCE_ROOT/src/ui" \
        -ts "$ts"
}
