// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

namespace sorvane::ui {
namespace {

// The application fonts a desktop may hand the window; the first is the window's own.
struct DesktopFont {
    const char* name;
    QFont font;
};

std::vector<DesktopFont> DesktopFonts() {
    QFont own("Nimbus Sans Narrow");
    own.setPixelSize(11);
    return {{"own", own},
            {"DejaVu Sans 10pt", QFont("DejaVu Sans", 10)},
            {"DejaVu Sans 12pt", QFont("DejaVu Sans", 12)},
            {"Noto Sans 11pt", QFont("Noto Sans", 11)}};
}

// The width a caption needs: its text, and beside it a check box's indicator or a button's
// margins.
int NeededWidth(const QWidget& control, const QString& caption) {
    const QStyle& style = *control.style();
    int needed = control.fontMetrics().horizontalAdvance(QString(caption).remove('&'));
    if (qobject_cast<const QCheckBox*>(&control) != nullptr)
        needed += style.pixelMetric(QStyle::PM_IndicatorWidth) +
                  style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    else if (qobject_cast<const QPushButton*>(&control) != nullptr)
        needed += 2 * style.pixelMetric(QStyle::PM_ButtonMargin);
    return needed;
}

QString CaptionOf(const QWidget& control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    return {};
}

class WindowFitTest : public WindowTest {
protected:
    void SetUp() override { defaultFont = QApplication::font(); }
    void TearDown() override {
        dialog.reset();
        QApplication::setFont(defaultFont);
    }

    // The shown controls of the present mode, apart from the status line, whose text is
    // the job's.
    std::vector<QWidget*> ShownControls() {
        std::vector<QWidget*> shown;
        for (const ControlDefinition& definition : ControlDefinitions()) {
            if (definition.id != kStatusLine && Shown(definition.id))
                shown.push_back(dialog->Control(definition.id));
        }
        return shown;
    }

    // Every caption fits its control, no two controls overlap and all lie in the window.
    void ExpectWholeLayout(const std::string& where) {
        const std::vector<QWidget*> shown = ShownControls();
        for (QWidget* control : shown) {
            const QString caption = CaptionOf(*control);
            EXPECT_LE(NeededWidth(*control, caption), control->width())
                << where << ": \"" << caption.toStdString() << "\"";
            EXPECT_TRUE(dialog->rect().contains(control->geometry()))
                << where << ": " << control->accessibleName().toStdString() << " "
                << caption.toStdString();
        }
        for (size_t a = 0; a < shown.size(); ++a) {
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a]->geometry().intersects(shown[b]->geometry()))
                    << where << ": \"" << CaptionOf(*shown[a]).toStdString() << "\" "
                    << shown[a]->accessibleName().toStdString() << " and \""
                    << CaptionOf(*shown[b]).toStdString() << "\" "
                    << shown[b]->accessibleName().toStdString();
        }
    }

    void ExpectWholeInEveryMode(const std::string& where) {
        for (const JobMode mode : kJobModes) {
            SelectMode(mode);
            ExpectWholeLayout(where + ", " + Caption().toStdString());
        }
    }

    QFont defaultFont;
};

// Runs once at each device pixel ratio the test command sets (QT_SCALE_FACTOR 1, 1.5, 2).
TEST_F(WindowFitTest, EveryCaptionFitsAndNothingOverlapsAtAnyDesktopFont) {
    for (const DesktopFont& desktop : DesktopFonts()) {
        QApplication::setFont(desktop.font);
        Open();
        const std::string where =
            std::string(desktop.name) + " at ratio " + std::to_string(dialog->devicePixelRatioF());
        ExpectWholeInEveryMode(where);
        EXPECT_EQ(dialog->minimumSize(), dialog->size()) << where;
        if (std::string(desktop.name) == "own") {
            EXPECT_EQ(dialog->size(), QSize(668, 423));
        } else {
            EXPECT_GE(dialog->width(), 668) << where;
            EXPECT_GE(dialog->height(), 423) << where;
        }
    }
}

TEST_F(WindowFitTest, AFontGivenLaterReshapesTheOpenWindow) {
    Open();
    ASSERT_EQ(dialog->size(), QSize(668, 423));
    QApplication::setFont(QFont("DejaVu Sans", 12));
    QApplication::processEvents();
    EXPECT_GT(dialog->width(), 668);
    ExpectWholeInEveryMode("DejaVu Sans 12pt, given after opening");
}

TEST_F(WindowFitTest, ALargerWindowGivesTheRoomToTheListAndTheLongBoxes) {
    Open();
    SelectMode(JobMode::Download);
    const auto place = [&](int id) { return dialog->Control(id)->geometry(); };
    const int ids[] = {kResultList, kFolder, kAddress, kFilter, kAction, kStatusLine, kMoreInfo};
    std::map<int, QRect> before;
    for (const int id : ids)
        before[id] = place(id);
    dialog->resize(668 + 300, 423 + 200);
    EXPECT_EQ(place(kResultList).size(), before[kResultList].size() + QSize(300, 200));
    EXPECT_EQ(place(kFolder).width(), before[kFolder].width() + 300);
    EXPECT_GT(place(kAddress).width(), before[kAddress].width());
    EXPECT_GT(place(kFilter).width(), before[kFilter].width());
    EXPECT_EQ(place(kAction).topLeft(), before[kAction].topLeft() + QPoint(300, 0));
    EXPECT_EQ(place(kStatusLine).top(), before[kStatusLine].top() + 200);
    EXPECT_EQ(place(kMoreInfo).topLeft(), before[kMoreInfo].topLeft() + QPoint(300, 200));
    // Download's options button keeps to the URL box's right edge.
    EXPECT_EQ(place(kDownloadOptions).right(), place(kAddress).right());
    ExpectWholeInEveryMode("968x623");
    // More rows fit on a page of the larger list, and its first column takes the width.
    EXPECT_GT(list.RowsPerPage(), 17);
    EXPECT_EQ(dialog->ListView()->columnWidth(0), list.ColumnAt(0).width + 300);

    // Maximised, where the screen has room for the window (the offscreen screen is 800x600
    // device pixels, too small at a ratio of 2).
    const QSize room = QGuiApplication::primaryScreen()->availableSize();
    if (room.width() >= dialog->minimumWidth() && room.height() >= dialog->minimumHeight()) {
        dialog->setWindowState(Qt::WindowMaximized);
        QApplication::processEvents();
        ExpectWholeInEveryMode("maximised");
    }
}

TEST_F(WindowFitTest, SizeAndPlaceAreKeptAndComeBackWithinTheScreen) {
    Open();
    dialog->setGeometry(40, 30, 700, 500);
    dialog->done(0);
    EXPECT_EQ(app.settings.Window_Width, 700);
    EXPECT_EQ(app.settings.Window_Height, 500);
    EXPECT_EQ(app.settings.Window_Maximized, 0);
    Open();
    EXPECT_EQ(dialog->geometry(), QRect(40, 30, 700, 500));
    dialog->done(0);

    // A place from a larger screen, or one now gone, is brought back onto this one.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    app.settings.Window_Left = room.right() + 500;
    app.settings.Window_Top = -4000;
    app.settings.Window_Width = room.width() + 1000;
    app.settings.Window_Height = 300; // less than the window needs
    Open();
    const QRect placed = dialog->geometry();
    EXPECT_TRUE(room.contains(placed.topLeft())) << placed.x() << "," << placed.y();
    EXPECT_LE(placed.width(), room.width());
    EXPECT_EQ(dialog->height(), 423);
}

} // namespace
} // namespace sorvane::ui
