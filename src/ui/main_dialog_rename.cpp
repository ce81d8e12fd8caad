// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbering/range_pattern.h"
#include "rename/rename_job.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"
#include "ui/rename_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace sorvane::ui {
// Gathers the rename choices from two places, the boxes on the main dialog and the settings that
// the options dialog writes, and hands them to the worker as one job. RenameTextIsValid tries the
// find and replace texts with the same regex box and case setting that PostRename sends, so a text
// that cannot work is refused with a reason. Accepting the options dialog changes the settings and
// then reports the change to the live preview.
void MainDialog::PostRename(const std::string& folder, const std::string& filter) {
    const auto checked = [this](int id) {
        return static_cast<QCheckBox*>(Control(id))->isChecked() ? 1 : 0;
    };
    const auto text = [this](int id) {
        return static_cast<QLineEdit*>(Control(id))->text().toStdString();
    };
    // One typed pattern supplies the prefix, suffix, first number and padding below, and also
    // decides numberInName, so these cannot disagree.
    const RangePattern pattern = ParseRangePattern(text(kNumberPattern));
    const Settings& settings = app_.settings;
    const RenameChoices choices{.regex = checked(kRegex) == 1,
                                .ignoreCase = settings.Rename_Ignore_Case != 0,
                                .skipHidden = settings.Rename_Skip_Hidden != 0,
                                .numberPerFolder = settings.Rename_Number_Per_Folder != 0,
                                .numberInName = PatternNumbersNames(pattern),
                                .wordCase = WordCaseAt(settings.Rename_Word_Case),
                                .extensionCase = ExtensionCaseAt(settings.Rename_Extension_Case),
                                .suffixTakenNames = settings.Rename_On_Clash == 1};
    worker_.StartRename(
        folder, filter, checked(kLowerCase), checked(kUpperCase), checked(kFindReplace),
        text(kReplaceText), text(kFindText), checked(kIncremental),
        static_cast<QComboBox*>(Control(kSortKeyList))->currentIndex(), pattern.prefix,
        pattern.suffix, pattern.rangeBegin, pattern.padWidth, nullptr, choices);
}

bool MainDialog::RenameTextIsValid() {
    // With find and replace off the texts are not looked at, so a half-typed expression does not
    // block other renames.
    if (!static_cast<QCheckBox*>(Control(kFindReplace))->isChecked())
        return true;
    std::string problem;
    const RenameOptions options{
        .findReplace = 1,
        .findText = static_cast<QLineEdit*>(Control(kFindText))->text().toStdString(),
        .replaceText = static_cast<QLineEdit*>(Control(kReplaceText))->text().toStdString(),
        .regex = static_cast<QCheckBox*>(Control(kRegex))->isChecked(),
        .ignoreCase = app_.settings.Rename_Ignore_Case != 0};
    // The replacer is built only to see whether it can be; it is dropped at once, and on failure
    // the problem text becomes the refusal.
    if (ReplacerFor(options, problem))
        return true;
    Refuse(std::move(problem));
    return false;
}

void MainDialog::OnRenameOptions() {
    RenameOptionsDialog options(this);
    options.Fill(app_.settings);
    // A runRenameOptions callback, when set, stands in for the modal dialog and gives the answer
    // itself.
    const bool accepted =
        runRenameOptions ? runRenameOptions(options) : options.exec() == QDialog::Accepted;
    if (!accepted)
        return;
    options.WriteTo(app_.settings);
    // The dialog wrote straight to the settings, so the preview's stale mark and timer are told
    // here.
    OnOptionsChanged();
}

} // namespace sorvane::ui
