// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/convert_settings.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>

namespace sorvane::ui {
namespace {

QString FolderForQuestion(QString folder) {
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

// Only replacing the files already under the new images' names loses anything there.
QString ExistingFilesNote(const ConvertOptions& options) {
    return options.existing == ExistingFile::Replace
               ? QString(" Files already under the new images' names are replaced.")
               : QString();
}

// An output folder keeps every original, and so does another format unless the originals
// are to go; otherwise images are written over in place. images: "the images in ..." or
// "the 12 chosen files".
QString ConvertQuestion(const QString& images, const ConvertOptions& options) {
    if (!options.outputFolder.empty())
        return "Convert " + images + "? The new images go to " +
               FolderForQuestion(QString::fromStdString(options.outputFolder)) +
               " and the originals stay as they are." + ExistingFilesNote(options);
    if (options.format != OutputFormat::Same && !options.replaceOriginal)
        return "Convert " + images +
               "? The new images go beside the originals, which stay as they are." +
               ExistingFilesNote(options);
    return "Convert and replace " + images + "? The originals cannot be restored.";
}

} // namespace

QString MainDialog::RunQuestion(JobMode mode, bool stale) const {
    const QString folder = FolderForQuestion(TextBox(kFolder)->text()) +
                           (app_.settings.All_Subfolders == 1 ? " and its subfolders" : "");
    // The box says how many files were chosen, "12 chosen files".
    const QString files = ChosenIsSource() ? "the " + TextBox(kFolder)->text() : QString();
    if (mode == JobMode::Convert)
        return ConvertQuestion(ChosenIsSource() ? files : "the images in " + folder,
                               ConvertOptionsFrom(app_.settings));
    const QString what = ChosenIsSource() ? files : "the files in " + folder;
    const bool tested = lastPosted_.mode == JobMode::Rename && lastPosted_.testRun &&
                        lastPosted_.source == SourceKey() && app_.jobState == JobState::Completed;
    const int listed = list_.RowCount();
    if (tested && stale)
        return "Rename " + what +
               "? The preview does not match the options: they changed after the last test run.";
    const QString untested = ChosenIsSource() ? QString("No test run of these files was made.")
                                              : QString("No test run of this folder was made.");
    const QString test = !tested       ? untested
                         : listed == 1 ? QString("The last test run listed 1 file.")
                                       : QString("The last test run listed %1 files.").arg(listed);
    return "Rename " + what + "? " + test;
}

// A real Rename or Convert changes files in a way the user may not want from a stray key;
// it goes ahead only when the user says so. Other jobs, and test runs, start at once.
bool MainDialog::MayStart(JobMode mode) {
    const bool changesFiles = mode == JobMode::Rename || mode == JobMode::Convert;
    if (!changesFiles || app_.testRun.load() == 1 || TextBox(kFolder)->text().isEmpty())
        return true;
    const QString question = RunQuestion(mode, PreviewIsStale());
    if (confirmRun)
        return confirmRun(question);
    QMessageBox box(QMessageBox::Question, windowTitle(), question,
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.button(QMessageBox::Ok)->setText(mode == JobMode::Convert ? "Convert" : "Rename");
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

} // namespace sorvane::ui
