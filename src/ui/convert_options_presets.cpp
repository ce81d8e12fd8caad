// SPDX-License-Identifier: GPL-3.0-or-later
// The preset part of Convert's options dialog.
#include "ui/convert_options_dialog.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace sorvane::ui {

// Connects the preset list and its two buttons to the preset book read from disk. Choosing a
// preset lays it over the dialog's current options and refills the controls, while saving reads
// the controls back into a new entry. Saving and deleting both go through presets_, then list it
// again so the box matches the book. shown_ holds the settings the controls were last filled from
// or saved as, and is the base each new reading starts from. FillPresetList has to run before
// ShowPresetProblem, since the first may enable Delete and the second turns it off when the book
// could not be used.
void ConvertOptionsDialog::BuildPresetControls() {
    preset_ = new QComboBox(this);
    preset_->setPlaceholderText("Choose a preset...");
    preset_->setToolTip("Sets all of Convert's options, the window's boxes too");
    savePreset_ = new QPushButton("Sa&ve as preset...", this);
    savePreset_->setAutoDefault(false);
    savePreset_->setToolTip("Keeps all of Convert's options but the folder to save to under a "
                            "name; a shipped preset's name replaces it with yours");
    deletePreset_ = new QPushButton("D&elete", this);
    deletePreset_->setAutoDefault(false);
    deletePreset_->setToolTip("Removes the chosen preset of yours");
    presetProblem_ = new QLabel(this);
    presetProblem_->setWordWrap(true);
    presetProblem_->hide();
    presets_ = PresetBook::Load(PresetsFilePath());
    FillPresetList(QString());
    ShowPresetProblem(presets_.Problem());
    connect(preset_, &QComboBox::currentIndexChanged, this, &ConvertOptionsDialog::OnPresetChosen);
    connect(savePreset_, &QPushButton::clicked, this, &ConvertOptionsDialog::OnSavePreset);
    connect(deletePreset_, &QPushButton::clicked, this, &ConvertOptionsDialog::OnDeletePreset);
}

// Lists every preset, the user's marked, with selected chosen (none when empty); choosing it
// here changes no option.
void ConvertOptionsDialog::FillPresetList(const QString& selected) {
    // Clearing and refilling moves the current index, which would otherwise run OnPresetChosen and
    // overwrite the options in the dialog.
    const QSignalBlocker quiet(preset_);
    preset_->clear();
    for (const ConvertPreset& preset : presets_.All()) {
        const QString name = QString::fromStdString(preset.name);
        // The bare name goes in as item data because the visible text may carry the mark: an own
        // preset "Web" reads "Web (yours)" but is still looked up as "Web".
        preset_->addItem(presets_.IsOwn(preset.name) ? name + " (yours)" : name, name);
    }
    // findData gives -1 for a name that is not listed, which also leaves nothing chosen.
    preset_->setCurrentIndex(selected.isEmpty() ? -1 : preset_->findData(selected));
    deletePreset_->setEnabled(presets_.IsOwn(selected.toStdString()));
}

void ConvertOptionsDialog::OnPresetChosen(int index) {
    const std::string name = preset_->itemData(index).toString().toStdString();
    const ConvertPreset* preset = presets_.Find(name);
    deletePreset_->setEnabled(presets_.IsOwn(name));
    if (preset == nullptr)
        return;
    // Starting from shown_ keeps the value of any setting that WriteTo leaves alone.
    Settings chosen = shown_;
    WriteTo(chosen); // keeps the folder to save to, which no preset holds
    ApplyPreset(*preset, chosen);
    shown_ = chosen;
    presetChosen_ = true;
    FillControls(chosen);
}

void ConvertOptionsDialog::OnSavePreset() {
    const QString asked = askPresetName
                              ? askPresetName()
                              : QInputDialog::getText(this, "Save as preset",
                                                      "Name of the preset:", QLineEdit::Normal,
                                                      preset_->currentData().toString());
    // A cancelled prompt gives an empty name, and a name of blanks only becomes one here, so both
    // end without saving.
    const QString name = asked.trimmed();
    if (name.isEmpty())
        return;
    Settings current = shown_;
    WriteTo(current);
    std::string problem;
    // On failure shown_ and the list stay as they were, so the user can try again with the same
    // options.
    if (!presets_.Save({name.toStdString(), current}, problem)) {
        ShowPresetProblem(problem);
        return;
    }
    shown_ = current;
    FillPresetList(name);
    ShowPresetProblem(std::string());
}

void ConvertOptionsDialog::OnDeletePreset() {
    std::string problem;
    if (!presets_.Delete(preset_->currentData().toString().toStdString(), problem))
        ShowPresetProblem(problem);
    else
        FillPresetList(QString());
}

void ConvertOptionsDialog::ShowPresetProblem(const std::string& problem) {
    presetProblem_->setText(QString::fromStdString(problem));
    presetProblem_->setVisible(!problem.empty());
    // A file that cannot be read is not written over: what the user had in it stays.
    const bool usable = presets_.Problem().empty();
    // This follows the book's own problem, not the message passed in. Delete is only ever turned
    // off here, because turning it on depends on which preset is chosen.
    savePreset_->setEnabled(usable);
    if (!usable)
        deletePreset_->setEnabled(false);
}

} // namespace sorvane::ui
