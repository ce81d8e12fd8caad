// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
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

bool MainDialog::eventFilter(QObject* watched, QEvent* event) {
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
    // A folder or file dropped on any text box goes to the folder box; dropped text stays
    // the box's own.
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
            if (TakeDroppedFolder(*drop->mimeData())) {
                drop->acceptProposedAction();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace sorvane::ui
