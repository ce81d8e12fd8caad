// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QComboBox>
#include <QCompleter>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace sorvane::ui {
namespace {

// The folder that dropped data names: a folder itself, or the folder of a file. Empty when
// the data holds no local file.
QString DroppedFolder(const QMimeData& data) {
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo dropped(url.toLocalFile());
        return dropped.isDir() ? dropped.absoluteFilePath() : dropped.absolutePath();
    }
    return {};
}

// The local files and folders that dropped data names, in its order.
std::vector<std::string> DroppedFiles(const QMimeData& data) {
    std::vector<std::string> files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return files;
}

} // namespace

// The folder box lists the last folders worked in and completes a typed path from the file
// system, folders only.
void MainDialog::SetUpFolderBox() {
    auto* box = static_cast<QComboBox*>(Control(kFolder));
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(static_cast<int>(Settings::kRecentFolders));
    auto* folders = new QFileSystemModel(box);
    folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath(QString());
    auto* completer = new QCompleter(folders, box);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setCompleter(completer);
    FillRecentFolders();
}

void MainDialog::FillRecentFolders() {
    auto* box = static_cast<QComboBox*>(Control(kFolder));
    const QString typed = box->lineEdit()->text();
    box->clear();
    for (const std::string& folder : app_.settings.Recent_Folder) {
        if (!folder.empty())
            box->addItem(QString::fromStdString(folder));
    }
    box->setCurrentIndex(-1);
    box->lineEdit()->setText(typed);
}

// Puts a folder at the top of the recent list; it appears there once.
void MainDialog::RememberFolder(const QString& folder) {
    auto& recent = app_.settings.Recent_Folder;
    const std::string path = folder.toStdString();
    auto end = std::remove(recent.begin(), recent.end(), path);
    std::fill(end, recent.end(), std::string());
    std::rotate(recent.begin(), recent.end() - 1, recent.end());
    recent.front() = path;
    FillRecentFolders();
}

std::string Settings::*MainDialog::FolderSettingOf(JobMode mode) {
    return mode == JobMode::Download ? &Settings::Download_Folder : &Settings::All_Folder;
}

// Keeps the folder of the mode left and shows the one of the mode entered.
// Chosen files are the source of every mode but Download, whose box is its save folder.
void MainDialog::ShowModeFolder(JobMode mode) {
    QLineEdit* box = TextBox(kFolder);
    if (FolderSettingOf(mode) != FolderSettingOf(folderMode_) && !ChosenIsSource())
        app_.settings.*FolderSettingOf(folderMode_) = box->text().toStdString();
    folderMode_ = mode;
    if (ChosenIsSource()) {
        ShowChosenInFolderBox();
    } else {
        box->setText(QString::fromStdString(app_.settings.*FolderSettingOf(mode)));
        ShowFolderToolTip(folderToolTip_);
    }
    NameFolderBox();
}

// Several files dropped are the source, as a file manager's selection is; one folder, or
// one file's folder, goes in the box.
bool MainDialog::TakeDroppedFiles(const QMimeData& data) {
    if (std::vector<std::string> files = DroppedFiles(data);
        files.size() > 1 && SelectedMode() != JobMode::Download) {
        UseChosenFiles(std::move(files));
        return true;
    }
    const QString folder = DroppedFolder(data);
    if (folder.isEmpty())
        return false;
    ForgetChosen();
    TextBox(kFolder)->setText(folder);
    return true;
}

void MainDialog::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFolder(*event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainDialog::dropEvent(QDropEvent* event) {
    if (TakeDroppedFiles(*event->mimeData()))
        event->acceptProposedAction();
}

} // namespace sorvane::ui
