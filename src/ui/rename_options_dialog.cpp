// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rename_options_dialog.h"

#include "ui/label_for.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sorvane::ui {
namespace {

// Shows the rename settings as check boxes and two lists, and turns them back into numbers. The
// constructor builds the widgets, Fill sets them from a Settings, and WriteTo copies their state
// into one. OK and Cancel only close the dialog with a result, so the settings stay as they are
// until the caller uses WriteTo.
QComboBox* ChoiceList(std::initializer_list<const char*> entries, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const char* entry : entries)
        list->addItem(entry);
    return list;
}

// An index the list has, else its first entry: a config.dat edited by hand may hold any number.
void Choose(QComboBox* list, int index) {
    // In a list of three, 2 is kept while 3 and -1 become 0. Without the check, such an index
    // would leave the combo box with nothing selected.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

} // namespace

RenameOptionsDialog::RenameOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Rename options");
    ignoreCase_ = new QCheckBox("&Ignore letter case in the text to find", this);
    skipHidden_ =
        new QCheckBox("&Leave out hidden files and folders (names starting with \".\")", this);
    skipHidden_->setToolTip("Keeps a rename with subfolders out of folders such as .git");
    numberPerFolder_ = new QCheckBox("&Number each folder from the first number", this);
    suffixTakenNames_ =
        new QCheckBox("&Give a name that is taken a number: \"name (2).ext\"", this);
    suffixTakenNames_->setToolTip("Instead of a red row, when another file has the name or "
                                  "another listed file takes it first");
    // The position of an entry is the number that is stored: "Sentence case" is saved as 2. Moving
    // or inserting an entry would change what saved settings mean.
    wordCase_ = ChoiceList({"As it is", "Title Case", "Sentence case"}, this);
    wordCase_->setToolTip("The name without its extension, after Lower case or Upper case");
    extensionCase_ = ChoiceList({"As it is", "lower case", "UPPER CASE"}, this);
    extensionCase_->setToolTip("The extension alone, after the find and replace "
                               "(IMG_0001.JPG becomes IMG_0001.jpg)");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    // The boxes are stacked in the order of this list, which is also the order of their creation
    // and so of the Tab key.
    for (QCheckBox* box : {ignoreCase_, skipHidden_, numberPerFolder_, suffixTakenNames_})
        column->addWidget(box);
    auto* cases = new QFormLayout;
    cases->addRow(LabelFor("Letter case of the na&me", "Letter case of the name", wordCase_, this),
                  wordCase_);
    cases->addRow(LabelFor("E&xtension only", "Extension only", extensionCase_, this),
                  extensionCase_);
    column->addLayout(cases);
    column->addWidget(buttons);
}

void RenameOptionsDialog::Fill(const Settings& settings) {
    // Any number but 0 ticks the box, and WriteTo then saves it as 1: a stored 5 comes back as 1.
    ignoreCase_->setChecked(settings.Rename_Ignore_Case != 0);
    skipHidden_->setChecked(settings.Rename_Skip_Hidden != 0);
    numberPerFolder_->setChecked(settings.Rename_Number_Per_Folder != 0);
    // Here only 1 ticks the box. Any other number shows as unticked and is written back as 0.
    suffixTakenNames_->setChecked(settings.Rename_On_Clash == 1);
    Choose(wordCase_, settings.Rename_Word_Case);
    Choose(extensionCase_, settings.Rename_Extension_Case);
}

void RenameOptionsDialog::WriteTo(Settings& settings) const {
    // Only these six settings are assigned, so the caller can pass its full Settings and keep the
    // rest.
    settings.Rename_Ignore_Case = ignoreCase_->isChecked() ? 1 : 0;
    settings.Rename_Skip_Hidden = skipHidden_->isChecked() ? 1 : 0;
    settings.Rename_Number_Per_Folder = numberPerFolder_->isChecked() ? 1 : 0;
    settings.Rename_On_Clash = suffixTakenNames_->isChecked() ? 1 : 0;
    // Adding the first entry to an empty combo box selects it, so even without a Fill the index is
    // 0 rather than -1.
    settings.Rename_Word_Case = wordCase_->currentIndex();
    settings.Rename_Extension_Case = extensionCase_->currentIndex();
}

} // namespace sorvane::ui
