// SPDX-License-Identifier: GPL-3.0-or-later
#include "mnemonics.h"

#include <gtest/gtest.h>
#include <map>

namespace sorvane::ui {

// Walks the captions once and remembers which caption took each letter. A failure does not end the
// walk, so one call reports every missing or repeated letter.
void ExpectMnemonicsOfTheirOwn(const QStringList& captions) {
    std::map<QChar, QString> taken;
    for (const QString& caption : captions) {
        const qsizetype mark = caption.indexOf('&');
        if (mark < 0 || mark + 1 >= caption.size()) {
            ADD_FAILURE() << "no mnemonic: " << caption.toStdString();
            continue;
        }
        // Lower case, so "&File" and "&find" clash on f.
        const QChar key = caption[mark + 1].toLower();
        EXPECT_FALSE(taken.count(key))
            << caption.toStdString() << " and " << taken[key].toStdString();
        taken[key] = caption;
    }
}

} // namespace sorvane::ui
