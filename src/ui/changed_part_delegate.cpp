// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/changed_part_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace sorvane::ui {

// Paints a cell's new name with the part that differs from the old name in bold on a tint.
// ChangedPart finds that part by setting aside the common start and the common end. paint takes
// the old name from another column of the same row, lets the style draw the cell without its text,
// and then lays the text out itself with the part marked.
std::pair<int, int> ChangedPart(const QString& before, const QString& after) {
    const int shorter = static_cast<int>(std::min(before.size(), after.size()));
    int start = 0;
    while (start < shorter && before[start] == after[start])
        ++start;
    int end = 0;
    // The end may not reach back into the common start: from "aa" to "aaa" start is 2, nothing is
    // left to compare, and the result is {2, 1}.
    while (end < shorter - start &&
           before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return {start, static_cast<int>(after.size()) - start - end};
}

ChangedPartDelegate::ChangedPartDelegate(int oldNameColumn, QObject* parent)
    : QStyledItemDelegate(parent), oldNameColumn_(oldNameColumn) {}

void ChangedPartDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QString after = index.data().toString();
    const QString before = index.siblingAtColumn(oldNameColumn_).data().toString();
    const auto [first, length] = ChangedPart(before, after);
    // Nothing to mark: the cell is empty, characters were only taken out ("abc" to "ac" gives
    // length 0), or the whole name differs.
    if (after.isEmpty() || length == 0 || length == after.size())
        return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // With the text gone the style still draws the rest of the cell, and the name is not painted
    // twice.
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                           .adjusted(2, 0, -2, 0); // as the style pads its own text
    QTextCharFormat changed;
    changed.setFontWeight(QFont::Bold);
    QColor mark = item.palette.color(QPalette::Highlight);
    mark.setAlpha(60);
    changed.setBackground(mark);
    QTextLayout layout(text, item.font);
    layout.setFormats({QTextLayout::FormatRange{first, length, changed}});
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(room.width());
    layout.endLayout();
    if (!line.isValid())
        return;
    const QPalette::ColorRole role =
        item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setClipRect(room);
    painter->setPen(item.palette.color(role));
    // A colour from the model comes after the palette's and so wins over it, on selected rows too.
    if (const QVariant pen = index.data(Qt::ForegroundRole); pen.canConvert<QBrush>())
        painter->setPen(pen.value<QBrush>().color());
    // Centres the line: 20 pixels of room and a line of 14 leave 3 above it.
    const qreal top = room.top() + (room.height() - line.height()) / 2;
    layout.draw(painter, QPointF(room.left(), top));
    painter->restore();
}

} // namespace sorvane::ui
