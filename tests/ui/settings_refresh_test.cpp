// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "settings/settings_file.h"
#include "ui/setting_controls.h"
#include "window_fixture.h"

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Gives every setting control a value of its own, different from the defaults.
void FillControls(WindowTest& test, MainDialog& dialog) {
    // n counts the entries from 1 and goes into their values: a text control in third place gets
    // "text 3 x", a number control there 103, and a check box is ticked when its place is even.
    // IdleRefreshCopiesEveryControlIntoTheSettings counts the same way to know what to expect, so
    // the two loops must stay in step.
    int n = 0;
    for (const SettingControl& entry : SettingControls()) {
        QWidget* control = dialog.Control(entry.id);
        ++n;
        switch (entry.form) {
        case SettingForm::Text:
            static_cast<QLineEdit*>(control)->setText(QString("text %1 x").arg(n));
            break;
        case SettingForm::Number:
            static_cast<QLineEdit*>(control)->setText(QString::number(100 + n));
            break;
        case SettingForm::Check:
            static_cast<QCheckBox*>(control)->setChecked(n % 2 == 0);
            break;
        case SettingForm::ListIndex:
            static_cast<QComboBox*>(control)->setCurrentIndex(0);
            break;
        }
    }
    (void)test;
}

TEST_F(WindowTest, IdleRefreshCopiesEveryControlIntoTheSettings) {
    FillControls(*this, *dialog);
    // These two replace the numbers from FillControls with input that is not a plain number. An
    // empty box is stored as 0, and "12px" as 12, its leading digits.
    Edit(kWidth)->setText("");
    Edit(kHeight)->setText("12px");
    // The controls are copied by this tick; before it the settings need not match them.
    dialog->StatusTick();
    int n = 0;
    for (const SettingControl& entry : SettingControls()) {
        ++n;
        switch (entry.form) {
        case SettingForm::Text:
            EXPECT_EQ(app.settings.*entry.text, "text " + std::to_string(n) + " x");
            break;
        case SettingForm::Number:
            // Overwritten above, so these two are checked after the loop instead.
            if (entry.id != kWidth && entry.id != kHeight) {
                EXPECT_EQ(app.settings.*entry.number, 100 + n) << entry.id;
            }
            break;
        case SettingForm::Check:
            EXPECT_EQ(app.settings.*entry.number, n % 2 == 0 ? 1 : 0) << entry.id;
            break;
        case SettingForm::ListIndex:
            EXPECT_EQ(app.settings.*entry.number, 0);
            break;
        }
    }
    EXPECT_EQ(app.settings.Convert_Width, 0);
    EXPECT_EQ(app.settings.Convert_Height, 12);
}

TEST(WindowSettings, DefaultsShowAndAreWrittenBackAsChecked) {
    AppState app;
    ResultList list;
    JobWorker worker(app, list);
    // The dialog is declared last and so destroyed first, before the worker, list and app it was
    // given.
    MainDialog dialog(app, list, worker);
    EXPECT_EQ(static_cast<QComboBox*>(dialog.Control(kSortKeyList))->currentText(), "None");
    EXPECT_EQ(static_cast<QComboBox*>(dialog.Control(kDimensionList))->currentText(),
              "Dimensions (Max)");
    EXPECT_EQ(static_cast<QLineEdit*>(dialog.Control(kCompression))->text(), "15");
    EXPECT_EQ(static_cast<QLineEdit*>(dialog.Control(kDpi))->text(), "300");
    EXPECT_TRUE(static_cast<QCheckBox*>(dialog.Control(kCompressionBox))->isChecked());
    EXPECT_FALSE(static_cast<QCheckBox*>(dialog.Control(kWidthBox))->isChecked());
    dialog.StatusTick();
    EXPECT_EQ(app.settings.Convert_Compression_x, 1);
    EXPECT_EQ(app.settings.Convert_DPI_x, 1);
}

// The stored 9 matches no entry, so the box shows none and its index is -1. The next tick copies
// every control back, and with it the -1 over the 9.
TEST(WindowSettings, OutOfRangeListIndexIsWrittenBackAsMinusOne) {
    AppState app;
    app.settings.Rename_Incremental = 9;
    ResultList list;
    JobWorker worker(app, list);
    MainDialog dialog(app, list, worker);
    EXPECT_EQ(static_cast<QComboBox*>(dialog.Control(kSortKeyList))->currentIndex(), -1);
    dialog.StatusTick();
    EXPECT_EQ(app.settings.Rename_Incremental, -1);
}

TEST(WindowSettings, RoundTripThroughConfigDatAcrossTwoStartUps) {
    TempTree tree;
    // Lives outside the first block, because it is compared with what the second start loads after
    // the first AppState is gone.
    Settings entered;
    {
        AppState app;
        app.ConfigPath = tree.Path("config.dat");
        app.settings = LoadSettings(app.ConfigPath);
        ResultList list;
        JobWorker worker(app, list);
        MainDialog dialog(app, list, worker);
        dialog.TextBox(kFolder)->setText("/data/My Photos/");
        static_cast<QLineEdit*>(dialog.Control(kFilter))->setText("");
        // The brackets, dots and slashes must come back from the file unchanged, as must the empty
        // filter above and the space in the folder.
        static_cast<QLineEdit*>(dialog.Control(kAddress))->setText("http://h.test/<1..3>.jpg");
        static_cast<QLineEdit*>(dialog.Control(kDpi))->setText("72");
        static_cast<QCheckBox*>(dialog.Control(kSubfolders))->setChecked(true);
        static_cast<QCheckBox*>(dialog.Control(kDpiBox))->setChecked(false);
        static_cast<QComboBox*>(dialog.Control(kSortKeyList))->setCurrentIndex(3);
        static_cast<QComboBox*>(dialog.Control(kDimensionList))->setCurrentIndex(0);
        // ShutDown is given only app and not the dialog, so the controls have to be in
        // app.settings before it is called.
        dialog.StatusTick();
        entered = app.settings;
        // Leaves the settings in config.dat, where the second start below reads them.
        ShutDown(app);
    }
    AppState app;
    app.ConfigPath = tree.Path("config.dat");
    app.settings = LoadSettings(app.ConfigPath);
    // Compared before the second dialog exists, so this covers the file alone; the checks further
    // down cover the controls.
    EXPECT_EQ(app.settings, entered);
    ResultList list;
    JobWorker worker(app, list);
    MainDialog dialog(app, list, worker);
    EXPECT_EQ(dialog.TextBox(kFolder)->text(), "/data/My Photos/");
    EXPECT_EQ(static_cast<QLineEdit*>(dialog.Control(kDpi))->text(), "72");
    EXPECT_TRUE(static_cast<QCheckBox*>(dialog.Control(kSubfolders))->isChecked());
    EXPECT_FALSE(static_cast<QCheckBox*>(dialog.Control(kDpiBox))->isChecked());
    EXPECT_EQ(static_cast<QComboBox*>(dialog.Control(kSortKeyList))->currentText(), "Created");
    EXPECT_EQ(static_cast<QComboBox*>(dialog.Control(kDimensionList))->currentIndex(), 0);
    // A tick straight after start-up must change nothing: filling the controls and reading them
    // back gives the same settings.
    dialog.StatusTick();
    EXPECT_EQ(app.settings, entered);
}

} // namespace
} // namespace sorvane::ui
