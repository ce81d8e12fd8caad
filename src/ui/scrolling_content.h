// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>

namespace sorvane::ui {

// Holds a dialog's content. It asks for the content's whole size, so that a dialog opens
// showing all of it where the screen has room; on a smaller screen Qt keeps the dialog within
// the screen and the content scrolls. It never scrolls across: it is as wide as the content's
// smallest width.
class ScrollingContent : public QScrollArea {
public:
    ScrollingContent(QWidget* content, QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int Frame() const;
};

} // namespace sorvane::ui
