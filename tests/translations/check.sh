#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source text has no translation in a shipped language, or when a translation
# drops or adds a placeholder of its source (%1 … %9 in both kinds of file, and C's %s, %d …
# where the gettext template marks a text so).
source "$(dirname "$0")/../../translations/sources.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

extract_core_texts "$work/sorvane.pot"
for language in "${LANGUAGES[@]}"; do
    po="$TRANSLATIONS/$language.po"
    if ! msgcmp "$po" "$work/sorvane.pot" 2>"$work/missing"; then
        echo "$language.po lacks translations of source texts (run translations/update):"
        cat "$work/missing"
        status=1
    fi
    # msgfmt compares the placeholders of every text the template marks as a format.
    if ! msgfmt --check -o /dev/null "$po"; then
        echo "$language.po: a translation does not keep its source's placeholders"
        status=1
    fi

    ts="$work/sorvane_$language.ts"
    cp "$TRANSLATIONS/sorvane_$language.ts" "$ts"
    extract_window_texts "$ts"
    if ! perl "$(dirname "$0")/ts_check.pl" "$ts"; then
        echo "sorvane_$language.ts: see above (run translations/update, then translate)"
        status=1
    fi
done
exit $status
