// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/result_list.h"

#include <QLocale>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace sorvane::ui {

// The list's dates and sizes as the desktop's locale writes them. The core writes its cells
// in the described form ("12/17/26", "1,234"), which the batch front end prints and scripts
// read; under English (United States) and C the window shows them as they are. Sorting keeps
// the hidden sort columns, so only what is shown changes.
class LocaleCells {
public:
    explicit LocaleCells(const QLocale& locale = QLocale());

    // Learns which of the list's columns hold dates (and where their sort keys are) and sizes.
    void SetColumns(const std::vector<Column>& columns);

    // The cell of column as shown; cellOf gives another column's cell of the same row.
    QString Shown(int column, const std::string& cell,
                  const std::function<std::string(int)>& cellOf) const;

private:
    enum class Kind { Plain, Date, Size };
    struct ColumnKind {
        Kind kind = Kind::Plain;
        int sortColumn = -1; // a date's "Sort …" column, which holds its full time
    };
    QString DateText(const std::string& sortKey) const;
    QString SizeText(const std::string& cell) const;

    QLocale locale_;
    bool asWritten_ = true;
    std::vector<ColumnKind> kinds_;
};

} // namespace sorvane::ui
