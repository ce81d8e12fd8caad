// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"
#include "ui/main_dialog.h"
#include "ui/status_lights.h"
#include "ui/window_layout.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

namespace sorvane::ui {
namespace {

// The text lines the list shows in a window of its preferred size.
constexpr int kPreferredListLines = 16;

QRect RoomOf(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

} // namespace

// Shows exactly the controls of a mode. What goes is hidden before what comes is shown, so
// that the layout never holds both modes' controls at once and widens the window for them.
void MainDialog::ShowModeControls(JobMode mode) {
    for (const bool shownNow : {false, true}) {
        for (const ModeVisibility& entry : ModeVisibilities()) {
            if (entry.shown[static_cast<int>(mode)] == shownNow)
                Control(entry.id)->setVisible(shownNow);
        }
    }
}

// Settles the controls after the shown set changed: a hidden mode's rows give up their room
// at once, so that the list's page is measured at its new height.
void MainDialog::PlaceControls() {
    layout()->activate();
    UpdateRowsPerPage();
}

// The smallest width that holds the controls of every mode.
int MainDialog::WidestModeWidth() {
    // The style gives the controls their sizes when it polishes them.
    ensurePolished();
    const JobMode shown = SelectedMode();
    int widest = 0;
    for (const JobMode mode : kJobModes) {
        ShowModeControls(mode);
        layout()->invalidate();
        layout()->activate();
        widest = std::max(widest, minimumSizeHint().width());
    }
    ShowModeControls(shown);
    return widest;
}

// The layout takes the new font's sizes. The window keeps the smallest width of the widest
// mode in every mode, so that a mode switch never changes its size; it grows to that where
// it was smaller, and stays within the screen.
void MainDialog::FollowFont() {
    MakeRoomForEveryCaption([this](int id) { return Control(id); });
    setMinimumWidth(0);
    setMinimumWidth(WidestModeWidth());
    layout()->invalidate();
    layout()->activate();
    if (isVisible())
        FitToScreen();
    ApplyColumns();
    UpdateRowsPerPage();
}

// Room for the mode's columns at their own widths and for some lines of the list.
QSize MainDialog::PreferredSize() {
    layout()->activate();
    QSize preferred = sizeHint().expandedTo(minimumSizeHint()).expandedTo(minimumSize());
    int columns = 0;
    for (const int width : ColumnWidths(model_->Columns(), model_->columnCount(),
                                        ColumnScaleFor(view_->font()), {}, 0))
        columns += width;
    const int listFrame =
        2 * view_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int besideList = width() - view_->width();
    preferred.setWidth(std::max(preferred.width(), columns + listFrame + besideList));
    const int lines = view_->header()->sizeHint().height() + 2 * view_->frameWidth() +
                      kPreferredListLines * (std::max(fontMetrics().height(), 16) + 2);
    preferred.setHeight(std::max(preferred.height(), height() - view_->height() + lines));
    return preferred;
}

// The window with its frame within the screen's room, at least at its smallest size. The
// frame is known once the window is shown.
void MainDialog::FitToScreen() {
    const QRect room = RoomOf(*this);
    if (room.isEmpty() || isMaximized() || isFullScreen())
        return;
    const QRect inner = geometry();
    const QRect outer = isVisible() ? frameGeometry() : inner;
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QSize smallest = minimumSizeHint().expandedTo(minimumSize()).grownBy(frame);
    const QRect fitted = FittedInto(outer, smallest, room).marginsRemoved(frame);
    if (fitted != inner)
        setGeometry(fitted);
}

void MainDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitToScreen();
}

void MainDialog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyColumns();
    UpdateRowsPerPage();
}

void MainDialog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (model_ == nullptr)
        return;
    // A platform theme may hand the window the desktop's font after it was built.
    if (event->type() == QEvent::FontChange)
        FollowFont();
    if (event->type() == QEvent::PaletteChange)
        UpdateLights();
}

// The size and place of the last session, kept within the screen it is on; with none, the
// size that the controls and the list want, placed by the window manager.
void MainDialog::RestoreGeometry() {
    const Settings& kept = app_.settings;
    if (kept.Window_Width <= 0 || kept.Window_Height <= 0)
        return;
    QRect place(kept.Window_Left, kept.Window_Top, kept.Window_Width, kept.Window_Height);
    QScreen* screen = QGuiApplication::screenAt(place.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr)
        place = FittedInto(place, minimumSize(), screen->availableGeometry());
    setGeometry(place);
    if (kept.Window_Maximized != 0)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainDialog::KeepGeometry() {
    Settings& kept = app_.settings;
    // The size it had before it was maximised, so that it comes back to it.
    const QRect place = isMaximized() ? normalGeometry() : geometry();
    if (!place.isValid())
        return;
    kept.Window_Left = place.left();
    kept.Window_Top = place.top();
    kept.Window_Width = place.width();
    kept.Window_Height = place.height();
    kept.Window_Maximized = isMaximized() ? 1 : 0;
}

void MainDialog::UpdateLights() {
    // The window hears of a new palette before its children take it on.
    model_->SetLights(StatusLights(palette().color(QPalette::Base)));
}

void MainDialog::closeEvent(QCloseEvent* event) {
    KeepGeometry();
    QWidget::closeEvent(event);
}

void MainDialog::done(int) {
    close();
}

} // namespace sorvane::ui
