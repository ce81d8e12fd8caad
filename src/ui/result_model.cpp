// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/result_model.h"

#include "platform/translation.h"

#include <QFile>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMimeData>
#include <QPalette>
#include <QUrl>
#include <algorithm>
#include <set>

namespace sorvane::ui {
namespace {

// Turns a list that a worker fills into a table for a Qt view. A change notice queues one CatchUp,
// which compares the list's counters, row count and columns with the copies kept here and reports
// a reset, inserts or changed data. The view gets its row and column counts from those copies, so
// they change only between the begin and end calls. Cell texts, reasons and lights are read from
// the list whenever the view asks. Dragged rows leave as file URLs built from the hidden path
// column.
constexpr int kPathColumn = 5; // the hidden "File Path" of every mode

// What a row of a preview made with other options than the ones now set says of itself.
QString StaleNote() {
    return ResultModel::tr("Out of date: the options changed after this test run");
}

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

// Widths do not count here: a new width that neither hides nor shows a column needs no model
// reset, which would clear the view's selection.
bool SameHeadings(const std::vector<Column>& a, const std::vector<Column>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].heading != b[i].heading || a[i].alignment != b[i].alignment)
            return false;
    }
    return true;
}

// How many leading columns have a width: the hidden ones all come after them.
int ShownColumns(const std::vector<Column>& columns) {
    int shown = 0;
    // Widths 80, 120, 0, 60 give 2: the count stops at the first column without a width.
    while (static_cast<size_t>(shown) < columns.size() &&
           columns[static_cast<size_t>(shown)].width > 0)
        ++shown;
    return shown;
}

QString LightWord(StatusLight light) {
    switch (light) {
    case StatusLight::Green:
        return ResultModel::tr("done");
    case StatusLight::Yellow:
        return ResultModel::tr("preview");
    case StatusLight::Red:
        return ResultModel::tr("failed");
    default:
        return {};
    }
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
    : QAbstractTableModel(parent), list_(list) {
    // The notifier is set before the first CatchUp, so a change that arrives between the two still
    // queues a call. CatchUp then takes in what the list already holds.
    list_.SetChangeNotifier([this] { Notify(); });
    CatchUp();
}

ResultModel::~ResultModel() {
    // The notifier captures this, so it must be gone before the model is. Qt itself drops a queued
    // call whose context object has been destroyed.
    list_.SetChangeNotifier(nullptr);
}

void ResultModel::SetLights(std::array<QIcon, 4> lights) {
    lights_ = std::move(lights);
    // Only column 0 shows the icons. With no rows there is no valid last index to name.
    if (rows_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, 0), {Qt::DecorationRole});
}

void ResultModel::Notify() {
    // exchange returns the old value, so the first change of a burst queues the call and later
    // ones return at once until it runs.
    if (pending_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before CatchUp reads the list: a change that lands during the read then
            // queues another call. Cleared afterwards, that change could go unreported.
            pending_ = false;
            CatchUp();
        },
        Qt::QueuedConnection);
}

// A job changes a big list many times a second, and the look for a reason goes through
// every row: such a list is looked through at most every kReasonsLookPause, and once more
// after its last change.
bool ResultModel::ReasonsLookDue(size_t rows) {
    const auto now = std::chrono::steady_clock::now();
    // A list of 10000 rows is searched every time. One of 10001 rows searched 50 ms ago is put off
    // and marked as owed; after 200 ms it is searched again.
    if (rows > kRowsLookedAtOnce && now - reasonsLookedAt_ < kReasonsLookPause) {
        reasonsLookOwed_ = true;
        return false;
    }
    reasonsLookedAt_ = now;
    reasonsLookOwed_ = false;
    return true;
}

// Lets CatchUp go on although the change count is the same. No timer is started here, so an owed
// look waits for the next call of CatchUp.
bool ResultModel::ReasonsLookOwed() const {
    return reasonsLookOwed_ &&
           std::chrono::steady_clock::now() - reasonsLookedAt_ >= kReasonsLookPause;
}

void ResultModel::CatchUp() {
    // The counters are read before the list, so a change made meanwhile is caught next time.
    const uint64_t changes = list_.ChangeCount();
    const uint64_t resets = list_.ResetCount();
    // Empty columns also force a pass: seenChanges_ starts at 0, which would match a list that has
    // not counted a change yet.
    if (changes == seenChanges_ && !columns_.empty() && !ReasonsLookOwed())
        return;
    int rows = 0;
    std::vector<Column> columns;
    bool reasons = false;
    // Everything needed is copied inside Read, and the view is told only after it returns, because
    // a view answers such signals by asking for cells, which reads the list again.
    list_.Read([&](const ResultTable& table) {
        rows = static_cast<int>(table.rows.size());
        columns = table.columns;
        // Once a row has a reason the column stays until the list is reset.
        reasons = (hasReasons_ && resets == seenResets_) ||
                  (ReasonsLookDue(table.rows.size()) &&
                   std::any_of(table.rows.begin(), table.rows.end(),
                               [](const Row& row) { return !row.Reason().empty(); }));
    });
    // Both comparisons need the old columns_ and the new columns, so they come before the move
    // below.
    const bool widthsChanged = !SameWidths(columns, columns_);
    const int shown = ShownColumns(columns);
    // The other branch can only add rows and the reason column. Fewer rows, say 80 after 120,
    // other headings or another number of shown columns therefore need a full reset.
    if (resets != seenResets_ || rows < rows_ || !SameHeadings(columns, columns_) ||
        shown != shownColumns_) {
        beginResetModel();
        rows_ = rows;
        columns_ = std::move(columns);
        localeCells_.SetColumns(columns_);
        shownColumns_ = shown;
        hasReasons_ = reasons;
        endResetModel();
    } else {
        if (reasons && !hasReasons_) {
            // The new column goes right behind the list's shown ones: with four of them it is
            // section 4. Setting hasReasons_ raises columnCount by one, so it must happen between
            // begin and end.
            beginInsertColumns({}, shownColumns_, shownColumns_);
            hasReasons_ = true;
            endInsertColumns();
        }
        if (rows > rows_) {
            // Growing from 100 to 130 rows announces 100 to 129, as the last row is included.
            beginInsertRows({}, rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        }
        columns_ = std::move(columns);
        // The counters do not tell which rows changed, so all of them are reported.
        if (rows_ > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }
    seenChanges_ = changes;
    seenResets_ = resets;
    // Sent last, when columns_ and the counts are in place for a receiver that reads them.
    if (widthsChanged)
        Q_EMIT ColumnsChanged();
}

int ResultModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

int ResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownColumns_ + (hasReasons_ ? 1 : 0);
}

QVariant ResultModel::ReasonData(int row, int role) const {
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return QString::fromStdString(list_.Reason(row));
    if (role == Qt::ForegroundRole && stale_)
        return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    return {};
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // This must come before any use of the column number: in the list and in columns_ the same
    // number can belong to a hidden column.
    if (index.column() >= shownColumns_)
        return ReasonData(index.row(), role);
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::ToolTipRole: {
        // The row's reason after the cell, so that a red row says why wherever it is pointed at.
        const QString cell = CellText(index.row(), index.column());
        const std::string reason = list_.Reason(index.row());
        const QString tip = reason.empty() ? cell : cell + "\n" + QString::fromStdString(reason);
        return stale_ ? tip + "\n" + StaleNote() : tip;
    }
    case Qt::ForegroundRole:
        if (stale_)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::DecorationRole:
        // The light's number is the index into lights_, so the icons must be passed in the order
        // of StatusLight.
        if (index.column() == 0)
            return lights_[static_cast<size_t>(list_.Light(index.row()))];
        return {};
    case Qt::AccessibleTextRole: {
        const QString cell = CellText(index.row(), index.column());
        const QString light = index.column() == 0 ? LightWords(index.row()) : QString();
        return light.isEmpty() ? cell : cell + ", " + light;
    }
    case Qt::AccessibleDescriptionRole: {
        const QString reason = QString::fromStdString(list_.Reason(index.row()));
        return stale_ ? (reason.isEmpty() ? StaleNote() : reason + "; " + StaleNote()) : reason;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            AlignmentOf(columns_[static_cast<size_t>(index.column())].alignment));
    default:
        return {};
    }
}

// The callback lets the formatting consult other cells of the same row.
QString ResultModel::CellText(int row, int column) const {
    return localeCells_.Shown(column, list_.Cell(row, column),
                              [this, row](int other) { return list_.Cell(row, other); });
}

void ResultModel::SetStale(bool stale) {
    if (stale == stale_)
        return;
    // The list itself stays untouched: data() adds the grey text and the note from this flag.
    stale_ = stale;
    if (rows_ > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, shownColumns_ - 1),
                           {Qt::ForegroundRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

QString ResultModel::LightWords(int row) const {
    // Light and status are taken in one Read so that they belong together. The row is checked
    // against the list itself, which may have shrunk since the model last caught up.
    const auto [light, status] = list_.Read([row](const ResultTable& table) {
        if (row < 0 || static_cast<size_t>(row) >= table.rows.size())
            return std::pair(StatusLight::Empty, RowStatus::None);
        const Row& found = table.rows[static_cast<size_t>(row)];
        return std::pair(found.light, found.status);
    });
    const std::string_view word = StatusWord(status);
    // A status word takes precedence; without one the light's colour decides, so a green row says
    // "done".
    return word.empty() ? LightWord(light) : QString::fromUtf8(word.data(), word.size());
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    // Answered before the lookup below, since columns_ holds no entry for the reason column.
    if (section == shownColumns_)
        return role == Qt::DisplayRole ? QVariant(tr("Reason")) : QVariant();
    const Column& column = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(Translated(column.heading.c_str()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(column.alignment));
    return {};
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only a row with a path can be dragged.
    if (index.isValid() && !list_.Cell(index.row(), kPathColumn).empty())
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList ResultModel::mimeTypes() const {
    return {"text/uri-list"};
}

QMimeData* ResultModel::mimeData(const QModelIndexList& indexes) const {
    QList<QUrl> urls;
    for (const std::string& path : PathsOf(indexes))
        urls.append(QUrl::fromLocalFile(QFile::decodeName(path.c_str())));
    // Returning null keeps the view from starting a drag with nothing in it.
    if (urls.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

Qt::DropActions ResultModel::supportedDragActions() const {
    return Qt::CopyAction;
}

std::vector<std::string> ResultModel::PathsOf(const QModelIndexList& indexes) const {
    // A selected row arrives as one index per column. The set keeps each row once and sorts them:
    // 7, 2, 7 gives 2, 7.
    std::set<int> rows;
    for (const QModelIndex& index : indexes) {
        if (index.isValid())
            rows.insert(index.row());
    }
    std::vector<std::string> paths;
    for (const int row : rows) {
        if (std::string path = list_.Cell(row, kPathColumn); !path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace sorvane::ui
