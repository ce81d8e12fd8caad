// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/watermark_controls.h"

#include "ui/label_for.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace sorvane::ui {
namespace {

// Creates the input widgets for the watermark settings and moves values between them and Settings.
// The widgets belong to the parent given to the constructor, while the object keeps plain
// pointers, so it must not be used once that parent is gone. AddRows only places the widgets in a
// form; Fill and WriteTo work whether or not that has happened.
QSpinBox* PercentBox(int lowest, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(lowest, 100);
    box->setSuffix(" %");
    return box;
}

} // namespace

WatermarkControls::WatermarkControls(QWidget* parent) {
    text_ = new QLineEdit(parent);
    text_->setPlaceholderText("None");
    text_->setToolTip("Written over every image, last of all");
    image_ = new QLineEdit(parent);
    image_->setPlaceholderText("None");
    image_->setToolTip("The path of an image laid over every image, such as a PNG with "
                       "transparency; with a text, the text goes over it");
    position_ = new QComboBox(parent);
    // The order is part of the stored setting, which is the index in this list: row times 3 plus
    // column, so "Top left" is 0, "Centre" is 4 and "Bottom right" is 8. Reordering the captions
    // would change what saved settings mean.
    for (const char* caption : {"Top left", "Top", "Top right", "Left", "Centre", "Right",
                                "Bottom left", "Bottom", "Bottom right"})
        position_->addItem(caption);
    position_->setToolTip("Where the watermark stands, 2% of the image's width from the edges");
    opacity_ = PercentBox(0, parent);
    size_ = PercentBox(1, parent);
    size_->setToolTip("The watermark's width as a share of the image's width");
    font_ = new QLineEdit(parent);
    font_->setPlaceholderText("sans");
    font_->setToolTip("The text's font, such as DejaVu Sans Bold");
    colour_ = new QLineEdit(parent);
    colour_->setPlaceholderText("white");
    colour_->setToolTip("The text's colour: #rrggbb, or white, black, grey, red, green or blue");
}

void WatermarkControls::AddRows(QFormLayout* form, QWidget* parent) const {
    // The letter after each & is the row's keyboard shortcut; the letters here (W, m, l, y, z, n,
    // u) all differ, and a new row needs one of its own.
    form->addRow(LabelFor("&Watermark text", "Watermark text", text_, parent), text_);
    form->addRow(LabelFor("Watermark i&mage", "Watermark image", image_, parent), image_);
    form->addRow(LabelFor("P&lace", "Place", position_, parent), position_);
    form->addRow(LabelFor("Opacit&y", "Opacity", opacity_, parent), opacity_);
    form->addRow(LabelFor("Si&ze", "Size", size_, parent), size_);
    form->addRow(LabelFor("Fo&nt", "Font", font_, parent), font_);
    form->addRow(LabelFor("Colo&ur", "Colour", colour_, parent), colour_);
}

void WatermarkControls::Fill(const Settings& settings) {
    text_->setText(QString::fromStdString(settings.Convert_Watermark_Text));
    image_->setText(QString::fromStdString(settings.Convert_Watermark_Image));
    const int place = settings.Convert_Watermark_Position;
    // A stored place outside the list, such as -1 or 9, falls back to 8, "Bottom right".
    position_->setCurrentIndex(place >= 0 && place < position_->count() ? place : 8);
    // The spin boxes clamp what they are given: an opacity of 150 shows as 100 and a size of 0 as
    // 1, and WriteTo then stores the clamped number.
    opacity_->setValue(settings.Convert_Watermark_Opacity);
    size_->setValue(settings.Convert_Watermark_Size);
    font_->setText(QString::fromStdString(settings.Convert_Watermark_Font));
    colour_->setText(QString::fromStdString(settings.Convert_Watermark_Color));
}

void WatermarkControls::WriteTo(Settings& settings) const {
    // The text keeps its leading and trailing spaces, as they may be wanted in the image. The
    // path, font and colour are trimmed, so a box holding only spaces is stored as empty.
    settings.Convert_Watermark_Text = text_->text().toStdString();
    settings.Convert_Watermark_Image = image_->text().trimmed().toStdString();
    settings.Convert_Watermark_Position = position_->currentIndex();
    settings.Convert_Watermark_Opacity = opacity_->value();
    settings.Convert_Watermark_Size = size_->value();
    settings.Convert_Watermark_Font = font_->text().trimmed().toStdString();
    settings.Convert_Watermark_Color = colour_->text().trimmed().toStdString();
}

} // namespace sorvane::ui
