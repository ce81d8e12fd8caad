// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"
#include "ui/watermark_controls.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace sorvane::ui {

// Convert's choices beyond the window's boxes: where the new images go, their format, what
// of the originals they keep, what becomes of a file already under a new image's name, and
// the actions drawn into every image, a watermark last. It holds
// them only while open: Fill takes them from the settings, and the window writes them back with
// WriteTo once the user presses OK.
class ConvertOptionsDialog : public QDialog {
public:
    explicit ConvertOptionsDialog(QWidget* parent = nullptr);

    void Fill(const Settings& settings);
    void WriteTo(Settings& settings) const;

    QLineEdit* OutputBox() const { return output_; }
    QPushButton* BrowseButton() const { return browse_; }
    QComboBox* FormatList() const { return format_; }
    QCheckBox* KeepMetadataBox() const { return keepMetadata_; }
    QCheckBox* StripGpsBox() const { return stripGps_; }
    QCheckBox* KeepDatesBox() const { return keepDates_; }
    QCheckBox* ReplaceOriginalBox() const { return replaceOriginal_; }
    QComboBox* ExistingList() const { return existing_; }
    QComboBox* CropList() const { return crop_; }
    QComboBox* CropFocusList() const { return cropFocus_; }
    QComboBox* RotateList() const { return rotate_; }
    QComboBox* FlipList() const { return flip_; }
    QCheckBox* SharpenBox() const { return sharpen_; }
    QLineEdit* BackgroundBox() const { return background_; }
    const WatermarkControls& WatermarkBoxes() const { return watermark_; }

private:
    void BuildControls();
    void BuildActionControls();
    void LayOut();
    void ConnectHandlers();
    // A box whose choice cannot apply with the others is shown disabled.
    void EnableDependentBoxes();
    void OnBrowse();

    QLineEdit* output_ = nullptr;
    QPushButton* browse_ = nullptr;
    QComboBox* format_ = nullptr;
    QCheckBox* keepMetadata_ = nullptr;
    QCheckBox* stripGps_ = nullptr;
    QCheckBox* keepDates_ = nullptr;
    QCheckBox* replaceOriginal_ = nullptr;
    QComboBox* existing_ = nullptr;
    QComboBox* crop_ = nullptr;
    QComboBox* cropFocus_ = nullptr;
    QComboBox* rotate_ = nullptr;
    QComboBox* flip_ = nullptr;
    QCheckBox* sharpen_ = nullptr;
    QLineEdit* background_ = nullptr;
    WatermarkControls watermark_{this};
};

} // namespace sorvane::ui
