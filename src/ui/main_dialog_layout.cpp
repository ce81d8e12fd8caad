// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"
#include "ui/main_dialog.h"
#include "ui/status_lights.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTreeView>

namespace sorvane::ui {

// Every control at its place for the mode, the font's scale and the window's present size.
void MainDialog::PlaceControls() {
    const JobMode mode = SelectedMode();
    const QSize extra = (size() - WindowSizeAt(scale_)).expandedTo({0, 0});
    for (const auto& [id, control] : controls_)
        control->setGeometry(ControlPlace(id, mode, scale_, extra));
    UpdateRowsPerPage();
}

// Measures the font the window now has; the window's smallest size is its own size at that
// font, and it grows to it when it was smaller.
void MainDialog::FollowFont() {
    scale_ = ScaleFor(font(), *style());
    const QSize smallest = WindowSizeAt(scale_);
    setMinimumSize(smallest);
    resize(size().expandedTo(smallest));
    ApplyColumns();
    PlaceControls();
}

void MainDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceControls();
    ApplyColumns();
}

void MainDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (model_ == nullptr)
        return;
    // A platform theme may hand the window the desktop's font after it was built.
    if (event->type() == QEvent::FontChange)
        FollowFont();
    if (event->type() == QEvent::PaletteChange)
        UpdateLights();
}

// The size and place of the last session, kept within the screen it is on; with none, the
// window's own size, placed by the window manager.
void MainDialog::RestoreGeometry() {
    const Settings& kept = app_.settings;
    if (kept.Window_Width <= 0 || kept.Window_Height <= 0)
        return;
    QRect place(kept.Window_Left, kept.Window_Top, kept.Window_Width, kept.Window_Height);
    QScreen* screen = QGuiApplication::screenAt(place.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect room = screen->availableGeometry();
        place.setSize(place.size().boundedTo(room.size()).expandedTo(minimumSize()));
        place.moveLeft(std::clamp(place.left(), room.left(),
                                  std::max(room.left(), room.right() + 1 - place.width())));
        place.moveTop(std::clamp(place.top(), room.top(),
                                 std::max(room.top(), room.bottom() + 1 - place.height())));
    }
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
    // The dialog hears of a new palette before its children take it on.
    model_->SetLights(StatusLights(palette().color(QPalette::Base)));
}

void MainDialog::done(int result) {
    KeepGeometry();
    QDialog::done(result);
}

} // namespace sorvane::ui
