// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QTreeView>

namespace sorvane::ui {
namespace {

QString WithoutMnemonic(QString caption) {
    return caption.remove(QRegularExpression("&(?!&)"));
}

} // namespace

// Tab follows reading order, label mnemonics take the focus to their boxes, and every control
// a screen reader meets has a name: its caption, the caption of its label, or its tooltip.
void MainDialog::SetUpKeyboardAndNames() {
    const std::span<const int> order = TabOrder();
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(Control(order[i - 1]), Control(order[i]));
    for (const LabelBuddy& buddy : LabelBuddies())
        static_cast<QLabel*>(Control(buddy.label))->setBuddy(Control(buddy.control));
    for (const auto& [id, control] : controls_) {
        control->setAccessibleDescription(control->toolTip());
        // A button or check box is read by its caption, which the mode may change.
        if (qobject_cast<QAbstractButton*>(control) != nullptr)
            continue;
        QString name;
        for (const LabelBuddy& buddy : LabelBuddies()) {
            if (buddy.control == id)
                name = WithoutMnemonic(static_cast<QLabel*>(Control(buddy.label))->text());
        }
        for (const AccessibleName& fixed : AccessibleNames()) {
            if (fixed.id == id)
                name = QString::fromUtf8(fixed.name);
        }
        if (name.isEmpty())
            name = control->toolTip();
        control->setAccessibleName(name);
    }
    // Qt names a list box after its chosen entry and finds its name in a label that points
    // to it; these two have no label on screen, so they get one that is never shown.
    for (const AccessibleName& fixed : AccessibleNames()) {
        if (qobject_cast<QComboBox*>(Control(fixed.id)) == nullptr)
            continue;
        auto* label = new QLabel(QString::fromUtf8(fixed.name), this);
        label->setBuddy(Control(fixed.id));
        label->hide();
    }
    NameFolderBox();
    view_->installEventFilter(this);
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

// The folder box is named after its label, which the mode changes.
void MainDialog::NameFolderBox() {
    const QString name = WithoutMnemonic(static_cast<QLabel*>(Control(kFolderLabel))->text());
    Control(kFolder)->setAccessibleName(name);
    TextBox(kFolder)->setAccessibleName(name);
}

// A list that takes the focus with no row chosen chooses the first, so that Enter right
// after a Tab opens something.
void MainDialog::ChooseFirstRowOnFocus() {
    if (view_->currentIndex().isValid() || model_->rowCount() == 0)
        return;
    // Rows already selected stay so; the first of them becomes the current one.
    if (const QModelIndexList selected = view_->selectionModel()->selectedRows();
        !selected.isEmpty()) {
        view_->selectionModel()->setCurrentIndex(selected.front(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex first = model_->index(0, 0);
    view_->setCurrentIndex(first);
}

// The folder box's completion list closes with the focus leaving the box, so that it does
// not take the next click or Enter meant for another control.
void MainDialog::CloseCompletionOnLeave(QObject* watched, QEvent* event) {
    if (watched != TextBox(kFolder) || event->type() != QEvent::FocusOut)
        return;
    if (QCompleter* completer = TextBox(kFolder)->completer(); completer && completer->popup())
        completer->popup()->hide();
}

bool MainDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::FocusIn)
        ChooseFirstRowOnFocus();
    CloseCompletionOnLeave(watched, event);
    SelectChosenTextOnFocus(watched, event);
    // Enter on the list opens the chosen file as a double-click does; it never reaches the
    // dialog's default button, so it cannot start a job.
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnDoubleClicked();
            return true;
        }
    }
    // The menu key opens the list's menu at the current row, not at the list's corner.
    if (watched == view_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        const QModelIndex current = view_->currentIndex();
        ShowListMenu(current.isValid() ? view_->visualRect(current).center() : QPoint());
        return true;
    }
    // Files or a folder dropped on any text box go to the folder box; dropped text stays the
    // box's own.
    if (qobject_cast<QLineEdit*>(watched) != nullptr) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (drag->mimeData()->hasUrls()) {
                drag->acceptProposedAction();
                return true;
            }
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (TakeDroppedFiles(*drop->mimeData())) {
                drop->acceptProposedAction();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace sorvane::ui
