// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/find_options_dialog.h"

#include "settings/find_settings.h"
#include "ui/label_for.h"
#include "ui/options_dialog_parts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sorvane::ui {
// Edits the filters of a file search: names, size, dates and the kinds of entry to list. Fill puts
// the stored values into the controls, and WriteTo turns the controls back into settings. On OK,
// accept writes to a scratch copy and has it checked, and closes the dialog only if no problem is
// found. The filters stay plain text throughout, except the kinds of entry, which are stored as a
// short list of letters and shown as three check boxes.
FindOptionsDialog::FindOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Find options");
    BuildControls();
    LayOut();
}

// The text boxes take anything while typing; a bad pattern, size or date is caught in accept. The
// dialog is the parent of each control and so deletes it.
void FindOptionsDialog::BuildControls() {
    extensions_ =
        HintedTextBox("Any", "Extensions separated by commas, in any letter case: jpg,png", this);
    glob_ =
        HintedTextBox("Any", "The whole name as the shell matches it: IMG_*.jpg, ?ote[0-9]*", this);
    // The doubled backslash is C++ escaping, so the tool tip shows a single one.
    nameRegex_ = HintedTextBox("Any", "A regular expression found in the name: ^IMG_\\d{4}", this);
    size_ =
        HintedTextBox("Any", "+100K: at least 100 KB; -2M: at most 2 MB; both for a range", this);
    newer_ = HintedTextBox("Any", "A date such as 2024-06-01, or an age such as 7d (s, m, h, d, w)",
                           this);
    older_ = HintedTextBox("Any", "A date such as 2024-06-01, or an age such as 7d (s, m, h, d, w)",
                           this);
    files_ = new QCheckBox("&Files", this);
    folders_ = new QCheckBox("F&olders", this);
    links_ = new QCheckBox("Symbolic &links", this);
    for (QCheckBox* box : {files_, folders_, links_})
        box->setToolTip("None ticked: files, and links that lead to files");
    exclude_ = HintedTextBox("None",
                             "Names left out, and folders not searched, separated by "
                             "commas: .git,node_modules,*.tmp",
                             this);
    problem_ = NewProblemLine(this);
}

// Needs the controls from BuildControls. The three check boxes share one row, while each text
// filter gets a labelled row of its own.
void FindOptionsDialog::LayOut() {
    auto* names = new QGroupBox("Names", this);
    auto* nameForm = new QFormLayout(names);
    nameForm->addRow(LabelFor("&Extensions", "Extensions", extensions_, this), extensions_);
    nameForm->addRow(LabelFor("&Name matches", "Name matches", glob_, this), glob_);
    nameForm->addRow(LabelFor("&Regular expression", "Regular expression", nameRegex_, this),
                     nameRegex_);
    nameForm->addRow(LabelFor("E&xclude", "Exclude", exclude_, this), exclude_);

    auto* facts = new QGroupBox("Size and date", this);
    auto* factForm = new QFormLayout(facts);
    factForm->addRow(LabelFor("&Size", "Size", size_, this), size_);
    factForm->addRow(LabelFor("Modified &since", "Modified since", newer_, this), newer_);
    factForm->addRow(LabelFor("Modified &before", "Modified before", older_, this), older_);

    auto* types = new QGroupBox("List", this);
    auto* typeRow = new QHBoxLayout(types);
    for (QCheckBox* box : {files_, folders_, links_})
        typeRow->addWidget(box);
    // Takes up the spare width at the end, so the check boxes stay together on the left.
    typeRow->addStretch(1);

    LayOutOptionGroups(this, {names, facts, types}, problem_);
    extensions_->setMinimumWidth(extensions_->fontMetrics().averageCharWidth() * 40);
}

// Replaces the content of every control, so nothing stays from an earlier use.
void FindOptionsDialog::Fill(const Settings& settings) {
    extensions_->setText(QString::fromStdString(settings.Find_Extensions));
    glob_->setText(QString::fromStdString(settings.Find_Glob));
    nameRegex_->setText(QString::fromStdString(settings.Find_Name_Regex));
    size_->setText(QString::fromStdString(settings.Find_Size));
    newer_->setText(QString::fromStdString(settings.Find_Newer));
    older_->setText(QString::fromStdString(settings.Find_Older));
    // The stored letters become a set of bits, one per check box: "f,d" ticks files and folders.
    // Text that cannot be parsed counts as 0 and leaves all three unticked.
    const uint8_t types = ParseEntryTypes(settings.Find_Types).value_or(0);
    files_->setChecked((types & kListFiles) != 0);
    folders_->setChecked((types & kListFolders) != 0);
    links_->setChecked((types & kListLinks) != 0);
    exclude_->setText(QString::fromStdString(settings.Find_Exclude));
}

// Writes the Find fields named here and leaves the rest of the settings alone. Nothing is checked,
// as accept has done that by the time the caller uses it.
void FindOptionsDialog::WriteTo(Settings& settings) const {
    settings.Find_Extensions = TrimmedText(extensions_);
    settings.Find_Glob = TrimmedText(glob_);
    settings.Find_Name_Regex = TrimmedText(nameRegex_);
    settings.Find_Size = TrimmedText(size_);
    settings.Find_Newer = TrimmedText(newer_);
    settings.Find_Older = TrimmedText(older_);
    std::string types;
    // The first element is spelled out as std::pair to give the whole list its type; the other two
    // convert to it. Files and links ticked give "f,l", with the comma added only when a letter is
    // already there, and none ticked gives an empty string. The letters must stay those that
    // ParseEntryTypes reads in Fill.
    for (const auto& [box, letter] : {std::pair{files_, "f"}, {folders_, "d"}, {links_, "l"}}) {
        if (box->isChecked())
            types += (types.empty() ? "" : ",") + std::string(letter);
    }
    settings.Find_Types = types;
    settings.Find_Exclude = TrimmedText(exclude_);
}

// A refused value keeps the dialog open, and the scratch copy keeps the caller's settings out of
// it.
void FindOptionsDialog::accept() {
    Settings chosen;
    WriteTo(chosen);
    if (const std::optional<SettingProblem> problem = FindSettingsProblem(chosen)) {
        // Finds the box to point at from the key of the refused setting. Find_Types has no entry,
        // because WriteTo builds it from the ticks and the user cannot mistype it. A new text
        // filter that can be refused belongs in this list.
        return ShowProblemOf(problem_, problem->key, problem->message,
                             {
                                 {"Find_Extensions", extensions_},
                                 {"Find_Glob", glob_},
                                 {"Find_Name_Regex", nameRegex_},
                                 {"Find_Size", size_},
                                 {"Find_Newer", newer_},
                                 {"Find_Older", older_},
                                 {"Find_Exclude", exclude_},
                             });
    }
    QDialog::accept();
}

} // namespace sorvane::ui
