// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace sorvane::ui {

// The watermark's boxes in Convert's options: its text, its image, where it stands, how
// opaque and how wide it is, and the text's font and colour.
class WatermarkControls {
public:
    explicit WatermarkControls(QWidget* parent);

    // Their rows, below the other actions.
    void AddRows(QFormLayout* form, QWidget* parent) const;
    void Fill(const Settings& settings);
    void WriteTo(Settings& settings) const;

    QLineEdit* TextBox() const { return text_; }
    QLineEdit* ImageBox() const { return image_; }
    QComboBox* PositionList() const { return position_; }
    QSpinBox* OpacityBox() const { return opacity_; }
    QSpinBox* SizeBox() const { return size_; }
    QLineEdit* FontBox() const { return font_; }
    QLineEdit* ColourBox() const { return colour_; }

private:
    QLineEdit* text_ = nullptr;
    QLineEdit* image_ = nullptr;
    QComboBox* position_ = nullptr;
    QSpinBox* opacity_ = nullptr;
    QSpinBox* size_ = nullptr;
    QLineEdit* font_ = nullptr;
    QLineEdit* colour_ = nullptr;
};

} // namespace sorvane::ui
