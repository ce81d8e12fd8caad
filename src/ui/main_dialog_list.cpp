// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "platform/paths.h"
#include "results/sort_rows.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"
#include "ui/window_layout.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStyle>
#include <QTreeView>
#include <QUrl>
#include <cmath>
#include <filesystem>

namespace sorvane::ui {
namespace {

constexpr int kNoSort = -1;

// The list column a click on a visible header sorts by: sizes and dates go to their hidden
// sort keys.
int SortColumnFor(JobMode mode, int header) {
    static const int map[4][5] = {
        {0, 7, 8, 9, kNoSort},
        {0, 1, 7, 8, 9},
        {0, 7, kNoSort, kNoSort, kNoSort},
        {0, 7, 2, 3, kNoSort},
    };
    return header >= 0 && header < 5 ? map[static_cast<int>(mode)][header] : kNoSort;
}

std::string HelpPagePath(std::string programFolder) {
    if (programFolder.empty())
        programFolder = ProgramFolderOf(ExecutablePath());
    // Beside the program in the build folder, under share/ when installed.
    for (const std::string& folder : {programFolder, InstalledDataFolder(programFolder)}) {
        const std::string path = folder + "/sorvane-help.html";
        if (std::filesystem::exists(path))
            return path;
    }
    return {};
}

} // namespace

void MainDialog::OnHeaderClicked(int section) {
    if (worker_.Running())
        return;
    sortAscending_ = section == lastSortColumn_ ? !sortAscending_ : true;
    lastSortColumn_ = section;
    const int column = SortColumnFor(SelectedMode(), section);
    if (column == kNoSort)
        return;
    // The selection is part of the rows and moves with them.
    // The view is asked before the list is locked: it asks the list itself.
    QItemSelectionModel* selection = view_->selectionModel();
    std::vector<bool> selected(static_cast<size_t>(model_->rowCount()));
    for (size_t row = 0; row < selected.size(); ++row)
        selected[row] = selection->isRowSelected(static_cast<int>(row), {});
    list_.Modify([&](ResultTable& table) {
        for (size_t row = 0; row < table.rows.size(); ++row)
            table.rows[row].selected = row < selected.size() && selected[row];
    });
    SortRows(list_, column, sortAscending_, 0, -1);
    model_->CatchUp();
    const std::vector<int> rows = list_.Read([](const ResultTable& table) {
        std::vector<int> selected;
        for (size_t row = 0; row < table.rows.size(); ++row) {
            if (table.rows[row].selected)
                selected.push_back(static_cast<int>(row));
        }
        return selected;
    });
    if (rows.empty())
        return;
    QItemSelection moved;
    for (const int row : rows)
        moved.select(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
    selection->setCurrentIndex(moved.front().topLeft(), QItemSelectionModel::NoUpdate);
    selection->select(moved, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MainDialog::OnDoubleClicked() {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || !view_->selectionModel()->isRowSelected(current.row(), {}))
        return;
    const std::string path = list_.Cell(current.row(), 5);
    if (!path.empty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void MainDialog::OnBrowse() {
    QLineEdit* folderBox = TextBox(kFolder);
    const QString start =
        ChosenIsSource() ? QString::fromStdString(app_.settings.All_Folder) : folderBox->text();
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), start);
    if (chosen.isEmpty())
        return;
    ForgetChosen();
    folderBox->setText(chosen);
}

void MainDialog::OnMoreInfo() {
    const std::string page = HelpPagePath(app_.ProgramFolder);
    if (!page.empty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page)));
}

// The model shows only the columns that have a width; the hidden ones stay in the list for
// sorting and for the batch output.
void MainDialog::ApplyColumns() {
    QHeaderView* header = view_->header();
    // Widths are the list's at the window's own font, widened for a larger font; the room of
    // a wider list goes to the columns that hold names. A scroll bar's width stays free, so
    // that the columns still fit when one comes.
    const int room = view_->width() - 2 * view_->frameWidth() -
                     view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    const std::vector<int> widths =
        ColumnWidths(model_->Columns(), model_->ListColumnCount(), ColumnScaleFor(view_->font()),
                     NameColumnsIn(SelectedMode()), room);
    for (int section = 0; section < static_cast<int>(widths.size()); ++section) {
        if (header->sectionSize(section) != widths[static_cast<size_t>(section)])
            header->resizeSection(section, widths[static_cast<size_t>(section)]);
    }
    const int shown = static_cast<int>(widths.size());
    if (model_->columnCount() > shown) // the reasons: room for a sentence
        header->resizeSection(shown, fontMetrics().averageCharWidth() * 48);
}

void MainDialog::UpdateRowsPerPage() {
    // Until the list has a row to measure, the height of a text line beside a light.
    const int rowHeight = model_->rowCount() > 0 ? view_->sizeHintForRow(0)
                                                 : std::max(fontMetrics().height(), 16) + 2;
    const int visible =
        view_->height() - view_->header()->sizeHint().height() - 2 * view_->frameWidth();
    list_.SetRowsPerPage(std::max(visible / std::max(rowHeight, 1), 1));
}

} // namespace sorvane::ui
