// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace sorvane::ui {

// Every caption marks a mnemonic ("&" before its letter) and no two mark the same letter.
void ExpectMnemonicsOfTheirOwn(const QStringList& captions);

} // namespace sorvane::ui
