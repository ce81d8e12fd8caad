// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

namespace sorvane::ui {
namespace {

// A tooltip stays readable: the first paths, then how many more there are.
constexpr size_t kPathsInToolTip = 30;

QString PathText(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

QString ChosenCount(size_t count) {
    return count == 1 ? QString("1 chosen file") : QString("%1 chosen files").arg(count);
}

QString ChosenToolTip(const std::vector<std::string>& chosen) {
    QStringList lines;
    for (size_t i = 0; i < chosen.size() && i < kPathsInToolTip; ++i)
        lines.append(PathText(chosen[i]));
    if (chosen.size() > kPathsInToolTip)
        lines.append(QString("… and %1 more").arg(chosen.size() - kPathsInToolTip));
    return lines.join('\n');
}

} // namespace

void MainDialog::OpenWith(const WindowArguments& arguments) {
    if (arguments.mode)
        static_cast<QComboBox*>(Control(kModeList))
            ->setCurrentIndex(static_cast<int>(*arguments.mode));
    if (!arguments.chosen.empty())
        UseChosenFiles(arguments.chosen);
}

void MainDialog::UseChosenFiles(std::vector<std::string> paths) {
    if (paths.empty() || worker_.Busy())
        return;
    chosen_ = std::move(paths);
    if (ChosenIsSource())
        ShowChosenInFolderBox();
    ListChosen();
}

bool MainDialog::ChosenIsSource() const {
    return !chosen_.empty() && folderMode_ != JobMode::Download;
}

// The folder box says that a selection is the source; what it held before stays in the
// settings, so that a folder typed or picked later brings the box back to a folder.
void MainDialog::ShowChosenInFolderBox() {
    TextBox(kFolder)->setText(ChosenCount(chosen_.size()));
    ShowFolderToolTip(ChosenToolTip(chosen_));
}

void MainDialog::ShowFolderToolTip(const QString& tip) {
    for (QWidget* part : {Control(kFolder), static_cast<QWidget*>(TextBox(kFolder))}) {
        part->setToolTip(tip);
        part->setAccessibleDescription(tip);
    }
}

// A folder typed, picked from the list, browsed to or dropped takes the selection's place;
// Download's save folder is no such folder.
void MainDialog::ForgetChosen() {
    if (!ChosenIsSource())
        return;
    chosen_.clear();
    ShowFolderToolTip(folderToolTip_);
}

void MainDialog::SetUpChosenFiles() {
    folderToolTip_ = Control(kFolder)->toolTip();
    QLineEdit* box = TextBox(kFolder);
    connect(box, &QLineEdit::textEdited, this, &MainDialog::ForgetChosen);
    connect(static_cast<QComboBox*>(Control(kFolder)), &QComboBox::activated, this,
            &MainDialog::ForgetChosen);
    auto* copy = new QShortcut(QKeySequence::Copy, view_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, &MainDialog::CopySelectedPaths);
}

// What the list's menu offers for the selected rows' files.
void MainDialog::AddSelectionEntries(QMenu& menu) {
    const bool some = !SelectedPaths().empty();
    const bool idle = !worker_.Busy();
    menu.addAction("Rename these…", this, [this] { HandSelectionTo(JobMode::Rename); })
        ->setEnabled(some && idle);
    menu.addAction("Convert these…", this, [this] { HandSelectionTo(JobMode::Convert); })
        ->setEnabled(some && idle);
    menu.addAction("Open containing folder", this, &MainDialog::OpenContainingFolder)
        ->setEnabled(some);
    QAction* copy = menu.addAction("Copy path", this, &MainDialog::CopySelectedPaths);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(some);
}

// Typing into the box while it names a selection replaces the whole text, not a part of
// "12 chosen files".
void MainDialog::SelectChosenTextOnFocus(QObject* watched, QEvent* event) {
    if (watched != TextBox(kFolder) || event->type() != QEvent::FocusIn || !ChosenIsSource())
        return;
    QTimer::singleShot(0, TextBox(kFolder), &QLineEdit::selectAll);
}

// What the job works on, as one text: the folder box's folder, or the chosen paths.
QString MainDialog::SourceKey() const {
    if (!ChosenIsSource()) {
        QString folder = TextBox(kFolder)->text();
        if (!folder.endsWith('/'))
            folder += '/';
        return folder;
    }
    QStringList paths;
    for (const std::string& path : chosen_)
        paths.append(PathText(path));
    return "\n" + paths.join('\n');
}

// The list shows the chosen files at once: Find lists them, and Rename and Convert make a
// test run of them while "Test run" is checked. A real run waits for the action button.
void MainDialog::ListChosen() {
    const JobMode mode = SelectedMode();
    if (mode == JobMode::Find ||
        ((mode == JobMode::Rename || mode == JobMode::Convert) && app_.testRun.load() == 1))
        StartJob();
}

std::string MainDialog::ChosenFolder() const {
    std::string common;
    for (const std::string& path : chosen_) {
        const std::string folder = path.substr(0, path.find_last_of('/') + 1);
        if (&path == &chosen_.front()) {
            common = folder;
            continue;
        }
        size_t same = 0;
        while (same < common.size() && same < folder.size() && common[same] == folder[same])
            ++same;
        common.resize(common.find_last_of('/', same == 0 ? 0 : same - 1) + 1);
    }
    return common.empty() ? "/" : common;
}

std::vector<std::string> MainDialog::SelectedPaths() const {
    return model_->PathsOf(view_->selectionModel()->selectedRows());
}

// The selected rows' files become the source of another mode.
void MainDialog::HandSelectionTo(JobMode mode) {
    std::vector<std::string> paths = SelectedPaths();
    if (paths.empty() || worker_.Busy())
        return;
    static_cast<QComboBox*>(Control(kModeList))->setCurrentIndex(static_cast<int>(mode));
    UseChosenFiles(std::move(paths));
}

void MainDialog::CopySelectedPaths() {
    QStringList lines;
    for (const std::string& path : SelectedPaths())
        lines.append(PathText(path));
    if (!lines.isEmpty())
        QApplication::clipboard()->setText(lines.join('\n'));
}

void MainDialog::OpenContainingFolder() {
    QModelIndex row = view_->currentIndex();
    if (!row.isValid() || !view_->selectionModel()->isRowSelected(row.row(), {})) {
        const QModelIndexList selected = view_->selectionModel()->selectedRows();
        if (selected.isEmpty())
            return;
        row = selected.front();
    }
    const std::vector<std::string> paths = model_->PathsOf({row});
    if (!paths.empty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(PathText(paths.front())).path()));
}

} // namespace sorvane::ui
