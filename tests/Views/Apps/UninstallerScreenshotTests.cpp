/*
 * Captures screenshots of the uninstaller screen in each of its states, once per colour scheme.
 * The fixture fills the app list with addApps and builds a set of leftover Figma files with
 * figmaFiles. It selects a row with choose and saves the framed window with shoot, whose file name
 * joins the state and the scheme. SetUp puts the view in a ScreenFrame before any state is set, so
 * each test's changes land on a screen that is already shown.
 */
#include "ViewModels/AppState.h"
#include "ViewModels/RemovalMessages.h"
#include "Views/Apps/AppFilesView.h"
#include "Views/Apps/UninstallerFixture.h"
#include "appsupport/ScreenFrame.h"
#include "appsupport/Screenshots.h"

#include <QAbstractButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace zn {
namespace {

using test::processQueuedWork;

// Every screenshot is taken at this one frame size, so images of different states line up.
constexpr QSize kWindow(1060, 660);

// The uninstaller in each of its states, light and dark, as the main window shows it.
class UninstallerScreenshots : public ::testing::TestWithParam<ColorScheme>, public test::UninstallerFixture {
protected:
    // Ten apps with bundle identifiers and byte sizes. Tests address them by index: apps[0] is
    // Figma and apps[3] is Zoom.
    void addApps() {
        addApp("Figma", "com.figma.Desktop", 412'300'000);
        addApp("Slack", "com.tinyspeck.slackmacgap", 318'900'000);
        addApp("Visual Studio Code", "com.microsoft.VSCode", 587'400'000);
        addApp("Zoom", "us.zoom.xos", 201'600'000);
        addApp("Spotify", "com.spotify.client", 296'000'000);
        addApp("Notion", "notion.id", 341'200'000);
        addApp("Docker", "com.docker.docker", 2'140'000'000);
        addApp("Xcode Helper", "com.example.xcodehelper", 48'700'000);
        addApp("Arc", "company.thebrowser.Browser", 689'100'000);
        addApp("iTerm", "com.googlecode.iterm2", 96'400'000);
    }
    // Creates the files in the harness tree and returns seven paths in a fixed order that tests
    // index into. The order is: the bundle, the support and cache folders (filled with six and
    // four files), a log, a preferences file, the saved state folder and the HTTP storage file.
    std::vector<std::string> figmaFiles() {
        const std::string support = harness.tree.folder("home/Library/Application Support/Figma");
        for (int i = 0; i < 6; ++i)
            homeFile("Library/Application Support/Figma/DesktopProfile/blob" + std::to_string(i), 180'000);
        const std::string caches = harness.tree.folder("home/Library/Caches/com.figma.Desktop");
        for (int i = 0; i < 4; ++i)
            homeFile("Library/Caches/com.figma.Desktop/Cache.db-" + std::to_string(i), 240'000);
        return {apps[0].path,
                support,
                caches,
                homeFile("Library/Logs/Figma/main.log", 42'000),
                homeFile("Library/Preferences/com.figma.Desktop.plist", 3'000),
                harness.tree.folder("home/Library/Saved Application State/com.figma.Desktop.savedState"),
                homeFile("Library/HTTPStorages/com.figma.Desktop", 12'000)};
    }
    void SetUp() override {
        // Framed first: showing the screen anew starts its search, row and order over.
        (void)window.release();
        // The frame uses the test's scheme and the fixed window size.
        window = std::make_unique<test::ScreenFrame>(*view, GetParam(), kWindow);
        processQueuedWork();
    }
    void shoot(const std::string& state) {
        processQueuedWork();
        test::saveScreenshot(*window, QStringLiteral("apps-%1-%2").arg(QString::fromStdString(state), test::schemeName(GetParam())));
    }
    // Chooses the row of `app` and lets its own file search finish.
    void choose(const InstalledApp& app) {
        // Compares each row's first-column text with the app name and selects any row that
        // matches; the loop does not stop at the first match.
        for (int row = 0; row < view->table().model()->rowCount(); ++row)
            if (view->table().model()->index(row, 0).data().toString().toStdString() == app.appName)
                view->table().selectRow(row);
        processQueuedWork();
        // Selecting a row starts a file search for that app. Waiting for the search to end keeps
        // its results from overwriting what the test sets next.
        test::waitUntil([&] { return !state->isScanningAppFiles(); });
    }
};

TEST_P(UninstallerScreenshots, TableWithFilesPane) {
    addApps();
    const auto files = figmaFiles();
    choose(apps[0]);
    showFiles(apps[0], files);
    // Selects every path but the last two (the saved state folder and the HTTP storage file), so
    // the pane shows both ticked and unticked rows.
    state->setSelectedFiles({files.begin(), files.end() - 2});
    shoot("table-files");
}

TEST_P(UninstallerScreenshots, SearchApplied) {
    addApps();
    // The filter goes through the view's own search field, as a user would type it.
    view->searchField().setText(QStringLiteral("co"));
    shoot("search");
}

TEST_P(UninstallerScreenshots, EmptyStates) {
    // No apps were added, so once loading is off the list is empty.
    state->setIsLoadingApps(false);
    shoot("no-apps");
}

TEST_P(UninstallerScreenshots, ChooseAnApp) {
    addApps();
    shoot("choose-app");
}

TEST_P(UninstallerScreenshots, NoExtraFiles) {
    addApps();
    choose(apps[3]);
    // The search always finds the bundle itself; an application without one found nothing at all.
    state->setDiscoveredFiles({});
    state->setSelectedFiles({});
    shoot("no-files");
}

TEST_P(UninstallerScreenshots, LoadingAndSearchingFiles) {
    addApps();
    // Loading, a selected app and a running file scan are all set at once, so one image shows each
    // progress state; 87 is the location count the screen reports.
    state->setIsLoadingApps(true);
    state->setSelectedApp(apps[0]);
    state->setIsScanningAppFiles(true);
    state->setAppFileScanLocationCount(87);
    shoot("loading");
}

TEST_P(UninstallerScreenshots, Alerts) {
    addApps();
    const auto files = figmaFiles();
    choose(apps[0]);
    showFiles(apps[0], files);
    // Each call sets a removal outcome and expects the view to open its failure alert. It saves
    // the alert over the window, then closes it with its first button so that the next call opens
    // a fresh alert.
    auto alert = [&](bool removedNothing, const std::string& message, const std::string& name) {
        state->setRemovalRemovedNothing(removedNothing);
        state->setRemovalError(message);
        processQueuedWork();
        FailureAlert& shown = view->filesView().removalAlert();
        ASSERT_TRUE(shown.isOpen());
        test::saveScreenshotWithAlert(
            *window, *shown.dialog(), GetParam(),
            QStringLiteral("apps-%1-%2").arg(QString::fromStdString(name), test::schemeName(GetParam())));
        shown.dialog()->buttons()[0]->click();
        processQueuedWork();
    };
    // First alert: nothing was removed, with the message built for the bundle path.
    alert(true, noAdministratorToolMessage({apps[0].path}, true), "nothing-removed-alert");
    // Second alert: files kept because of marks, one immutable entry inside the caches folder and
    // one append-only log folder. The trailing 3 is passed as given.
    alert(false,
          keptForMarksMessage({{files[2], {files[2] + "/Cache.db-0", EntryMark::immutable}},
                               {files[3], {harness.home + "/Library/Logs/Figma", EntryMark::appendOnly}, 3}}),
          "marked-alert");
}

// Each test runs once per scheme and is named after it.
INSTANTIATE_TEST_SUITE_P(Schemes, UninstallerScreenshots, ::testing::Values(ColorScheme::light, ColorScheme::dark),
                         [](const auto& info) { return test::schemeName(info.param).toStdString(); });

} // namespace
} // namespace zn
