// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/preset_book.h"
#include "settings/settings.h"
#include "ui/watermark_controls.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sorvane::ui {

// Convert's choices beyond the window's boxes: where the new images go, their format, what
// of the originals they keep, what becomes of a file already under a new image's name, and
// the actions drawn into every image, a watermark last. It holds
// them only while open: Fill takes them from the settings, and the window writes them back with
// WriteTo once the user presses OK. A preset chosen here sets all of Convert's options, the
// window's boxes too; "Save as preset..." keeps them all under a name, in the presets file.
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
    QComboBox* PresetList() const { return preset_; }
    QPushButton* SavePresetButton() const { return savePreset_; }
    QPushButton* DeletePresetButton() const { return deletePreset_; }
    QLabel* PresetProblem() const { return presetProblem_; }
    // Whether a preset was chosen: WriteTo then writes all of its options, the window's boxes
    // too, and not only the dialog's.
    bool PresetChosen() const { return presetChosen_; }

    // Asks the name of a preset to save; empty for none. A test may answer instead.
    std::function<QString()> askPresetName;

private:
    void BuildControls();
    void BuildActionControls();
    void LayOut();
    void ConnectHandlers();
    // A box whose choice cannot apply with the others is shown disabled.
    void EnableDependentBoxes();
    void OnBrowse();
    void BuildPresetControls();
    void FillPresetList(const QString& selected);
    void OnPresetChosen(int index);
    void OnSavePreset();
    void OnDeletePreset();
    void ShowPresetProblem(const std::string& problem);
    // The controls set from settings; Fill and a chosen preset share it.
    void FillControls(const Settings& settings);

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
    QComboBox* preset_ = nullptr;
    QPushButton* savePreset_ = nullptr;
    QPushButton* deletePreset_ = nullptr;
    QLabel* presetProblem_ = nullptr;
    PresetBook presets_;
    // The settings as Fill gave them, with the preset last chosen: what WriteTo starts from
    // for the options that the window's boxes show.
    Settings shown_;
    bool presetChosen_ = false;
};

} // namespace sorvane::ui
