/*
 * Tests keyboard navigation in the main window. The fixture fills the state with three installed
 * apps, then shows and activates the window. It drains queued work and the global thread pool so
 * that startup work has finished before any key is pressed. Each test drives focus with Tab,
 * Backtab, the arrows and Ctrl+F, and reads the result through QApplication::focusWidget. Several
 * tests also check that a stop is drawn differently only while the keyboard, not a click, gave it
 * focus.
 */
#include "ViewModels/AppState.h"
#include "Views/Apps/AppListView.h"
#include "Views/Kit/Controls/ActionButton.h"
#include "Views/Kit/Controls/AppearancePill.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Controls/SearchField.h"
#include "Views/Kit/Controls/SymbolButton.h"
#include "Views/MainWindow/AccessBanner.h"
#include "Views/MainWindow/HealthFooter.h"
#include "Views/MainWindow/MainToolbar.h"
#include "Views/MainWindow/MainWindow.h"
#include "Views/MainWindow/Sidebar.h"
#include "Views/MainWindow/SidebarRow.h"
#include "appsupport/MainWindowHarness.h"
#include "support/Patience.h"

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace zn {
namespace {

using test::processQueuedWork;

class MainWindowKeyboardTest : public ::testing::Test {
protected:
    MainWindowKeyboardTest() {
        // Three apps give the table rows 0 to 2, so Down from the first row can be checked against
        // the second app.
        std::vector<InstalledApp> apps;
        for (const char* name : {"Arc", "Figma", "Zoom"})
            apps.push_back({Uuid::random(), name, std::string("com.example.") + name,
                            std::string("/Applications/") + name + ".app", 1000});
        state.setInstalledApps(apps);
        window.resize(1280, 760);
        window.show();
        window.activateWindow();
        // Keys go to the focused widget, and keyboard focus needs an active window. The wait uses
        // the shared patience limit.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, static_cast<int>(test::kPatience.count())));
        // Queued work is drained, then the pool, then queued work again, so that anything the
        // pool's tasks post back is also handled.
        processQueuedWork();
        QThreadPool::globalInstance()->waitForDone();
        processQueuedWork();
    }
    void choose(const AppSection& section) {
        QTest::mouseClick(&window.sidebar().row(section), Qt::LeftButton);
        processQueuedWork();
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Sends the key to whatever holds focus at that moment, then drains queued work so reactions
    // to the key have run before the caller checks.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focused(), static_cast<Qt::Key>(key), modifiers);
        processQueuedWork();
    }

    // Declared before the state reference and the window, so the harness is built first and
    // destroyed last, after the window that uses its services.
    test::MainWindowHarness harness;
    AppState& state = harness.state;
    MainWindow window{harness.services()};
};

TEST_F(MainWindowKeyboardTest, TabGoesThroughTheWindowInReadingOrderShowingWhereItIs) {
    state.setHasFullDiskAccess(false);
    choose(AppSection::apps());
    auto* apps = qobject_cast<AppListView*>(window.detailScreen());
    ASSERT_NE(apps, nullptr);

    // The window gave the switch its focus when it became active; the keyboard takes it from elsewhere.
    QWidget* start = &window.toolbar().appearanceSwitch();
    // Focus is moved away and brought back with TabFocusReason, so the switch holds focus as if
    // the keyboard had reached it.
    apps->table().setFocus(Qt::OtherFocusReason);
    start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> stops{start};
    // At most 80 presses, so a cycle that never returns to the start ends the loop instead of
    // hanging.
    for (int count = 0; count < 80; ++count) {
        const QImage shown = focused()->grab().toImage();
        QWidget* left = focused();
        press(Qt::Key_Tab);
        // What the keyboard reached looked different from the moment it left.
        EXPECT_NE(shown, left->grab().toImage()) << left->metaObject()->className();
        if (focused() == start)
            break;
        stops.push_back(focused());
    }
    ASSERT_EQ(focused(), start) << "Tab comes round";

    // The toolbar row, the sidebar's rows top to bottom, its footer, the banner, then the screen.
    std::vector<QWidget*> expected{start, &apps->rescanButton(), &apps->searchField()};
    for (SidebarRow* row : window.sidebar().rows())
        expected.push_back(row);
    expected.push_back(&window.sidebar().footer().fixButton());
    expected.push_back(&window.accessBanner().setUpButton());
    expected.push_back(&window.accessBanner().closeButton());
    expected.push_back(&apps->table());
    // There may be more stops than expected: any beyond the table must belong to the apps screen,
    // as the next loop checks.
    ASSERT_GE(stops.size(), expected.size());
    EXPECT_EQ(std::vector<QWidget*>(stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    for (auto stop = stops.begin() + static_cast<std::ptrdiff_t>(expected.size()); stop != stops.end(); ++stop)
        EXPECT_TRUE(apps->isAncestorOf(*stop)) << (*stop)->metaObject()->className();

    // Shift+Tab goes back the same way; the arrows move between the sidebar's rows.
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), stops.back());
    SidebarRow& quickClean = *window.sidebar().rows().front();
    quickClean.setFocus(Qt::TabFocusReason);
    // Down and Up step between adjacent sidebar rows and keep the focus ring, since the arrows
    // count as keyboard focus.
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), window.sidebar().rows()[1]);
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), &quickClean);
    EXPECT_TRUE(showsFocusRing(quickClean));

    // A click gives no ring.
    QTest::mouseClick(&apps->searchField(), Qt::LeftButton);
    // With MouseFocusReason, the focused button shows no ring.
    apps->rescanButton().setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(showsFocusRing(apps->rescanButton()));
}

TEST_F(MainWindowKeyboardTest, TabLeavesTheAppsListAndTheArrowsMoveInsideIt) {
    state.setHasFullDiskAccess(false); // the banner's close button is the stop before the screen
    choose(AppSection::apps());
    auto* apps = qobject_cast<AppListView*>(window.detailScreen());
    ASSERT_NE(apps, nullptr);
    QTableView& table = apps->table();
    // Focus is placed on the last stop before the screen, so one Tab enters the table.
    window.accessBanner().closeButton().setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), &table);
    // Entering the table by Tab makes its first row current.
    EXPECT_EQ(table.currentIndex().row(), 0);
    press(Qt::Key_Down);
    EXPECT_EQ(table.currentIndex().row(), 1);
    // Moving the current row also changes the state's selected app, here to the second app.
    ASSERT_TRUE(state.selectedApp());
    EXPECT_EQ(state.selectedApp()->appName, "Figma");

    // Tab leaves the table entirely, not into a cell editor, and keeps both the current row and
    // the selection.
    press(Qt::Key_Tab);
    EXPECT_NE(focused(), &table);
    EXPECT_FALSE(table.isAncestorOf(focused()));
    EXPECT_EQ(table.currentIndex().row(), 1);
    EXPECT_EQ(state.selectedApp()->appName, "Figma");
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), &table);
}

TEST_F(MainWindowKeyboardTest, CtrlFPutsTheCursorInTheScreensSearchField) {
    choose(AppSection::cleaning(CleaningCategory::systemJunk));
    window.sidebar().rows().front()->setFocus(Qt::TabFocusReason);
    SearchField* field = window.toolbar().searchField();
    ASSERT_NE(field, nullptr);
    field->setText(QStringLiteral("logs"));
    // Ctrl+F moves focus to the field that the toolbar holds for this screen and selects its
    // existing text.
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(focused(), field);
    EXPECT_EQ(field->selectedText(), "logs");

    // A screen without a field: the focus stays where it is.
    choose(AppSection::cleaning(CleaningCategory::smartScan));
    window.sidebar().rows().front()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(focused(), window.sidebar().rows().front());
}

} // namespace
} // namespace zn
