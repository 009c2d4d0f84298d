/*
 * Drives the whole application through a harness of fake services: tray menu rows, the first-run
 * walk through onboarding, the update and access links, the settings window, and whether the tray
 * icon can be read on differently shaded panels. Tests act as a user would, triggering menu
 * actions, clicking buttons and sending keys. They then let the event loop run until windows, scan
 * state or recorded URLs settle. A fake clock and a recording URL opener stand in for time and the
 * desktop.
 */
#include "ViewModels/AppState.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/SwitchToggle.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/ThemeManager.h"
#include "Views/MainWindow/MainWindow.h"
#include "Views/MainWindow/Sidebar.h"
#include "Views/MainWindow/SidebarRow.h"
#include "Views/Onboarding/OnboardingBottomBar.h"
#include "Views/Onboarding/OnboardingView.h"
#include "Views/Onboarding/ReadyScene.h"
#include "Views/Settings/GeneralSettingsView.h"
#include "Views/Settings/SettingsView.h"
#include "appsupport/AppHarness.h"
#include "appsupport/Screenshots.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace zn {
namespace {

using test::findAction;
using test::waitUntil;

TEST(ZelvaNexalApp, ScanMyMacWithEveryWindowClosedOpensAWindowAndScans) {
    // The argument says whether onboarding is already complete; with false, the first-run test
    // below gets the onboarding view.
    test::AppHarness harness(true);
    harness.fakes.scanner->setResult(test::makeResult(
        CleaningCategory::systemJunk,
        {test::makeItem(CleaningCategory::systemJunk, "/u/Library/Logs/a.log", 4'200'000, true),
         test::makeItem(CleaningCategory::systemJunk, "/u/Library/Logs/b.log", 900, true)}));
    // Two fake results whose sizes add up to the badge checked below: 4,200,000 + 900 + 73,000,000
    // = 77,200,900 bytes, shown as 77.2 MB.
    harness.fakes.scanner->setResult(
        test::makeResult(CleaningCategory::userCache,
                         {test::makeItem(CleaningCategory::userCache, "/u/Library/Caches/com.example.app",
                                         73'000'000, true)}));

    harness.app->start();
    ASSERT_EQ(harness.windows().size(), 1u);
    EXPECT_TRUE(harness.app->hasAppState());
    EXPECT_TRUE(harness.app->menuBar().hasStatusItem());
    EXPECT_EQ(harness.windows()[0]->windowTitle(), "Zelva Nexal");
    EXPECT_NE(qobject_cast<MainWindow*>(harness.windows()[0]->centralWidget()), nullptr);

    harness.closeAllWindows();
    ASSERT_TRUE(harness.windows().empty());
    // Closing the last window ends nothing: the tray item and the state remain.
    EXPECT_TRUE(harness.app->hasAppState());

    QMenu& menu = harness.app->menuBar().menu();
    // Rebuilt before the search, so the lookup works on a freshly built menu.
    harness.app->menuBar().rebuildMenu();
    QAction* scan = findAction(menu, "Scan my Mac");
    ASSERT_NE(scan, nullptr);
    ASSERT_TRUE(scan->isEnabled());
    // Triggering the row must both reopen a window and start a scan; the waits below let the event
    // loop run until each happens.
    scan->trigger();
    ASSERT_TRUE(waitUntil([&] { return harness.windows().size() == 1; }));
    AppState& state = harness.app->appState();
    ASSERT_TRUE(waitUntil([&] { return state.scanState().kind() == ScanState::Kind::completed; }));
    // The tray scan covers exactly these four categories, in this order, though only two have fake
    // results.
    EXPECT_EQ(
        harness.fakes.scanner->scannedCategories(),
        (std::vector<CleaningCategory>{CleaningCategory::systemJunk, CleaningCategory::userCache,
                                       CleaningCategory::purgeableSpace, CleaningCategory::privacySweep}));

    AppWindow* window = harness.windows()[0];
    auto* content = qobject_cast<MainWindow*>(window->centralWidget());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->sidebar().row(AppSection::cleaning(CleaningCategory::smartScan)).badge(), "77.2 MB");
    // The window is never smaller than its content allows.
    EXPECT_GE(window->minimumSize().width(), MainWindow::kMinimumSize.width());
    EXPECT_GE(window->minimumSize().height(), MainWindow::kMinimumSize.height());
}

// The WCAG relative luminance of an opaque colour.
double luminance(const QColor& color) {
    // The sRGB transfer function: channels at or below 0.04045 are linear, and above it a power
    // curve applies. For greys, luminance equals the linear channel: about 0.021 for 40, 0.216 for
    // 128 and 0.839 for 236.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// The icon at its panel size drawn over a panel of `panel`.
QImage onPanel(const QIcon& icon, const QColor& panel) {
    // The image is premultiplied and filled with the panel first, so translucent icon pixels end
    // up mixed with the panel colour; 18 by 18 is the size used throughout.
    QImage image(18, 18, QImage::Format_ARGB32_Premultiplied);
    image.fill(panel);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, icon.pixmap(18, 18));
    return image;
}

// The part of the picture that stands out from `panel` by at least `ratio`: its pixel count and extent.
struct ContrastingPart {
    int pixels = 0;
    QRect extent;
};

ContrastingPart contrastingPart(const QImage& shown, const QColor& panel, double ratio) {
    const double background = luminance(panel);
    ContrastingPart part;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const double pixel = luminance(shown.pixelColor(x, y));
            // The WCAG contrast ratio, lighter over darker. On the mid-grey panel (luminance about
            // 0.216), a pixel reaches 3:1 only at luminance 0.748 or more, or 0.039 or less.
            if ((std::max(pixel, background) + 0.05) / (std::min(pixel, background) + 0.05) < ratio)
                continue;
            ++part.pixels;
            // Uniting one-pixel rectangles grows the extent into the bounding box of every
            // contrasting pixel. The default rectangle is null, so the first union takes that
            // pixel's own.
            part.extent |= QRect(x, y, 1, 1);
        }
    return part;
}

// No program learns the colour of the panel its tray item sits on: a panel that follows the desktop's
// scheme, or a dark panel under a light scheme, or a mid-grey one. Whatever the program's own appearance
// and the desktop's scheme, a part of the icon spanning the brush stands out from each panel by 3:1 at
// least, and on the panel that follows the desktop's scheme the brush itself stands out by far more.
TEST(ZelvaNexalApp, TheTrayIconStaysLegibleOnAnyPanel) {
    // Keyed by grey level, so the map walks the panels from dark to light: 40, 128, 236.
    const std::map<int, QColor> panels{{236, QColor(236, 236, 236)}, {128, QColor(128, 128, 128)},
                                       {40, QColor(40, 40, 40)}};
    test::AppHarness harness(true);
    harness.app->start();
    for (const ColorScheme desktop : {ColorScheme::light, ColorScheme::dark}) {
        // Two desktop schemes times three appearances gives six combinations, each checked against
        // all three panels.
        harness.desktopScheme->set(desktop);
        for (const AppearanceMode mode : {AppearanceMode::system, AppearanceMode::light, AppearanceMode::dark}) {
            harness.app->theme().setMode(mode);
            const QIcon icon = harness.app->menuBar().statusIcon();
            for (const auto& [grey, panel] : panels) {
                const ContrastingPart part = contrastingPart(onPanel(icon, panel), panel, 3);
                SCOPED_TRACE(testing::Message() << "desktop " << test::schemeName(desktop).toStdString()
                                                << ", appearance " << rawValue(mode) << ", panel " << grey);
                // The brush is about 11 pixels wide and 13 high, slanted across the square.
                EXPECT_GE(part.pixels, 35);
                EXPECT_GE(part.extent.width(), 9);
                EXPECT_GE(part.extent.height(), 9);
            }
            const QColor following = desktop == ColorScheme::light ? panels.at(236) : panels.at(40);
            // On that panel, at least 20 pixels must reach 7:1, far above the 3:1 asked of every
            // panel.
            EXPECT_GE(contrastingPart(onPanel(icon, following), following, 7).pixels, 20);
        }
        // Each panel shows the icon at its size and, beside it, the same pixels four times larger.
        QImage sheet(3 * 120, 96, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&sheet);
        int left = 0;
        for (const auto& [grey, panel] : panels) {
            painter.fillRect(QRect(left, 0, 120, 96), panel);
            // The sheet is drawn after the appearance loop, so it shows the icon under the last
            // mode set, dark.
            const QPixmap shown = harness.app->menuBar().statusIcon().pixmap(18, 18);
            // The offsets centre both copies in each 120 by 96 panel: (96 - 18) / 2 = 39 for the
            // icon, and (96 - 72) / 2 = 12 for the 72-pixel copy, which is 18 × 4.
            painter.drawPixmap(left + 10, 39, shown);
            painter.drawPixmap(QRect(left + 38, 12, 72, 72), shown);
            left += 120;
        }
        painter.end();
        test::saveImage(sheet, QStringLiteral("tray-icon-panels-") + test::schemeName(desktop));
    }
}

// Each tray row that shows the window brings it back after it was closed with its title-bar button, or
// minimised: in front and focused, the onboarding as much as the main window.
TEST(ZelvaNexalApp, TrayRowsBringAClosedWindowBackInFrontAndFocused) {
    // Each row is tried once with onboarding complete and once without, since the window to bring
    // back differs.
    for (bool onboardingComplete : {true, false}) {
        test::AppHarness harness(onboardingComplete);
        *harness.fakes.fullDiskAccess = false;
        harness.app->start();
        AppState& state = harness.app->appState();
        // Access is refused so that the "Allow more access..." row is offered; the wait lets the
        // state report that before the rows are looked up.
        ASSERT_TRUE(waitUntil([&] { return !state.hasFullDiskAccess(); }));
        std::vector<QString> rows{"Open Zelva Nexal", "Allow more access..."};
        // Only a completed onboarding offers the scan and privacy rows.
        if (onboardingComplete)
            rows.insert(rows.end(), {"Scan my Mac", "Clear browser privacy"});
        for (const QString& row : rows) {
            // Every window is closed first, so each row has to bring one back from nothing.
            harness.closeAllWindows();
            ASSERT_TRUE(harness.windows().empty());
            QAction* action = findAction(harness.app->menuBar().menu(), row);
            ASSERT_NE(action, nullptr) << row.toStdString();
            action->trigger();
            ASSERT_TRUE(waitUntil([&] {
                return harness.windows().size() == 1 && QApplication::activeWindow() == harness.windows()[0];
            })) << row.toStdString();
            AppWindow* window = harness.windows()[0];
            EXPECT_EQ(qobject_cast<OnboardingView*>(window->centralWidget()) != nullptr, !onboardingComplete);
            // Waiting until no scan is busy keeps a scan started by one row from running into the
            // next row's close.
            ASSERT_TRUE(waitUntil([&] { return !state.scanState().isBusy(); }));
        }

        // Minimised rather than closed: the same row must restore and focus the existing window.
        harness.windows()[0]->showMinimized();
        findAction(harness.app->menuBar().menu(), "Open Zelva Nexal")->trigger();
        ASSERT_TRUE(waitUntil([&] {
            return harness.windows().size() == 1 && !harness.windows()[0]->isMinimized() &&
                   QApplication::activeWindow() == harness.windows()[0];
        }));
    }
}

TEST(ZelvaNexalApp, AFirstRunWalksThroughOnboardingOnceThenTheMainWindow) {
    test::AppHarness harness(false);
    ScheduleConfig schedule;
    schedule.isEnabled = true;
    // Stores an enabled schedule before the start, so the onboarding state has one to leave off.
    harness.fakes.defaults->setData(QByteArray::fromStdString(schedule.encoded()),
                                    SchedulerService::kConfigKey);
    harness.app->start();
    ASSERT_EQ(harness.windows().size(), 1u);
    AppWindow* window = harness.windows()[0];
    auto* onboarding = qobject_cast<OnboardingView*>(window->centralWidget());
    ASSERT_NE(onboarding, nullptr);
    EXPECT_EQ(window->centralWidget()->size(), OnboardingView::kSize);
    EXPECT_FALSE(findAction(harness.app->menuBar().menu(), "Scan my Mac")->isEnabled());
    // The state built before onboarding ended leaves even an enabled schedule off.
    EXPECT_FALSE(harness.app->appState().scheduler().isCheckRunning());

    BorderedButton& next = onboarding->bottomBar().rightButton();
    // Two clicks of the right-hand button lead from the first page, through the mission page, to
    // the permission page.
    next.click();
    EXPECT_EQ(onboarding->page(), OnboardingPage::mission);
    next.click();
    EXPECT_EQ(onboarding->page(), OnboardingPage::permission);
    // Access counts as granted here: the page moves on by itself after the next tick of its poll.
    harness.fakes.clock->advance(std::chrono::milliseconds(1800));
    ASSERT_EQ(onboarding->page(), OnboardingPage::ready);
    // The fake clock moves on so the ready scene fires its confetti and records that it has been
    // seen.
    harness.fakes.clock->advance(std::chrono::milliseconds(350));
    EXPECT_TRUE(harness.fakes.defaults->boolForKey(ReadyScene::kHasSeenConfettiKey));
    EXPECT_TRUE(qobject_cast<ReadyScene*>(onboarding->scene())->hasFiredConfetti());

    ASSERT_EQ(next.text(), "Start");
    // Start finishes onboarding: the key is stored, the same window swaps in the main window at
    // its default size, and the tray's scan row becomes enabled.
    next.click();
    EXPECT_TRUE(
        harness.fakes.defaults->boolForKey(QString::fromLatin1(ZelvaNexalApp::kOnboardingCompleteKey)));
    EXPECT_NE(qobject_cast<MainWindow*>(window->centralWidget()), nullptr);
    EXPECT_EQ(window->size(), AppWindow::kDefaultSize);
    EXPECT_TRUE(findAction(harness.app->menuBar().menu(), "Scan my Mac")->isEnabled());
    // Lets queued work finish before the windows close and a second application starts.
    test::processQueuedWork();

    // The next start goes straight to the main window.
    harness.closeAllWindows();
    // A second application on the same environment reads the stored key and skips onboarding.
    ZelvaNexalApp again(harness.environment());
    again.start();
    ASSERT_EQ(harness.windows().size(), 1u);
    EXPECT_NE(qobject_cast<MainWindow*>(harness.windows()[0]->centralWidget()), nullptr);
    harness.closeAllWindows();
}

TEST(ZelvaNexalApp, CheckForUpdatesOpensTheDownloadPage) {
    test::AppHarness harness(true);
    harness.app->start();
    QAction* check = nullptr;
    // The row is found through the window's own menu bar, under its Updates menu.
    for (QAction* menu : harness.windows()[0]->menuBar()->actions())
        if (menu->text() == "Updates")
            check = findAction(*menu->menu(), "Check for Updates");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U));
    check->trigger();
    // The opener records URLs instead of opening them, so the test reads back what would have been
    // opened.
    ASSERT_TRUE(waitUntil([&] { return !harness.opener->urls().empty(); }));
    EXPECT_EQ(harness.opener->urls()[0], test::kTestDownloadPage);
}

TEST(ZelvaNexalApp, AllowMoreAccessOpensTheSettingsPane) {
    test::AppHarness harness(true);
    *harness.fakes.fullDiskAccess = false;
    harness.app->start();
    AppState& state = harness.app->appState();
    ASSERT_TRUE(waitUntil([&] { return !state.hasFullDiskAccess(); }));
    QAction* allow = findAction(harness.app->menuBar().menu(), "Allow more access...");
    ASSERT_NE(allow, nullptr);
    allow->trigger();
    ASSERT_TRUE(waitUntil([&] { return !harness.opener->urls().empty(); }));
    EXPECT_EQ(harness.opener->urls()[0].toString(),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles");
}

TEST(ZelvaNexalApp, TheApplicationMenuOpensOneSettingsWindow) {
    test::AppHarness harness(true);
    harness.app->start();
    QAction* settings = nullptr;
    for (QAction* menu : harness.windows()[0]->menuBar()->actions())
        if (menu->text() == "Zelva Nexal")
            settings = findAction(*menu->menu(), "Settings...");
    ASSERT_NE(settings, nullptr);
    // Triggered twice, yet only one visible settings window may be found among the top-level
    // widgets.
    settings->trigger();
    settings->trigger();
    std::vector<SettingsView*> open;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* view = qobject_cast<SettingsView*>(widget); view && view->isVisible())
            open.push_back(view);
    ASSERT_EQ(open.size(), 1u);
    // Launch at login writes into the environment's autostart folder.
    open[0]->general().launchAtLoginSwitch().click();
    // The harness points the configuration folder into the fixture tree, so the file is looked for
    // there.
    EXPECT_TRUE(QFileInfo::exists(
        QString::fromStdString(harness.fakes.tree.path("config/autostart/com.zelvanexal.app.desktop"))));
}

TEST(ZelvaNexalApp, SettingsOpenCentredOverTheMainWindowAndEscapeOrCtrlWCloseThem) {
    test::AppHarness harness(true);
    harness.app->start();
    // Moves the main window to a set place, so that centring is shown by the numbers rather than
    // by chance.
    harness.windows()[0]->setGeometry(300, 200, 1280, 760);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        harness.app->showSettings();
        // Processing events lets the settings window become active before it is looked up.
        QApplication::processEvents();
        // A QPointer turns null if the key deletes the window, so the check below accepts a
        // deleted window as well as a hidden one.
        QPointer settings = qobject_cast<SettingsView*>(QApplication::activeWindow());
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->geometry().center(), harness.windows()[0]->geometry().center());
        QTest::keySequence(settings, key);
        QApplication::processEvents();
        EXPECT_TRUE(!settings || !settings->isVisible()) << key.toString().toStdString();
    }
}

} // namespace
} // namespace zn
