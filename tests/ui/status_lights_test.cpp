// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QImage>
#include <QTreeView>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// How far apart two colours are in lightness, 0 to 255.
int LightnessGap(QColor a, QColor b) {
    return std::abs(a.lightness() - b.lightness());
}

// Uses a test run to get one row, then draws the icon of that row for an empty and a yellow light
// under each palette.
TEST_F(WindowTest, EveryLightHasARingThatStandsOutFromTheListInLightAndDarkThemes) {
    TempTree tree{{{"A.txt", 1}}};
    SelectMode(JobMode::Rename);
    Check(kUpperCase)->setChecked(true);
    Edit(kFolder)->setText(QString::fromStdString(tree.Root()));
    Button(kAction)->click();
    WaitForJob();
    ASSERT_EQ(list.RowCount(), 1);

    QPalette dark = dialog->palette();
    // Lightness 32, so a gap of 100 needs a ring of at least 132 here, and of at most 155 on white
    // (255). The ring therefore has to follow the theme or be of a middle tone.
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    QPalette light = dialog->palette();
    light.setColor(QPalette::Base, Qt::white);
    for (const QPalette& palette : {dark, light}) {
        dialog->setPalette(palette);
        const QColor base = dialog->ListView()->palette().color(QPalette::Base);
        for (const StatusLight shown : {StatusLight::Empty, StatusLight::Yellow}) {
            list.SetLight(0, shown);
            // The icon is read from the model, which must first take over the light just set in
            // the list.
            dialog->Model()->CatchUp();
            const auto icon = dialog->Model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
            const QImage image = icon.pixmap(16, 16).toImage();
            // The points below are meant for 16 pixels; a larger image, as on a scaled screen,
            // would have its ring elsewhere.
            ASSERT_EQ(image.width(), 16);
            // The ring at the edge, left middle and top middle.
            for (const QPoint edge : {QPoint(0, 7), QPoint(7, 0)})
                EXPECT_GE(LightnessGap(image.pixelColor(edge), base), 100)
                    << "base " << base.name().toStdString();
            // The light keeps its colour inside.
            if (shown == StatusLight::Yellow) {
                EXPECT_GT(image.pixelColor(8, 8).red(), 200);
            }
        }
    }
}

} // namespace
} // namespace sorvane::ui
