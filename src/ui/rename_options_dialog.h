// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

namespace sorvane::ui {

// Rename's choices beyond the window's boxes. It holds them only while open: Fill takes them
// from the settings, and the window writes them back with WriteTo once the user presses OK.
class RenameOptionsDialog : public QDialog {
public:
    explicit RenameOptionsDialog(QWidget* parent = nullptr);

    void Fill(const Settings& settings);
    void WriteTo(Settings& settings) const;

    QCheckBox* IgnoreCaseBox() const { return ignoreCase_; }
    QCheckBox* SkipHiddenBox() const { return skipHidden_; }
    QCheckBox* NumberPerFolderBox() const { return numberPerFolder_; }
    QCheckBox* SuffixTakenNamesBox() const { return suffixTakenNames_; }
    QComboBox* WordCaseList() const { return wordCase_; }
    QComboBox* ExtensionCaseList() const { return extensionCase_; }

private:
    QCheckBox* ignoreCase_ = nullptr;
    QCheckBox* skipHidden_ = nullptr;
    QCheckBox* numberPerFolder_ = nullptr;
    QCheckBox* suffixTakenNames_ = nullptr;
    QComboBox* wordCase_ = nullptr;      // entries in the order of WordCase
    QComboBox* extensionCase_ = nullptr; // entries in the order of ExtensionCase
};

} // namespace sorvane::ui
