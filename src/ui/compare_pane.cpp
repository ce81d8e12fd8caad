// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/compare_pane.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace sorvane::ui {
namespace {

// Shows one row's image before and after in a narrow column that scrolls when the space is too
// low. The constructor builds two image labels and two caption labels, and the other methods only
// change what those labels hold. ShowSizes sets the captions; ShowDrawing and ShowImages work on
// the image labels alone, so captions and images can arrive at different times.
QLabel* ImageBox(const QString& name, QWidget* parent) {
    auto* box = new QLabel(parent);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumSize(ComparePane::kSide, ComparePane::kSide);
    box->setWordWrap(true);
    box->setAccessibleName(name);
    return box;
}

QPixmap PixmapOf(const std::string& encoded) {
    QPixmap pixmap;
    // Empty or undecodable data leaves the pixmap null, and the label then shows no image.
    pixmap.loadFromData(reinterpret_cast<const uchar*>(encoded.data()),
                        static_cast<uint>(encoded.size()));
    return pixmap;
}

} // namespace

ComparePane::ComparePane(QWidget* parent) : QWidget(parent) {
    setAccessibleName("Before and after");
    beforeImage_ = ImageBox("Before", this);
    afterImage_ = ImageBox("After", this);
    beforeSize_ = new QLabel(this);
    afterSize_ = new QLabel(this);
    // The two images stand one above the other and scroll where the list is lower than they
    // are: the pane never makes the window taller.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // Adding the labels to this layout moves them from the pane to content, so they scroll with
    // it.
    column->addWidget(new QLabel("Before", content));
    column->addWidget(beforeImage_);
    column->addWidget(beforeSize_);
    column->addWidget(new QLabel("After", content));
    column->addWidget(afterImage_);
    column->addWidget(afterSize_);
    column->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus); // the list keeps the keys that move the selection
    scroll->setWidget(content);
    // The scroll bar's width is added because the horizontal bar is off: without it the vertical
    // bar would cover part of the images.
    scroll->setFixedWidth(content->sizeHint().width() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
}

void ComparePane::ShowSizes(const QString& before, const QString& after) {
    beforeSize_->setText(before);
    afterSize_->setText(after);
}

void ComparePane::ShowImages(const std::string& before, const std::string& after,
                             const std::string& problem) {
    beforeImage_->setPixmap(PixmapOf(before));
    afterImage_->setPixmap(PixmapOf(after));
    // This must come after setPixmap: a QLabel holds either a pixmap or a text, and the later call
    // wins.
    if (!problem.empty())
        afterImage_->setText(QString::fromStdString(problem));
}

void ComparePane::ShowDrawing() {
    beforeImage_->clear();
    afterImage_->setText("Drawing...");
}

void ComparePane::Clear() {
    for (QLabel* label : {beforeImage_, afterImage_, beforeSize_, afterSize_})
        label->clear();
}

} // namespace sorvane::ui
