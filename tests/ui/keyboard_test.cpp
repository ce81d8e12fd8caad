// SPDX-License-Identifier: GPL-3.0-or-later
#include "mnemonics.h"
#include "opened_files.h"
#include "support/http_server.h"
#include "ui/download_options_dialog.h"
#include "window_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <httplib.h>

namespace sorvane::ui {
namespace {

using testing::TempTree;
using testing::TestServer;

// Works the window by key presses and checks the Tab order, the mnemonics, the list's keys and
// Escape. ControlOf turns the focused widget back into a control id. ReadingOrder derives the
// expected order from where the controls lie, while TabChain records the order that real Tab
// presses give, so the two lists of ids can be compared directly. The window is made active before
// focus is followed, because QApplication::focusWidget reports focus only in the active window.
class KeyboardTest : public WindowTest {
protected:
    // The control a focused widget belongs to (the folder box's edit part belongs to it).
    int ControlOf(QWidget* focused) {
        // The climb starts at the widget itself and goes up through its parents until one is a
        // known control. With no focus, or with none found, the answer is 0.
        for (; focused != nullptr; focused = focused->parentWidget()) {
            for (const ControlDefinition& definition : ControlDefinitions()) {
                if (dialog->Control(definition.id) == focused)
                    return definition.id;
            }
        }
        return 0;
    }

    // The shown controls that take the focus, row by row from the top, left to right in a row:
    // a control is in the row of the one above it when its middle lies within that one's
    // height.
    std::vector<int> ReadingOrder() {
        std::vector<QWidget*> focusable;
        for (const ControlDefinition& definition : ControlDefinitions()) {
            QWidget* control = dialog->Control(definition.id);
            // The test is on a single bit, so policies that include Tab among other ways count
            // too, and those for clicks alone do not.
            if (Shown(definition.id) && (control->focusPolicy() & Qt::TabFocus))
                focusable.push_back(control);
        }
        // Sorting by the middles lets a tall and a low control side by side come next to each
        // other, though their tops differ.
        std::sort(focusable.begin(), focusable.end(), [](QWidget* a, QWidget* b) {
            return a->geometry().center().y() < b->geometry().center().y();
        });
        std::vector<std::vector<QWidget*>> rows;
        for (QWidget* control : focusable) {
            const int middle = control->geometry().center().y();
            // The row's first control is the measure, not the latest one. If it spans 10 to 29, a
            // middle at 24 joins its row and one at 35 opens a new row. A new row is filled at
            // once, so front() always has something to return.
            if (rows.empty() || middle > rows.back().front()->geometry().bottom())
                rows.emplace_back();
            rows.back().push_back(control);
        }
        std::vector<int> order;
        for (auto& row : rows) {
            std::sort(row.begin(), row.end(),
                      [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
            for (QWidget* control : row)
                order.push_back(ControlOf(control));
        }
        return order;
    }

    // The controls that Tab visits from the mode list until it comes back to it.
    std::vector<int> TabChain() {
        QApplication::setActiveWindow(dialog.get());
        Combo(kModeList)->setFocus();
        std::vector<int> chain{ControlOf(QApplication::focusWidget())};
        // The limit ends the walk if Tab never gets back to the mode list; the chain is then too
        // long or wrong and the comparison fails.
        for (int step = 0; step < 60; ++step) {
            // The key goes to whichever widget has the focus now, as each press moves it on.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const int reached = ControlOf(QApplication::focusWidget());
            if (reached == kModeList)
                break;
            chain.push_back(reached);
        }
        return chain;
    }
};

TEST_F(KeyboardTest, TabFollowsReadingOrderInEveryModeAndReachesTheList) {
    for (const JobMode mode : kJobModes) {
        SelectMode(mode);
        const std::vector<int> chain = TabChain();
        EXPECT_EQ(chain, ReadingOrder()) << Caption().toStdString();
        // Checked apart, because the two orders would still agree if the list were missing from
        // both.
        EXPECT_NE(std::find(chain.begin(), chain.end(), kResultList), chain.end());
    }
}

TEST_F(KeyboardTest, EveryCaptionHasAMnemonicOfItsOwnInItsMode) {
    QApplication::setActiveWindow(dialog.get());
    for (const JobMode mode : kJobModes) {
        SelectMode(mode);
        SCOPED_TRACE(Caption().toStdString());
        QStringList captions;
        for (const ControlDefinition& definition : ControlDefinitions()) {
            QWidget* control = dialog->Control(definition.id);
            QString caption;
            // Check boxes are buttons too and are covered here. The status line is a label, but
            // its text is a message and not a caption.
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                caption = button->text();
            else if (auto* label = qobject_cast<QLabel*>(control);
                     label && definition.id != kStatusLine)
                caption = label->text();
            // Hidden controls are left out, so two modes may use the same letter for different
            // captions.
            if (!caption.isEmpty() && Shown(definition.id))
                captions << caption;
        }
        ExpectMnemonicsOfTheirOwn(captions);
    }
    // A label's mnemonic takes the focus to its box.
    SelectMode(JobMode::Download);
    const struct {
        Qt::Key key;
        int box;
    } buddies[] = {{Qt::Key_S, kFolder}, {Qt::Key_U, kAddress}, {Qt::Key_T, kFilter}};
    for (const auto& buddy : buddies) {
        // The focus is put back first, so a mnemonic that does nothing cannot pass on the focus
        // left by the one before.
        Combo(kModeList)->setFocus();
        QTest::keyClick(dialog.get(), buddy.key, Qt::AltModifier);
        EXPECT_EQ(ControlOf(QApplication::focusWidget()), buddy.box) << buddy.key;
    }
    // A button's mnemonic presses it and a check box's ticks it, once the press is drawn.
    const auto within = [](const std::function<bool()>& done) {
        // At most 250 waits of 20 ms, about 5 seconds in all, with the event loop running so that
        // the delayed press can happen.
        for (int beat = 0; beat < 250 && !done(); ++beat)
            QTest::qWait(20);
        return done();
    };
    int opened = 0;
    // The comma counts the call and then answers false, so the dialog counts as not accepted.
    dialog->runDownloadOptions = [&](DownloadOptionsDialog&) { return ++opened, false; };
    QTest::keyClick(dialog.get(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(within([&] { return opened == 1; }));
    QTest::keyClick(dialog.get(), Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(within([&] { return Check(kOverwrite)->isChecked(); }));
}

TEST_F(KeyboardTest, TheListMovesWithArrowsAndEnterOpensTheFile) {
    TempTree tree{{{"a.txt", 1}, {"b.txt", 2}}};
    RunFind(tree.Root());
    QTreeView* view = dialog->ListView();
    QApplication::setActiveWindow(dialog.get());
    view->setFocus();
    view->setCurrentIndex(dialog->Model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 1);
    // It has to exist before Enter is pressed, as the path is recorded at the moment of opening.
    OpenedFiles opened;
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(opened.paths, std::vector<std::string>{tree.Path("b.txt")});
    EXPECT_EQ(list.RowCount(), 2); // Enter opened the file and started no job

    // The menu key opens the list's menu beside the current row.
    QPoint menuPlace;
    // Sending the event does not return while the menu is open, so the timer is set beforehand and
    // fires inside the menu's own loop. It notes the place and closes the menu. If none opened,
    // menuPlace stays at its default and the comparison below fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            menuPlace = menu->pos();
            menu->close();
        }
    });
    // The event carries no useful place of its own, only the view's corner, so the menu's place
    // must come from the current row.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), view->mapToGlobal(QPoint()));
    QApplication::sendEvent(view, &key);
    const QRect row = view->visualRect(view->currentIndex());
    // visualRect counts from the viewport, which lies below the header, so the viewport and not
    // the view does the mapping.
    EXPECT_EQ(menuPlace, view->viewport()->mapToGlobal(row.center()));
}

TEST_F(KeyboardTest, EscapeStopsARunningJobAndOtherwiseDoesNothing) {
    TestServer server;
    server.Handle("/slow.jpg", [&](const httplib::Request&, httplib::Response& response) {
        // The answer is held back so that the job is still running when Escape is pressed.
        server.Hold(std::chrono::seconds(30));
        response.set_content("late", "image/jpeg");
    });
    TempTree folder;
    SelectMode(JobMode::Download);
    Edit(kFolder)->setText(QString::fromStdString(folder.Root()));
    Edit(kAddress)->setText(QString::fromStdString(server.Url("/slow.jpg")));
    dialog->StatusTick();
    Button(kAction)->click();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waiting for the request to arrive makes sure that Escape meets a transfer under way and not
    // a job just starting.
    while (server.Requests("/slow.jpg") == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(worker.Running());
    Edit(kAddress)->setFocus();
    // The key goes to a text box, so it has to stop the job from there as well, and not only when
    // the window itself gets it.
    QTest::keyClick(Edit(kAddress), Qt::Key_Escape);
    WaitForJob();
    EXPECT_TRUE(Status().startsWith("Interrupted")) << Status().toStdString();
    EXPECT_EQ(Caption(), "Download");
    EXPECT_TRUE(dialog->isVisible());
    // With no job, Escape leaves the window and its settings as they are.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(worker.Busy());
}

} // namespace
} // namespace sorvane::ui
