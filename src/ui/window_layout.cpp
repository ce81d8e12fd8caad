// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_layout.h"

#include "ui/controls.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>

namespace sorvane::ui {
namespace {

// The average character width the list's own column widths are drawn for.
constexpr double kListAverageCharWidth = 6.0;

// The modes that show a control, one bit a mode; a control of every mode has all four.
int ModesShowing(int id) {
    for (const ModeVisibility& entry : ModeVisibilities()) {
        if (entry.id != id)
            continue;
        int modes = 0;
        for (int mode = 0; mode < 4; ++mode)
            modes |= entry.shown[mode] ? 1 << mode : 0;
        return modes;
    }
    return 0xF;
}

// The stretch of a band: it takes the band's spare room while a control of the band is shown
// and no room at all while the band's mode is not, so that the shown band fills its row.
class BandStretch : public QSpacerItem {
public:
    explicit BandStretch(QHBoxLayout& band)
        : QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), band_(band) {}

    Qt::Orientations expandingDirections() const override {
        return Shown() ? QSpacerItem::expandingDirections() : Qt::Orientations();
    }
    QSize maximumSize() const override {
        return Shown() ? QSpacerItem::maximumSize() : QSize(0, 0);
    }

private:
    bool Shown() const { return !band_.isEmpty(); }

    QHBoxLayout& band_;
};

QHBoxLayout* BareRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

bool IsWideOptionRow(WindowRow row) {
    return row == WindowRow::OptionsWide1 || row == WindowRow::OptionsWide2;
}

// The rows of the table, each split into bands of the controls that the same modes show.
std::map<WindowRow, QHBoxLayout*> BuildRows(const std::function<QWidget*(int)>& control) {
    std::map<WindowRow, QHBoxLayout*> rows;
    std::map<std::pair<WindowRow, int>, QHBoxLayout*> bands;
    std::map<QHBoxLayout*, bool> grows;
    for (const ControlDefinition& definition : ControlDefinitions()) {
        QHBoxLayout*& row = rows[definition.row];
        if (row == nullptr)
            row = BareRow();
        QHBoxLayout*& band = bands[{definition.row, ModesShowing(definition.id)}];
        if (band == nullptr) {
            band = BareRow();
            row->addLayout(band);
        }
        if (definition.pushRight)
            band->addItem(new BandStretch(*band));
        band->addWidget(control(definition.id), definition.grow);
        grows[band] = grows[band] || definition.grow > 0 || definition.pushRight;
    }
    // A mode's option controls that cannot grow keep together at the left of their row.
    for (const auto& [key, band] : bands) {
        if (!grows[band] && IsWideOptionRow(key.first))
            band->addItem(new BandStretch(*band));
    }
    return rows;
}

} // namespace

void LayOutControls(QWidget& window, const std::function<QWidget*(int)>& control) {
    std::map<WindowRow, QHBoxLayout*> rows = BuildRows(control);
    // The status line shows a job's text, which must never widen the window.
    control(kStatusLine)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The two option rows share their columns, so that what ends a row stands under the
    // filter; a column that no shown control fills takes no room.
    auto* options = new QGridLayout;
    options->setContentsMargins(0, 0, 0, 0);
    options->addLayout(rows[WindowRow::OptionsWide1], 0, 0);
    options->addLayout(rows[WindowRow::OptionsWide2], 1, 0);
    options->addLayout(rows[WindowRow::OptionsNarrow1], 0, 1);
    options->addLayout(rows[WindowRow::OptionsNarrow2], 1, 1);
    options->setColumnStretch(0, 2);
    options->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout(&window);
    column->addLayout(rows[WindowRow::Top]);
    column->addLayout(options);
    column->addLayout(rows[WindowRow::List], 1);
    column->addLayout(rows[WindowRow::Bottom]);
}

void MakeRoomForEveryCaption(const std::function<QWidget*(int)>& control) {
    for (const ControlDefinition& definition : ControlDefinitions()) {
        const std::vector<const char*> captions = CaptionsOf(definition);
        if (captions.size() < 2)
            continue;
        QWidget* widget = control(definition.id);
        auto* button = qobject_cast<QAbstractButton*>(widget);
        auto* label = qobject_cast<QLabel*>(widget);
        if (button == nullptr && label == nullptr)
            continue;
        const auto setText = [&](const QString& text) {
            if (button != nullptr)
                button->setText(text);
            else if (label != nullptr)
                label->setText(text);
        };
        const QString shown = button != nullptr ? button->text() : label->text();
        widget->setMinimumWidth(0);
        int widest = 0;
        for (const char* caption : captions) {
            setText(QString::fromUtf8(caption));
            widest = std::max(widest, widget->sizeHint().width());
        }
        setText(shown);
        widget->setMinimumWidth(widest);
    }
}

double ColumnScaleFor(const QFont& font) {
    static const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const double average = QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
    return average / kListAverageCharWidth;
}

std::vector<int> ColumnWidths(const std::vector<Column>& columns, int shown, double scale,
                              std::span<const int> nameColumns, int room) {
    std::vector<int> widths;
    int used = 0;
    for (int section = 0; section < shown && static_cast<size_t>(section) < columns.size();
         ++section) {
        widths.push_back(
            static_cast<int>(std::lround(columns[static_cast<size_t>(section)].width * scale)));
        used += widths.back();
    }
    std::vector<size_t> growing;
    for (const int column : nameColumns) {
        // A column the list leaves out (width 0) stays out.
        if (column >= 0 && static_cast<size_t>(column) < widths.size() &&
            widths[static_cast<size_t>(column)] > 0)
            growing.push_back(static_cast<size_t>(column));
    }
    const int left = room - used;
    if (left <= 0 || growing.empty())
        return widths;
    const int share = left / static_cast<int>(growing.size());
    for (const size_t column : growing)
        widths[column] += share;
    widths[growing.front()] += left - share * static_cast<int>(growing.size());
    return widths;
}

QRect FittedInto(QRect place, QSize smallest, QRect room) {
    place.setSize(place.size().boundedTo(room.size()).expandedTo(smallest));
    place.moveLeft(std::clamp(place.left(), room.left(),
                              std::max(room.left(), room.right() + 1 - place.width())));
    place.moveTop(std::clamp(place.top(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - place.height())));
    return place;
}

} // namespace sorvane::ui
