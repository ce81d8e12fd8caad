// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/convert_options_dialog.h"
#include "ui/download_options_dialog.h"
#include "ui/rename_options_dialog.h"
#include "ui/window_style.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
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
    return {{"own", OwnWindowFont()},
            {"DejaVu Sans 10pt", QFont("DejaVu Sans", 10)},
            {"DejaVu Sans 12pt", QFont("DejaVu Sans", 12)},
            {"Noto Sans 11pt", QFont("Noto Sans", 11)}};
}

// The width a caption needs: its text, and beside it a check box's indicator or a button's
// margin.
int NeededWidth(const QWidget& control, const QString& caption) {
    const QStyle& style = *control.style();
    int needed = control.fontMetrics().horizontalAdvance(QString(caption).remove('&'));
    if (qobject_cast<const QCheckBox*>(&control) != nullptr)
        needed += style.pixelMetric(QStyle::PM_IndicatorWidth) +
                  style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    else if (qobject_cast<const QPushButton*>(&control) != nullptr)
        needed += style.pixelMetric(QStyle::PM_ButtonMargin);
    return needed;
}

QString CaptionOf(const QWidget& control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    return {};
}

// Every caption of a dialog's shown labels, check boxes and buttons fits its control.
void ExpectCaptionsFit(const QWidget& dialog, const std::string& where) {
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        const QString caption = CaptionOf(*control);
        if (caption.isEmpty() || !control->isVisibleTo(&dialog))
            continue;
        if (auto* label = qobject_cast<const QLabel*>(control); label && label->wordWrap())
            continue;
        EXPECT_LE(NeededWidth(*control, caption), control->width())
            << where << ": \"" << caption.toStdString() << "\"";
    }
}

QRect ScreenRoom() {
    return QGuiApplication::primaryScreen()->availableGeometry();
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
                << where << ": \"" << caption.toStdString() << "\" hint "
                << control->sizeHint().width();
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

    // In every mode the layout is whole, and the controls whose caption the mode changes keep
    // their width, so that nothing in their row moves.
    void ExpectWholeInEveryMode(const std::string& where) {
        SelectMode(JobMode::Find);
        const QRect action = Button(kAction)->geometry();
        const QRect folder = dialog->Control(kFolder)->geometry();
        for (const JobMode mode : kJobModes) {
            SelectMode(mode);
            ExpectWholeLayout(where + ", " + Caption().toStdString());
            EXPECT_EQ(Button(kAction)->geometry(), action) << where << Caption().toStdString();
            EXPECT_EQ(dialog->Control(kFolder)->geometry(), folder) << where;
        }
    }

    // The window lies within the screen's room; at DejaVu Sans 10 pt, and at the window's
    // own font, it and its smallest size also fit a 1024 x 768 screen.
    void ExpectWithinScreen(const std::string& where, bool small) {
        EXPECT_TRUE(ScreenRoom().contains(dialog->geometry()))
            << where << ": " << dialog->width() << "x" << dialog->height();
        EXPECT_LE(dialog->minimumWidth(), ScreenRoom().width()) << where;
        if (small) {
            EXPECT_LE(dialog->width(), 1024) << where;
            EXPECT_LE(dialog->height(), 768) << where;
            EXPECT_LE(dialog->minimumWidth(), 1024) << where;
        }
    }

    QFont defaultFont;
};

// Runs once at each device pixel ratio the test command sets (QT_SCALE_FACTOR 1, 1.5, 2),
// always on a screen of 1366 x 768 desktop pixels.
TEST_F(WindowFitTest, EveryCaptionFitsAndNothingOverlapsAtAnyDesktopFont) {
    for (const DesktopFont& desktop : DesktopFonts()) {
        QApplication::setFont(desktop.font);
        Open();
        const std::string where =
            std::string(desktop.name) + " at ratio " + std::to_string(dialog->devicePixelRatioF());
        EXPECT_EQ(dialog->font(), desktop.font) << where;
        ExpectWholeInEveryMode(where);
        ExpectWithinScreen(where, desktop.name != std::string("DejaVu Sans 12pt") &&
                                      desktop.name != std::string("Noto Sans 11pt"));
        // At each mode's smallest size too.
        for (const JobMode mode : kJobModes) {
            SelectMode(mode);
            dialog->resize(dialog->minimumSize());
            ExpectWholeLayout(where + ", smallest, " + Caption().toStdString());
        }
    }
}

// The desktop's font reaches the window the way a platform theme hands it to the
// application; the window takes it in place of its own and is fitted to the screen again.
TEST_F(WindowFitTest, TheDesktopFontGivenLaterReplacesTheOwnAndTheWindowIsFittedAgain) {
    ASSERT_EQ(QApplication::font(), OwnWindowFont());
    Open();
    const QSize ownSmallest = dialog->minimumSize();
    // Where a user left it, in the screen's bottom right corner.
    const QRect room = ScreenRoom();
    dialog->move(room.right() - dialog->width(), room.bottom() - dialog->height());
    const QFont desktop("DejaVu Sans", 12);
    QApplication::setFont(desktop);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->testAttribute(Qt::WA_SetFont));
    for (const ControlDefinition& definition : ControlDefinitions())
        EXPECT_EQ(dialog->Control(definition.id)->font(), desktop) << definition.id;
    EXPECT_GT(dialog->minimumWidth(), ownSmallest.width());
    EXPECT_GE(dialog->width(), dialog->minimumWidth());
    EXPECT_GE(dialog->height(), dialog->minimumHeight());
    EXPECT_TRUE(room.contains(dialog->geometry()))
        << dialog->x() << "," << dialog->y() << " " << dialog->width() << "x" << dialog->height();
    ExpectWholeInEveryMode("DejaVu Sans 12pt, given after opening");
}

// A platform theme's fonts decide the look: without them (Qt's font database stand-in for
// every kind of font, or the generic theme's "Sans Serif" 9 pt) the window brings its own.
TEST(WindowLookTest, TheDesktopGivesTheLookWhenAThemeIsNamedOrHandsOutFonts) {
    struct Case {
        const char* variable;
        QFont general, fixed;
        bool desktop;
    };
    const QFont standIn("Helvetica", 12);
    const Case cases[] = {
        {"", standIn, standIn, false},
        {"", QFont("Sans Serif", 9), QFont("monospace", 9), false},
        {"  ", QFont("Sans Serif", 9), QFont("monospace", 9), false},
        {"", QFont("Noto Sans", 10), QFont("Hack", 10), true},
        {"", QFont("Cantarell", 11), QFont("Source Code Pro", 10), true},
        {"", QFont("Sans Serif", 10), QFont("monospace", 10), true},
        {"qt6ct", QFont("Sans Serif", 9), QFont("monospace", 9), true},
        {"gtk3", standIn, standIn, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopGivesLook(c.variable, c.general, c.fixed), c.desktop)
            << "\"" << c.variable << "\" " << c.general.toString().toStdString();
    // The tests run with no theme: the window's own font and Fusion.
    EXPECT_EQ(QApplication::font(), OwnWindowFont());
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
}

TEST_F(WindowFitTest, ALargerWindowGivesTheRoomToTheListAndTheBoxesThatHoldNames) {
    Open();
    const auto place = [&](int id) { return dialog->Control(id)->geometry(); };
    struct Growing {
        JobMode mode;
        std::vector<int> boxes;
        std::vector<int> nameColumns;
    };
    const Growing modes[] = {
        {JobMode::Find, {kFolder, kFilter}, {0}},
        {JobMode::Rename, {kFolder, kFilter, kFindText, kReplaceText, kNumberPattern}, {0, 1}},
        {JobMode::Convert, {kFolder, kFilter}, {0}},
        {JobMode::Download, {kFolder, kFilter, kAddress}, {0}},
    };
    const QSize base = dialog->size();
    const QSize extra(300, 200);
    for (const Growing& growing : modes) {
        dialog->resize(base);
        SelectMode(growing.mode);
        const std::string where = Caption().toStdString();
        std::map<int, QRect> before;
        for (const ControlDefinition& definition : ControlDefinitions())
            before[definition.id] = place(definition.id);
        std::vector<int> columnsBefore;
        for (int column = 0; column < dialog->Model()->columnCount(); ++column)
            columnsBefore.push_back(dialog->ListView()->columnWidth(column));
        const size_t rowsBefore = list.RowsPerPage();

        dialog->resize(base + extra);
        EXPECT_EQ(place(kResultList).size(), before[kResultList].size() + extra) << where;
        for (const int box : growing.boxes)
            EXPECT_GT(place(box).width(), before[box].width() + 50) << where << " " << box;
        for (const int fixed : {kBrowse, kAction, kMoreInfo, kWidth, kDpi})
            EXPECT_EQ(place(fixed).width(), before[fixed].width()) << where << " " << fixed;
        EXPECT_EQ(place(kAction).topLeft(), before[kAction].topLeft() + QPoint(extra.width(), 0));
        EXPECT_EQ(place(kStatusLine).top(), before[kStatusLine].top() + extra.height());
        EXPECT_EQ(place(kMoreInfo).top(), before[kMoreInfo].top() + extra.height());
        // The name columns share the new width; the others keep theirs.
        int gained = 0;
        for (int column = 0; column < static_cast<int>(columnsBefore.size()); ++column) {
            const int now = dialog->ListView()->columnWidth(column);
            const bool names =
                std::count(growing.nameColumns.begin(), growing.nameColumns.end(), column) > 0;
            if (names)
                EXPECT_GT(now, columnsBefore[static_cast<size_t>(column)] + 100)
                    << where << " column " << column;
            else
                EXPECT_EQ(now, columnsBefore[static_cast<size_t>(column)])
                    << where << " column " << column;
            gained += now - columnsBefore[static_cast<size_t>(column)];
        }
        // All of it, but for a pixel of rounding.
        EXPECT_NEAR(gained, extra.width(), 1) << where;
        EXPECT_GT(list.RowsPerPage(), rowsBefore) << where;
        ExpectWholeLayout(where + ", larger");
    }
    // Download's options button keeps to the URL box's right edge.
    EXPECT_EQ(place(kDownloadOptions).right(), place(kAddress).right());

    dialog->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    ExpectWholeInEveryMode("maximised");
}

TEST_F(WindowFitTest, SizeAndPlaceAreKeptAndComeBackWithinTheScreen) {
    Open();
    dialog->setGeometry(40, 30, 1000, 600);
    dialog->done(0);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(app.settings.Window_Width, 1000);
    EXPECT_EQ(app.settings.Window_Height, 600);
    EXPECT_EQ(app.settings.Window_Maximized, 0);
    Open();
    EXPECT_EQ(dialog->geometry(), QRect(40, 30, 1000, 600));
    dialog->done(0);

    // A place from a larger screen, or one now gone, is brought back onto this one.
    const QRect room = ScreenRoom();
    app.settings.Window_Left = room.right() + 500;
    app.settings.Window_Top = -4000;
    app.settings.Window_Width = room.width() + 1000;
    app.settings.Window_Height = 100; // less than the window needs
    Open();
    const QRect placed = dialog->geometry();
    EXPECT_TRUE(room.contains(placed)) << placed.x() << "," << placed.y();
    EXPECT_EQ(dialog->height(), dialog->minimumHeight());
}

// The options dialogs open within the screen at every desktop font, showing or scrolling to
// every choice, with no caption cut.
TEST_F(WindowFitTest, TheOptionsDialogsFitTheScreen) {
    for (const DesktopFont& desktop : DesktopFonts()) {
        QApplication::setFont(desktop.font);
        Open();
        RenameOptionsDialog rename(dialog.get());
        ConvertOptionsDialog convert(dialog.get());
        DownloadOptionsDialog download(dialog.get());
        for (QDialog* options : {static_cast<QDialog*>(&rename), static_cast<QDialog*>(&convert),
                                 static_cast<QDialog*>(&download)}) {
            options->show();
            QApplication::processEvents();
            const std::string where = desktop.name + std::string(", ") +
                                      options->windowTitle().toStdString() + " at ratio " +
                                      std::to_string(options->devicePixelRatioF());
            EXPECT_TRUE(ScreenRoom().contains(options->geometry()))
                << where << ": " << options->width() << "x" << options->height();
            if (desktop.name == std::string("DejaVu Sans 10pt")) {
                EXPECT_LE(options->width(), 1024) << where;
                EXPECT_LE(options->height(), 768) << where;
            }
            ExpectCaptionsFit(*options, where);
            options->hide();
        }
    }
}

} // namespace
} // namespace sorvane::ui
