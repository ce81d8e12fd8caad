// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/convert_options_dialog.h"

#include "app/convert_settings.h"
#include "ui/label_for.h"
#include "ui/scrolling_content.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace sorvane::ui {

// Lets the user edit Convert's output, format, metadata and image actions, and carries them
// between a Settings object and the controls. The constructor's order matters: the controls must
// exist before they are placed or connected, and the handlers are connected only once everything
// they read is there. The last call sets the first enabled state, which no signal has done yet.
// Afterwards Fill loads the settings, edits to certain controls refresh what is enabled, and
// WriteTo puts the result back.
ConvertOptionsDialog::ConvertOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Convert options");
    BuildControls();
    LayOut();
    ConnectHandlers();
    EnableDependentBoxes();
}

void ConvertOptionsDialog::BuildControls() {
    output_ = new QLineEdit(this);
    output_->setPlaceholderText("Empty: replace the originals");
    output_->setToolTip("The new images go here, in the subfolders they have in the folder "
                        "converted");
    browse_ = new QPushButton("&Browse...", this);
    // Buttons in a QDialog are auto-default, so Enter in a text box could otherwise open the
    // folder chooser instead of pressing OK.
    browse_->setAutoDefault(false);
    format_ = new QComboBox(this);
    // The position in kOutputFormats is the list index, and that index is what Convert_Format
    // stores, so the list must keep the table's order. The length is passed along, so the caption
    // need not end in a zero.
    for (const OutputFormatName& entry : kOutputFormats)
        format_->addItem(
            QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size())));
    keepMetadata_ = new QCheckBox("Keep metadata (E&XIF, XMP, IPTC and colour profile)", this);
    stripGps_ = new QCheckBox("Remove &GPS position", this);
    keepDates_ = new QCheckBox("Keep file &dates", this);
    keepDates_->setToolTip("The new file takes the original's modification time");
    replaceOriginal_ = new QCheckBox("&Remove the original after writing another format", this);
    existing_ = new QComboBox(this);
    // As with the formats, the list index is the value stored, here in Convert_Existing.
    for (const ExistingFileName& entry : kExistingFileChoices)
        existing_->addItem(
            QString::fromUtf8(entry.caption.data(), static_cast<qsizetype>(entry.caption.size())));
    existing_->setToolTip("What becomes of a file already under a new image's name, beside the "
                          "original or in the output folder");
    BuildActionControls();
    BuildPresetControls();
}

namespace {

// This one text is the list's first entry, a form the validator accepts, and the mark that WriteTo
// turns into an empty setting.
constexpr const char* kNoCrop = "None";

QComboBox* ListOf(std::initializer_list<const char*> captions, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const char* caption : captions)
        list->addItem(caption);
    return list;
}

} // namespace

void ConvertOptionsDialog::BuildActionControls() {
    crop_ =
        ListOf({kNoCrop, "1:1", "3:2", "2:3", "4:3", "3:4", "4:5", "5:4", "16:9", "9:16"}, this);
    crop_->setEditable(true);
    // Three forms pass: the word for no crop, a ratio such as "16:9", and a box such as
    // "640x480+10+20". Each number may be missing, so that text can be typed and erased step by
    // step; "16:" and empty text match too. The validator thus checks the form, not whether the
    // numbers make a usable crop. The nested groups fix the order: an offset is accepted only
    // after the "x" part.
    crop_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString(kNoCrop) + "|[0-9]{0,5}(:[0-9]{0,5})?|" +
                           "[0-9]{0,8}(x[0-9]{0,8}(\\+[0-9]{0,8}(\\+[0-9]{0,8})?)?)?"),
        crop_));
    crop_->setToolTip("Cut each image to this aspect ratio (width:height), or to the box "
                      "WxH+X+Y in its pixels, before scaling");
    cropFocus_ = ListOf({"Around the centre", "Around the busiest part"}, this);
    // The order matters: FillControls and WriteTo treat the index as quarter turns clockwise, so
    // the last entry stands for 270.
    rotate_ =
        ListOf({"None", "90\u00B0 clockwise", "180\u00B0", "90\u00B0 counterclockwise"}, this);
    flip_ = ListOf({"None", "Horizontal", "Vertical"}, this);
    sharpen_ = new QCheckBox("S&harpen after scaling down", this);
    background_ = new QLineEdit(this);
    background_->setPlaceholderText("white");
    background_->setToolTip("What the clear parts of an image become in a JPEG: #rrggbb, or "
                            "white, black, grey, red, green or blue");
}

void ConvertOptionsDialog::LayOut() {
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(output_, 1);
    outputRow->addWidget(browse_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The choices scroll on a screen too small for them; the buttons stay.
    auto* content = new QWidget;
    // The controls were created as children of the dialog; the layouts move them under the widget
    // that scrolls.
    auto* form = new QFormLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(preset_, 1);
    presetRow->addWidget(savePreset_);
    presetRow->addWidget(deletePreset_);
    form->addRow(LabelFor("&Preset", "Preset", preset_, this), presetRow);
    form->addRow(presetProblem_);
    form->addRow(LabelFor("&Save to", "Save to", output_, this), outputRow);
    form->addRow(LabelFor("&Format", "Format", format_, this), format_);
    for (QCheckBox* box : {keepMetadata_, stripGps_, keepDates_, replaceOriginal_})
        form->addRow(box);
    form->addRow(LabelFor("If a file is &there", "If a file is there", existing_, this), existing_);
    // The actions in a group of their own, in the order they are done.
    auto* actions = new QGroupBox("Actions", content);
    // Scaling is named here but has no row below, because its width and height boxes are in the
    // main window.
    actions->setToolTip("Done to every image in this order: crop, scale, rotate, flip, sharpen, "
                        "background, watermark");
    auto* actionForm = new QFormLayout(actions);
    actionForm->addRow(LabelFor("&Crop to", "Crop to", crop_, this), crop_);
    actionForm->addRow(LabelFor("Crop &around", "Crop around", cropFocus_, this), cropFocus_);
    actionForm->addRow(LabelFor("R&otate", "Rotate", rotate_, this), rotate_);
    actionForm->addRow(LabelFor("Fl&ip", "Flip", flip_, this), flip_);
    actionForm->addRow(sharpen_);
    actionForm->addRow(LabelFor("Bac&kground", "Background", background_, this), background_);
    // The watermark controls add their own rows to the same form, so their labels line up with the
    // others.
    watermark_.AddRows(actionForm, this);
    form->addRow(actions);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new ScrollingContent(content, this), 1);
    column->addWidget(buttons);
    // The output folder wants room for a long path.
    output_->setMinimumWidth(output_->fontMetrics().averageCharWidth() * 40);
}

// The four controls watched for EnableDependentBoxes are exactly those it reads. Their signals
// also fire when code changes the value, so FillControls and OnBrowse need not call it themselves.
// If it comes to depend on another control, connect that one here too.
void ConvertOptionsDialog::ConnectHandlers() {
    connect(browse_, &QPushButton::clicked, this, &ConvertOptionsDialog::OnBrowse);
    connect(output_, &QLineEdit::textChanged, this, &ConvertOptionsDialog::EnableDependentBoxes);
    connect(format_, &QComboBox::currentIndexChanged, this,
            &ConvertOptionsDialog::EnableDependentBoxes);
    connect(keepMetadata_, &QCheckBox::toggled, this, &ConvertOptionsDialog::EnableDependentBoxes);
    connect(crop_, &QComboBox::currentTextChanged, this,
            &ConvertOptionsDialog::EnableDependentBoxes);
}

void ConvertOptionsDialog::Fill(const Settings& settings) {
    // Kept whole because it also carries options this dialog has no controls for; WriteTo needs
    // them once a preset is chosen.
    shown_ = settings;
    FillControls(settings);
}

void ConvertOptionsDialog::FillControls(const Settings& settings) {
    output_->setText(QString::fromStdString(settings.Convert_Output));
    const int index = settings.Convert_Format;
    // A stored number outside the list falls back to the first entry. Passed on as it is, it would
    // leave the list with nothing selected, and WriteTo would then store -1.
    format_->setCurrentIndex(index >= 0 && index < format_->count() ? index : 0);
    keepMetadata_->setChecked(settings.Convert_Keep_Metadata != 0);
    stripGps_->setChecked(settings.Convert_Strip_GPS != 0);
    keepDates_->setChecked(settings.Convert_Keep_Dates != 0);
    replaceOriginal_->setChecked(settings.Convert_Replace_Original != 0);
    const int existing = settings.Convert_Existing;
    existing_->setCurrentIndex(existing >= 0 && existing < existing_->count() ? existing : 0);
    // The text is set directly, not looked up in the list, so a crop of the user's own, such as a
    // pixel box, shows as well.
    crop_->setEditText(settings.Convert_Crop.empty()
                           ? QString(kNoCrop)
                           : QString::fromStdString(settings.Convert_Crop));
    cropFocus_->setCurrentIndex(settings.Convert_Crop_Focus == 1 ? 1 : 0);
    const int turn = settings.Convert_Rotate / 90;
    // Only 0, 90, 180 and 270 select their own entry: 270 gives turn 3. The remainder test is
    // needed because the division drops the rest: 100 would give turn 1 and pass for 90. Other
    // values, such as 450 (turn 5) or -90 (turn -1), show as "None".
    rotate_->setCurrentIndex(settings.Convert_Rotate % 90 == 0 && turn >= 0 && turn <= 3 ? turn
                                                                                         : 0);
    const int flip = settings.Convert_Flip;
    flip_->setCurrentIndex(flip >= 0 && flip <= 2 ? flip : 0);
    sharpen_->setChecked(settings.Convert_Sharpen != 0);
    background_->setText(QString::fromStdString(settings.Convert_Background));
    watermark_.Fill(settings);
}

// A disabled box keeps its tick, so that it comes back as it was when its choice applies
// again; the job reads it as off meanwhile.
void ConvertOptionsDialog::WriteTo(Settings& settings) const {
    // This must come first: it brings in the preset's options, and the lines below then overwrite
    // those the dialog shows, so that edits made after choosing the preset win.
    if (presetChosen_)
        ApplyPreset({std::string(), shown_}, settings);
    settings.Convert_Output = output_->text().toStdString();
    settings.Convert_Format = format_->currentIndex();
    settings.Convert_Keep_Metadata = keepMetadata_->isChecked() ? 1 : 0;
    settings.Convert_Strip_GPS = stripGps_->isChecked() ? 1 : 0;
    settings.Convert_Keep_Dates = keepDates_->isChecked() ? 1 : 0;
    settings.Convert_Replace_Original = replaceOriginal_->isChecked() ? 1 : 0;
    settings.Convert_Existing = existing_->currentIndex();
    const QString crop = crop_->currentText().trimmed();
    // The reverse of FillControls: the word for no crop is stored as empty text.
    settings.Convert_Crop = crop == kNoCrop ? std::string() : crop.toStdString();
    settings.Convert_Crop_Focus = cropFocus_->currentIndex();
    // Quarter turns back to degrees: index 3, counterclockwise, is stored as 270.
    settings.Convert_Rotate = rotate_->currentIndex() * 90;
    settings.Convert_Flip = flip_->currentIndex();
    settings.Convert_Sharpen = sharpen_->isChecked() ? 1 : 0;
    settings.Convert_Background = background_->text().trimmed().toStdString();
    watermark_.WriteTo(settings);
}

// Changes only which boxes are enabled, never their values, so it sets off none of the signals
// that call it.
void ConvertOptionsDialog::EnableDependentBoxes() {
    // The GPS position is part of the metadata, so there is nothing to choose when no metadata is
    // kept.
    stripGps_->setEnabled(keepMetadata_->isChecked());
    // Only an aspect ratio leaves a choice of where to cut.
    cropFocus_->setEnabled(crop_->currentText().contains(':'));
    replaceOriginal_->setEnabled(
        MayRemoveOriginal(OutputFormatAt(format_->currentIndex()), !output_->text().isEmpty()));
}

void ConvertOptionsDialog::OnBrowse() {
    // The chooser starts at the folder now in the box. Cancelling returns an empty string, and the
    // box then keeps its text.
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), output_->text());
    if (!chosen.isEmpty())
        output_->setText(chosen);
}

} // namespace sorvane::ui
