// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rename_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace sorvane::ui {

RenameOptionsDialog::RenameOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Rename options");
    ignoreCase_ = new QCheckBox("&Ignore letter case in the text to find", this);
    skipHidden_ =
        new QCheckBox("&Leave out hidden files and folders (names starting with \".\")", this);
    skipHidden_->setToolTip("Keeps a rename with subfolders out of folders such as .git");
    numberPerFolder_ = new QCheckBox("&Number each folder from the first number", this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    for (QCheckBox* box : {ignoreCase_, skipHidden_, numberPerFolder_})
        column->addWidget(box);
    column->addWidget(buttons);
}

void RenameOptionsDialog::Fill(const Settings& settings) {
    ignoreCase_->setChecked(settings.Rename_Ignore_Case != 0);
    skipHidden_->setChecked(settings.Rename_Skip_Hidden != 0);
    numberPerFolder_->setChecked(settings.Rename_Number_Per_Folder != 0);
}

void RenameOptionsDialog::WriteTo(Settings& settings) const {
    settings.Rename_Ignore_Case = ignoreCase_->isChecked() ? 1 : 0;
    settings.Rename_Skip_Hidden = skipHidden_->isChecked() ? 1 : 0;
    settings.Rename_Number_Per_Folder = numberPerFolder_->isChecked() ? 1 : 0;
}

} // namespace sorvane::ui
