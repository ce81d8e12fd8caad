// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_model.h"

#include <QMetaObject>

namespace sorvane::ui {
namespace {

Qt::Alignment AlignmentOf(Alignment alignment) {
    switch (alignment) {
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

bool SameHeadings(const std::vector<Column>& a, const std::vector<Column>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].heading != b[i].heading || a[i].alignment != b[i].alignment)
            return false;
    }
    return true;
}

bool SameWidths(const std::vector<Column>& a, const std::vector<Column>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i].width != b[i].width)
            return false;
    }
    return a.size() == b.size();
}

} // namespace

ResultModel::ResultModel(ResultList& list, QObject* parent)
    : QAbstractTableModel(parent),
      list_(list), lights_{QIcon(":/icons/light-empty.png"), QIcon(":/icons/light-green.png"),
                           QIcon(":/icons/light-yellow.png"), QIcon(":/icons/light-red.png")} {
    list_.SetChangeNotifier([this] { Notify(); });
    CatchUp();
}

ResultModel::~ResultModel() {
    list_.SetChangeNotifier(nullptr);
}

void ResultModel::Notify() {
    if (pending_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pending_ = false;
            CatchUp();
        },
        Qt::QueuedConnection);
}

void ResultModel::CatchUp() {
    // The counters are read before the list, so a change made meanwhile is caught next time.
    const uint64_t changes = list_.ChangeCount();
    const uint64_t resets = list_.ResetCount();
    if (changes == seenChanges_ && !columns_.empty())
        return;
    int rows = 0;
    std::vector<Column> columns;
    list_.Read([&](const ResultTable& table) {
        rows = static_cast<int>(table.rows.size());
        columns = table.columns;
    });
    const bool widthsChanged = !SameWidths(columns, columns_);
    if (resets != seenResets_ || rows < rows_ || !SameHeadings(columns, columns_)) {
        beginResetModel();
        rows_ = rows;
        columns_ = std::move(columns);
        endResetModel();
    } else {
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        }
        columns_ = std::move(columns);
        if (rows_ > 0)
            Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }
    seenChanges_ = changes;
    seenResets_ = resets;
    if (widthsChanged)
        Q_EMIT ColumnsChanged();
}

int ResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int ResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(list_.Cell(index.row(), index.column()));
    case Qt::ToolTipRole: {
        // The row's reason after the cell, so that a red row says why wherever it is pointed at.
        const QString cell = QString::fromStdString(list_.Cell(index.row(), index.column()));
        const std::string reason = list_.Reason(index.row());
        return reason.empty() ? cell : cell + "\n" + QString::fromStdString(reason);
    }
    case Qt::DecorationRole:
        if (index.column() == 0)
            return lights_[static_cast<size_t>(list_.Light(index.row()))];
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            AlignmentOf(columns_[static_cast<size_t>(index.column())].alignment));
    default:
        return {};
    }
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        static_cast<size_t>(section) >= columns_.size())
        return {};
    const Column& column = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return QString::fromStdString(column.heading);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(column.alignment));
    return {};
}

} // namespace sorvane::ui
