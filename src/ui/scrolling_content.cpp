// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/scrolling_content.h"

#include <QScrollBar>
#include <QStyle>

namespace sorvane::ui {

ScrollingContent::ScrollingContent(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setWidget(content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int ScrollingContent::Frame() const {
    return 2 * frameWidth();
}

QSize ScrollingContent::sizeHint() const {
    const QSize content = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
    return content + QSize(Frame(), Frame());
}

QSize ScrollingContent::minimumSizeHint() const {
    // Room for the content's width beside a scroll bar, and for a few lines of it.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int lines = 6 * fontMetrics().lineSpacing();
    const QSize content = widget()->minimumSizeHint();
    return {content.width() + scrollBar + Frame(), std::min(content.height(), lines) + Frame()};
}

} // namespace sorvane::ui
