// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/number_edit.h"

#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>

namespace sorvane::ui {
namespace {

// Limits a line edit to digits and sizes it from its own font: the width comes from a sample of
// kDigits zeros, the height from QLineEdit.
constexpr int kDigits = 5;
// The space a line edit keeps between its frame and its text on either side.
constexpr int kTextMargin = 2;

} // namespace

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent) {
    // The pattern also matches an empty text, so code that reads the box has to expect one.
    setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize NumberEdit::sizeHint() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    const int text = fontMetrics().horizontalAdvance(QString(kDigits, '0')) + 2 * kTextMargin +
                     margins.left() + margins.right();
    const QSize hint = QLineEdit::sizeHint();
    // The base hint's height already includes the frame, so only the width is taken from the
    // style's answer.
    const int width =
        style()
            ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, hint.height()), this)
            .width();
    return {width, hint.height()};
}

QSize NumberEdit::minimumSizeHint() const {
    return sizeHint();
}

} // namespace sorvane::ui
