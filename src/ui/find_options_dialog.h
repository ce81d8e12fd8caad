// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace sorvane::ui {

// Find's filters beside the filter words, which narrow the search of every mode. It holds them
// only while open: Fill takes them from the settings, OK stays refused while a value is bad
// (the reason shows in the dialog), and the window writes them back with WriteTo once OK is
// taken.
class FindOptionsDialog : public QDialog {
public:
    explicit FindOptionsDialog(QWidget* parent = nullptr);

    void Fill(const Settings& settings);
    void WriteTo(Settings& settings) const;

    // OK: closes the dialog only when every value can be used and kept.
    void accept() override;

    QLineEdit* ExtensionsBox() const { return extensions_; }
    QLineEdit* GlobBox() const { return glob_; }
    QLineEdit* NameRegexBox() const { return nameRegex_; }
    QLineEdit* SizeBox() const { return size_; }
    QLineEdit* NewerBox() const { return newer_; }
    QLineEdit* OlderBox() const { return older_; }
    QCheckBox* FilesBox() const { return files_; }
    QCheckBox* FoldersBox() const { return folders_; }
    QCheckBox* LinksBox() const { return links_; }
    QLineEdit* ExcludeBox() const { return exclude_; }
    // Why OK was refused; empty while it was not.
    QLabel* ProblemLine() const { return problem_; }

private:
    void BuildControls();
    void LayOut();

    QLineEdit* extensions_ = nullptr;
    QLineEdit* glob_ = nullptr;
    QLineEdit* nameRegex_ = nullptr;
    QLineEdit* size_ = nullptr;
    QLineEdit* newer_ = nullptr;
    QLineEdit* older_ = nullptr;
    QCheckBox* files_ = nullptr;
    QCheckBox* folders_ = nullptr;
    QCheckBox* links_ = nullptr;
    QLineEdit* exclude_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace sorvane::ui
