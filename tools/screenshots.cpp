// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window in each of its four modes to PNG files, for checking that every
// caption is whole: sorvane-screenshots OUTPUT_FOLDER [FIND_FOLDER]
#include "ui/controls.h"
#include "ui/main_app.h"
#include "ui/main_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>

using namespace sorvane;

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    ui::MainApp application(argc, argv);
    AppState app;
    ResultList list;
    JobWorker worker(app, list);
    if (const char* family = std::getenv("SORVANE_FONT")) {
        QFont font(family);
        font.setPixelSize(std::atoi(std::getenv("SORVANE_FONT_PX")));
        application.setFont(font);
    }
    ui::MainDialog dialog(app, list, worker);
    dialog.show();
    // Report every caption that does not fit its control.
    for (const ui::ControlDefinition& definition : ui::ControlDefinitions()) {
        QWidget* control = dialog.Control(definition.id);
        if (*definition.label && control->sizeHint().width() > control->width())
            std::printf("%s: needs %d px, has %d\n", definition.label, control->sizeHint().width(),
                        control->width());
    }
    if (argc > 2) {
        dialog.TextBox(ui::kFolder)->setText(argv[2]);
        static_cast<QPushButton*>(dialog.Control(ui::kAction))->click();
        worker.WaitUntilIdle(std::chrono::seconds(60));
    }
    dialog.StatusTick();
    const char* names[] = {"find", "rename", "convert", "download"};
    auto* modes = static_cast<QComboBox*>(dialog.Control(ui::kModeList));
    for (int mode = 0; mode < 4; ++mode) {
        if (mode > 0)
            modes->setCurrentIndex(mode);
        QTest::qWait(50);
        dialog.grab().save(QString("%1/%2.png").arg(argv[1], names[mode]));
    }
    return 0;
}
