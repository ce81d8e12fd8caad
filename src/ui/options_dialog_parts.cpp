// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options_dialog_parts.h"

#include "ui/scrolling_content.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sorvane::ui {

// Builds the widgets that options dialogs are put together from and reports a refused value in
// them. A dialog makes its boxes and one problem line, then hands the line and its groups to
// LayOutOptionGroups, which adds the buttons. When its check fails, ShowProblem or ShowProblemOf
// fills and reveals the line, which starts hidden.
QLineEdit* HintedTextBox(const QString& placeholder, const QString& tip, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setPlaceholderText(placeholder);
    box->setToolTip(tip);
    return box;
}

std::string TrimmedText(const QLineEdit* box) {
    return box->text().trimmed().toStdString();
}

QLabel* NewProblemLine(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setWordWrap(true);
    // Plain text shows a problem that quotes a value such as "<b>" as typed, not as markup.
    line->setTextFormat(Qt::PlainText);
    line->setStyleSheet("color: #c00000");
    line->hide();
    return line;
}

void ShowProblem(QLabel* line, const std::string& problem, QWidget* box) {
    line->setText(QString::fromStdString(problem));
    line->show();
    if (box != nullptr)
        box->setFocus();
}

void ShowProblemOf(QLabel* line, const std::string& key, const std::string& problem,
                   std::initializer_list<KeyedBox> boxes) {
    QWidget* box = nullptr;
    // key is a std::string, so this compares characters, not pointers. With no match box stays
    // null: the problem is shown and the focus stays put.
    for (const auto& [boxKey, candidate] : boxes) {
        if (key == boxKey)
            box = candidate;
    }
    ShowProblem(line, problem, box);
}

void LayOutOptionGroups(QDialog* dialog, std::initializer_list<QGroupBox*> groups,
                        QLabel* problem) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // accept is virtual: a dialog's own check runs.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* group : groups)
        column->addWidget(group);
    // The stretch takes up spare height, so the groups stay together at the top.
    column->addStretch(1);
    auto* whole = new QVBoxLayout(dialog);
    // content has no parent until this call, where the scroll area takes ownership of it. The
    // factor 1 gives it the dialog's extra height.
    whole->addWidget(new ScrollingContent(content, dialog), 1);
    whole->addWidget(problem);
    whole->addWidget(buttons);
}

} // namespace sorvane::ui
