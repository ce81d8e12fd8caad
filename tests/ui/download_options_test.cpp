// SPDX-License-Identifier: GPL-3.0-or-later
#include "mnemonics.h"
#include "ui/download_options_dialog.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

namespace sorvane::ui {
namespace {

using testing::TempTree;

// Tests the Download options dialog: where its button sits, how settings travel into the boxes and
// back, how bad values are refused, and how the keyboard reaches each box. PressOptions opens the
// dialog from the window and lets a callback play the user, and PressOk sends the input through
// the dialog's own checks. The callback's answer then decides whether the window takes the
// changes, so most tests compare the settings before and after. The last test builds the dialog on
// its own, without the window.
class DownloadOptionsTest : public WindowTest {
protected:
    // Presses "Download options..." in Download mode; answer plays the user in the dialog and
    // says whether the dialog was accepted.
    void PressOptions(std::function<bool(DownloadOptionsDialog&)> answer) {
        SelectMode(JobMode::Download);
        // Without this flag, a click that never opened the dialog would skip every check in the
        // callback and still pass.
        bool shown = false;
        // The hook refers to this call's locals, so it is good only for the click below. Each
        // later press has to come through here and set a new one.
        dialog->runDownloadOptions = [&](DownloadOptionsDialog& options) {
            shown = true;
            return answer(options);
        };
        Button(kDownloadOptions)->click();
        EXPECT_TRUE(shown);
    }

    // Presses OK, as the user would; true when the dialog took it.
    static bool PressOk(DownloadOptionsDialog& options) {
        options.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // The result turns to Accepted only if the dialog let OK through. After a refusal it stays
        // Rejected, and the same dialog can be tried again.
        return options.result() == QDialog::Accepted;
    }
};

TEST_F(DownloadOptionsTest, TheButtonSitsUnderTheUrlBoxInDownloadModeOnly) {
    for (const JobMode mode : kJobModes) {
        SelectMode(mode);
        EXPECT_EQ(Shown(kDownloadOptions), mode == JobMode::Download) << Caption().toStdString();
    }
    // The loop ends in whichever mode comes last, so Download is chosen again before measuring.
    SelectMode(JobMode::Download);
    const auto place = [&](int id) { return dialog->Control(id)->geometry(); };
    const QSize base = dialog->size();
    // The second round is 300 wider and 200 taller, to show that the button keeps its place when
    // the window grows.
    for (const QSize extra : {QSize(0, 0), QSize(300, 200)}) {
        dialog->resize(base + extra);
        EXPECT_EQ(place(kDownloadOptions).right(), place(kAddress).right());
        EXPECT_GT(place(kDownloadOptions).top(), place(kAddress).bottom());
        EXPECT_GT(place(kDownloadOptions).left(), place(kOverwrite).right());
        EXPECT_LT(place(kDownloadOptions).bottom(), place(kResultList).top());
    }
}

TEST_F(DownloadOptionsTest, TheDialogShowsTheSettingsAndOnlyOkWritesTheChangesBack) {
    app.settings.Download_Parallel = 8;
    app.settings.Download_Max_Depth = -1;
    // Headers are stored on one line with " | " between them. The bar in "a|b" has no spaces
    // around it and so stays part of the value.
    app.settings.Download_Headers = "Accept-Language: de | X-Token: a|b";
    app.settings.Download_Limit_Rate = "500K";
    const Settings before = app.settings;
    // Used for both Cancel and OK, so the two presses differ only in how the dialog ends. Some
    // texts carry extra spaces or a blank line to show the tidying on the way back.
    const auto change = [](DownloadOptionsDialog& options) {
        options.ParallelBox()->setValue(2);
        options.RetriesBox()->setValue(0);
        options.WaitBox()->setText(" 0.5 ");
        options.LimitRateBox()->clear();
        options.SameHostBox()->setChecked(false);
        options.MaxDepthBox()->setValue(3);
        options.NoParentBox()->setChecked(true);
        options.IgnoreRobotsBox()->setChecked(true);
        options.MirrorBox()->setChecked(true);
        options.UserAgentBox()->setText("Fetcher/2 (test)");
        options.HeadersBox()->setPlainText("  X-A: 1\n\nX-B: two words  \n");
        options.RefererBox()->setText("https://example.test/");
        options.AcceptBox()->setText(" jpg,PNG ");
        options.RejectBox()->setText("gif");
        options.KeepPagesBox()->setChecked(true);
        options.FollowPagesBox()->setChecked(true);
        options.ContentDispositionBox()->setChecked(true);
        options.NewerOnlyBox()->setChecked(true);
        options.RemoteTimeBox()->setChecked(true);
        options.ChecksumsBox()->setText(" https://example.test/SHA256SUMS ");
    };
    PressOptions([&](DownloadOptionsDialog& options) {
        EXPECT_EQ(options.ParallelBox()->value(), 8);
        EXPECT_EQ(options.RetriesBox()->value(), 3);
        EXPECT_TRUE(options.SameHostBox()->isChecked());
        // The stored -1 is shown as words, not as a number.
        EXPECT_EQ(options.MaxDepthBox()->text(), "No limit");
        EXPECT_FALSE(options.IgnoreRobotsBox()->isChecked());
        // The stored line opens as one header per row, split at " | " alone.
        EXPECT_EQ(options.HeadersBox()->toPlainText(), "Accept-Language: de\nX-Token: a|b");
        EXPECT_EQ(options.LimitRateBox()->text(), "500K");
        change(options);
        return false; // Cancel
    });
    EXPECT_EQ(app.settings, before);

    PressOptions([&](DownloadOptionsDialog& options) {
        change(options);
        return PressOk(options);
    });
    // Starts from a copy of the old settings, so a change to any setting not listed here fails the
    // comparison too.
    Settings expected = before;
    expected.Download_Parallel = 2;
    expected.Download_Retries = 0;
    expected.Download_Wait = "0.5";
    expected.Download_Limit_Rate = "";
    expected.Download_Same_Host = 0;
    expected.Download_Max_Depth = 3;
    expected.Download_No_Parent = 1;
    expected.Download_Ignore_Robots = 1;
    expected.Download_Mirror = 1;
    expected.Download_User_Agent = "Fetcher/2 (test)";
    // The blank line and the outer spaces are dropped, while the space inside "two words" is kept.
    expected.Download_Headers = "X-A: 1 | X-B: two words";
    expected.Download_Referer = "https://example.test/";
    // Trimmed at the ends only: the capitals in PNG stay as typed.
    expected.Download_Accept = "jpg,PNG";
    expected.Download_Reject = "gif";
    expected.Download_Keep_Pages = 1;
    expected.Download_Follow_Pages = 1;
    expected.Download_Content_Disposition = 1;
    expected.Download_Newer_Only = 1;
    expected.Download_Remote_Time = 1;
    expected.Download_Checksums = "https://example.test/SHA256SUMS";
    EXPECT_EQ(app.settings, expected);

    // "No limit" is the depth box's lowest value.
    PressOptions([&](DownloadOptionsDialog& options) {
        options.MaxDepthBox()->setValue(options.MaxDepthBox()->minimum());
        return PressOk(options);
    });
    EXPECT_EQ(app.settings.Download_Max_Depth, -1);
}

TEST_F(DownloadOptionsTest, ABadValueIsSaidInTheDialogAndNothingIsSaved) {
    const TempTree tree;
    struct Case {
        const char* what;
        // The returned box is the one that must hold the focus after OK is refused.
        std::function<QWidget*(DownloadOptionsDialog&)> enter; // gives the box it filled
        const char* said;
    };
    const Case cases[] = {
        {"rate",
         [](DownloadOptionsDialog& o) {
             o.LimitRateBox()->setText("fast");
             return o.LimitRateBox();
         },
         "such as 500K or 2M, not \"fast\""},
        {"wait",
         [](DownloadOptionsDialog& o) {
             o.WaitBox()->setText("soon");
             return o.WaitBox();
         },
         "number of seconds"},
        {"header without a colon",
         [](DownloadOptionsDialog& o) {
             // The first line is a good header, so the message has to pick out the second.
             o.HeadersBox()->setPlainText("X-A: 1\nno colon here");
             return o.HeadersBox();
         },
         "\"Name: value\" on a line of its own, not \"no colon here\""},
        {"header that would part in two",
         [](DownloadOptionsDialog& o) {
             // Stored as it is, this value would be read back as two headers, "X-A: a" and "b",
             // because " | " is the separator.
             o.HeadersBox()->setPlainText("X-A: a | b");
             return o.HeadersBox();
         },
         "a space before \"|\""},
        {"extensions",
         [](DownloadOptionsDialog& o) {
             o.AcceptBox()->setText("*.jpg");
             return o.AcceptBox();
         },
         "such as jpg,png, not \"*.jpg\""},
        {"cookie file",
         [&](DownloadOptionsDialog& o) {
             // The tree is empty, so this path names a file that does not exist. The checksum case
             // below relies on the same.
             o.CookieFileBox()->setText(QString::fromStdString(tree.Path("none.txt")));
             return o.CookieFileBox();
         },
         "Cannot read the cookie file"},
        {"checksum list",
         [&](DownloadOptionsDialog& o) {
             o.ChecksumsBox()->setText(QString::fromStdString(tree.Path("SHA256SUMS")));
             return o.ChecksumsBox();
         },
         "Cannot read the checksum list"},
        {"user agent",
         [](DownloadOptionsDialog& o) {
             // 260 characters are refused for their length alone, as the text is otherwise plain.
             o.UserAgentBox()->setText(QString(260, 'a'));
             return o.UserAgentBox();
         },
         "cannot be kept in config.dat"},
        // A line break would start a header of its own in every request.
        {"user agent of two lines",
         [](DownloadOptionsDialog& o) {
             o.UserAgentBox()->setText("Bot/1\r\nX-Extra: 1");
             return o.UserAgentBox();
         },
         "The user agent is one line of text, with no line break in it"},
        {"referer of two lines",
         [](DownloadOptionsDialog& o) {
             o.RefererBox()->setText("http://a/\nX-Extra: 1");
             return o.RefererBox();
         },
         "The referer is one address on one line, with no line break in it"},
    };
    const Settings before = app.settings;
    QApplication::setActiveWindow(dialog.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PressOptions([&](DownloadOptionsDialog& options) {
            options.show();
            // QApplication::focusWidget() reports the focus within the active window, so the
            // dialog has to be active for the focus check below.
            QApplication::setActiveWindow(&options);
            // A good change next to the bad one. It must not be saved either, which shows that OK
            // takes all the boxes or none.
            options.ParallelBox()->setValue(9);
            QWidget* box = c.enter(options);
            EXPECT_FALSE(PressOk(options));
            EXPECT_TRUE(options.isVisible());
            EXPECT_TRUE(options.ProblemLine()->isVisible());
            EXPECT_TRUE(options.ProblemLine()->text().contains(c.said))
                << options.ProblemLine()->text().toStdString();
            // The focus goes to the faulty box, so the user can correct it at once.
            EXPECT_EQ(QApplication::focusWidget(), box);
            return options.result() == QDialog::Accepted;
        });
        EXPECT_EQ(app.settings, before);
    }
    // Once the value is mended, OK takes it.
    PressOptions([](DownloadOptionsDialog& options) {
        options.LimitRateBox()->setText("fast");
        // The refusal comes first and the correction follows in the same dialog, to show that an
        // earlier problem does not block a later OK.
        EXPECT_FALSE(PressOk(options));
        options.LimitRateBox()->setText("1.5M");
        return PressOk(options);
    });
    EXPECT_EQ(app.settings.Download_Limit_Rate, "1.5M");
}

TEST_F(DownloadOptionsTest, EveryChoiceHasAMnemonicOfItsOwnAndAName) {
    DownloadOptionsDialog options;
    options.show();
    QApplication::setActiveWindow(&options);
    QStringList captions;
    // findChildren also goes into nested widgets, so the buttons inside the button box turn up
    // here and have to be left out by their parent.
    for (QAbstractButton* button : options.findChildren<QAbstractButton*>()) {
        // The button box's OK and Cancel answer to Enter and Escape.
        if (qobject_cast<QDialogButtonBox*>(button->parent()) == nullptr)
            captions << button->text();
    }
    for (QLabel* label : options.findChildren<QLabel*>()) {
        // The problem line holds a message, not a caption, so it has no mnemonic to check.
        if (label != options.ProblemLine())
            captions << label->text();
    }
    // Fixes the number of captions, so a control that is added or lost shows up here. Update it
    // together with the dialog.
    EXPECT_EQ(captions.size(), 22);
    ExpectMnemonicsOfTheirOwn(captions);
    EXPECT_EQ(options.ParallelBox()->accessibleName(), "Parallel transfers");
    EXPECT_EQ(options.HeadersBox()->accessibleName(), "Extra headers (one per line)");
    // A label's mnemonic takes the focus to its box.
    const std::pair<Qt::Key, QWidget*> buddies[] = {{Qt::Key_P, options.ParallelBox()},
                                                    {Qt::Key_D, options.MaxDepthBox()},
                                                    {Qt::Key_E, options.HeadersBox()},
                                                    {Qt::Key_C, options.CookieFileBox()}};
    for (const auto& [key, box] : buddies) {
        // The focus starts elsewhere each time, so a key that does nothing cannot pass on the
        // focus left by the one before.
        options.MirrorBox()->setFocus();
        QTest::keyClick(&options, key, Qt::AltModifier);
        // The focus may land on the box or on a widget inside it. isAncestorOf does not count the
        // box itself, hence the second comparison.
        EXPECT_TRUE(box->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == box)
            << key;
    }
}

} // namespace
} // namespace sorvane::ui
