// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/locale_cells.h"

#include <QDate>
#include <QRegularExpression>

namespace sorvane::ui {
namespace {

// The core's size cells: whole numbers with "," between groups of three.
const QRegularExpression& GroupedNumber() {
    // Compiled once, at the first call. The checks at both ends refuse a match that touches
    // another digit or comma, so "1,234" matches whole while "1234" and "1,23" do not match even
    // in part.
    static const QRegularExpression pattern(
        QStringLiteral("(?<![\\d,])\\d{1,3}(?:,\\d{3})*(?![\\d,])"));
    return pattern;
}

// The heading must be equal in full; the first match wins, and -1 means there is none.
int ColumnHeaded(const std::vector<Column>& columns, const std::string& heading) {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].heading == heading)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

LocaleCells::LocaleCells(const QLocale& locale)
    : locale_(locale),
      asWritten_(locale.language() == QLocale::C || (locale.language() == QLocale::English &&
                                                     locale.territory() == QLocale::UnitedStates)) {
}

void LocaleCells::SetColumns(const std::vector<Column>& columns) {
    // Sized afresh, so no kind from an earlier column set survives. When asWritten_ holds, the
    // entries all stay Plain and Shown gives each cell back unchanged.
    kinds_.assign(columns.size(), {});
    if (asWritten_)
        return;
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string& heading = columns[i].heading;
        if (heading == "Created" || heading == "Modified") {
            // A date is rebuilt from its sort key, not from the cell's text, so without a "Sort
            // Modified" column "Modified" stays Plain.
            const int sortColumn = ColumnHeaded(columns, "Sort " + heading);
            if (sortColumn >= 0)
                kinds_[i] = {Kind::Date, sortColumn};
        } else if (heading.starts_with("Size")) {
            kinds_[i] = {Kind::Size, -1};
        }
    }
}

// A column outside kinds_ counts as Plain, which also covers calls made before SetColumns.
QString LocaleCells::Shown(int column, const std::string& cell,
                           const std::function<std::string(int)>& cellOf) const {
    const ColumnKind kind =
        column >= 0 && static_cast<size_t>(column) < kinds_.size() ? kinds_[column] : ColumnKind{};
    QString shown;
    // An empty date cell stays empty, whatever its sort key holds.
    if (kind.kind == Kind::Date && !cell.empty())
        shown = DateText(cellOf(kind.sortColumn));
    else if (kind.kind == Kind::Size)
        shown = SizeText(cell);
    // A key that gives no valid date leaves the text empty, and the cell is then shown as the core
    // wrote it.
    return shown.isEmpty() ? QString::fromStdString(cell) : shown;
}

// The sort key is "YYYY mm dd HH MM SS" in local time.
QString LocaleCells::DateText(const std::string& sortKey) const {
    // "2026 12 17 08 30 00" splits into six parts, of which the first three give 17 December 2026;
    // the time is not shown.
    const QStringList parts = QString::fromStdString(sortKey).split(' ');
    if (parts.size() < 3)
        return {};
    const QDate date(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    return date.isValid() ? locale_.toString(date, QLocale::ShortFormat) : QString();
}

QString LocaleCells::SizeText(const std::string& cell) const {
    const QString text = QString::fromStdString(cell);
    QString shown;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = GroupedNumber().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        shown += text.mid(from, match.capturedStart() - from);
        // The commas go before the conversion: "1,234" becomes 1234, which a German locale writes
        // as "1.234". The text between the numbers is copied as it is.
        shown += locale_.toString(match.captured().remove(',').toLongLong());
        from = match.capturedEnd();
    }
    return shown + text.mid(from);
}

} // namespace sorvane::ui
