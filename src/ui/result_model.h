// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/result_list.h"
#include "ui/locale_cells.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <atomic>
#include <chrono>

namespace sorvane::ui {

// Shows the ResultList in a view. The worker changes the list directly; the model learns of
// it through one queued call per burst of changes (or a CatchUp from the status timer) and
// then tells the view what grew or was reset, never one event per cell.
class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ResultModel(ResultList& list, QObject* parent);
    ~ResultModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Rows leave as the files they list, for a file manager to copy.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

    // The full paths of rows, each once, in the list's order; rows without one are left out.
    std::vector<std::string> PathsOf(const QModelIndexList& indexes) const;

    // The list's columns on screen; a "Reason" column follows them once a row has a reason.
    int ListColumnCount() const { return shownColumns_; }

    // Every column of the list, hidden ones too; the model shows the leading ones that have
    // a width, so that a screen reader meets only the columns on screen.
    const std::vector<Column>& Columns() const { return columns_; }

    // The status lights: empty, green, yellow, red.
    void SetLights(std::array<QIcon, 4> lights);

    // Marks every row as out of date (a preview made with other options) or not.
    void SetStale(bool stale);
    bool Stale() const { return stale_; }

    // Brings the model up to the list's present state.
    void CatchUp();

Q_SIGNALS:
    // The column set or a width changed; the view applies Columns().
    void ColumnsChanged();

private:
    void Notify();
    bool ReasonsLookDue(size_t rows);
    bool ReasonsLookOwed() const;
    // A row's light in words, for those who cannot see it.
    QString LightWords(int row) const;
    QVariant ReasonData(int row, int role) const;
    // A cell as the desktop's locale writes its dates and sizes.
    QString CellText(int row, int column) const;

    ResultList& list_;
    std::array<QIcon, 4> lights_;
    std::vector<Column> columns_;
    LocaleCells localeCells_;
    int shownColumns_ = 0;
    int rows_ = 0;
    uint64_t seenChanges_ = 0;
    uint64_t seenResets_ = 0;
    std::atomic<bool> pending_{false};
    bool stale_ = false;
    bool hasReasons_ = false;
    static constexpr size_t kRowsLookedAtOnce = 10000;
    static constexpr std::chrono::milliseconds kReasonsLookPause{200};
    std::chrono::steady_clock::time_point reasonsLookedAt_{};
    bool reasonsLookOwed_ = false;
};

} // namespace sorvane::ui
