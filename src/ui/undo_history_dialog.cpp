// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/undo_history_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace sorvane::ui {
namespace {

// Lists undo runs in a table and reports the one the user picks. The constructor reverses the runs
// and then adds one row for each, so a row number is also an index into runs_; sorting the table
// or changing runs_ later would break that. Chosen turns the current row back into a run, and
// UpdateButton asks Chosen whenever the current row changes.
QString FolderName(const std::string& folder) {
    const size_t slash = folder.rfind('/');
    // "/home/me/Photos" gives "Photos"; a name without a slash is used whole.
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    return QString::fromStdString(name.empty() ? folder + "/" : name);
}

QString RunTime(const UndoRunSummary& run) {
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(run.time), QLocale::ShortFormat);
}

} // namespace

QString UndoRunWords(const UndoRunSummary& run) {
    const QString files = run.files == 1 ? QString("1 file") : QString("%1 files").arg(run.files);
    return "rename of " + files + " in " + FolderName(run.folder);
}

UndoHistoryDialog::UndoHistoryDialog(std::vector<UndoRunSummary> runs, QWidget* parent)
    : QDialog(parent), runs_(std::move(runs)) {
    setWindowTitle("Undo history");
    // Must happen before the rows are made, as they follow the order of runs_.
    std::reverse(runs_.begin(), runs_.end());
    table_ = new QTreeWidget(this);
    table_->setRootIsDecorated(false);
    table_->setHeaderLabels({"Folder", "Time", "Files", "State"});
    for (const UndoRunSummary& run : runs_)
        new QTreeWidgetItem(table_, {QString::fromStdString(run.folder), RunTime(run),
                                     QString::number(run.files), run.undone ? "Undone" : ""});
    table_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->header()->setStretchLastSection(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    act_ = buttons->addButton("Undo", QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTreeWidget::currentItemChanged, this, [this] { UpdateButton(); });
    // Activating a row accepts the dialog just as the button does, for undo and redo alike.
    connect(table_, &QTreeWidget::itemActivated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    if (!runs_.empty())
        table_->setCurrentItem(table_->topLevelItem(0));
    // With no runs no row becomes current and no signal comes, so this call is what disables the
    // button.
    UpdateButton();
}

std::optional<UndoRunSummary> UndoHistoryDialog::Chosen() const {
    // The index is -1 when there is no current item, which the check below turns into nullopt.
    const int row = table_->indexOfTopLevelItem(table_->currentItem());
    if (row < 0 || static_cast<size_t>(row) >= runs_.size())
        return std::nullopt;
    return runs_[static_cast<size_t>(row)];
}

void UndoHistoryDialog::UpdateButton() {
    const std::optional<UndoRunSummary> run = Chosen();
    act_->setEnabled(run.has_value());
    act_->setText(run && run->undone ? "Redo" : "Undo");
}

} // namespace sorvane::ui
