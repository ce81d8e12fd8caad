// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/temp_tree.h"
#include "ui/controls.h"
#include "ui/main_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace sorvane::ui {

// The real window over a real worker and list, shown on the offscreen platform.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }

    void Open() {
        dialog = std::make_unique<MainDialog>(app, list, worker);
        dialog->confirmRun = [this](const QString& question) {
            questions.push_back(question);
            return answer;
        };
        dialog->show();
    }

    QLineEdit* Edit(int id) { return dialog->TextBox(id); }
    QCheckBox* Check(int id) { return static_cast<QCheckBox*>(dialog->Control(id)); }
    QComboBox* Combo(int id) { return static_cast<QComboBox*>(dialog->Control(id)); }
    QPushButton* Button(int id) { return static_cast<QPushButton*>(dialog->Control(id)); }
    QString Status() { return static_cast<QLabel*>(dialog->Control(kStatusLine))->text(); }
    // The action button's caption as shown, without its mnemonic mark.
    QString Caption() { return Button(kAction)->text().remove('&'); }
    bool Shown(int id) { return dialog->Control(id)->isVisibleTo(dialog.get()); }

    void SelectMode(JobMode mode) { Combo(kModeList)->setCurrentIndex(static_cast<int>(mode)); }

    // Starts a Find on folder with the action button and waits for its end.
    void RunFind(const std::string& folder) {
        Edit(kFolder)->setText(QString::fromStdString(folder));
        Button(kAction)->click();
        WaitForJob();
    }

    void WaitForJob() {
        ASSERT_TRUE(worker.WaitUntilIdle(std::chrono::seconds(30)));
        dialog->StatusTick();
    }

    AppState app;
    ResultList list;
    JobWorker worker{app, list};
    std::unique_ptr<MainDialog> dialog;
    // What the window asked before real runs, and what the user answers.
    std::vector<QString> questions;
    bool answer = true;
};

} // namespace sorvane::ui
