// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbering/range_pattern.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace sorvane::ui {

void MainDialog::PostRename(const std::string& folder, const std::string& filter) {
    const auto checked = [this](int id) {
        return static_cast<QCheckBox*>(Control(id))->isChecked() ? 1 : 0;
    };
    const auto text = [this](int id) {
        return static_cast<QLineEdit*>(Control(id))->text().toStdString();
    };
    const RangePattern pattern = ParseRangePattern(text(kNumberPattern));
    worker_.StartRename(folder, filter, checked(kLowerCase), checked(kUpperCase),
                        checked(kFindReplace), text(kReplaceText), text(kFindText),
                        checked(kIncremental),
                        static_cast<QComboBox*>(Control(kSortKeyList))->currentIndex(),
                        pattern.prefix, pattern.suffix, pattern.rangeBegin, pattern.padWidth);
}

} // namespace sorvane::ui
