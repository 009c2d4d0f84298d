/*
 * Saves screenshots of the leftovers screen in each of its states, once for the light scheme and
 * once for the dark, by pairing the leftovers fixture with a parameterised gtest. SetUp takes the
 * view out of the fixture's holder and puts it in a ScreenFrame of kWindow size, so each shot
 * shows the screen as the main window does. Tests fill the fixture home, script denied removals,
 * marks and the administrator pass through the fixture's fields, answer the prompter and wait for
 * the removal. They then capture the frame, with the alert laid over it when one is open.
 */
#include "ViewModels/AppState.h"
#include "Views/Kit/Lists/CheckableFileRow.h"
#include "Views/Kit/Lists/FileChecklist.h"
#include "Views/Orphans/LeftoversFixture.h"
#include "appsupport/ScreenFrame.h"
#include "appsupport/Screenshots.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

using test::processQueuedWork;

constexpr QSize kWindow(980, 620);

// The old-leftovers screen in each of its states, light and dark, as the main window shows it.
class LeftoversScreenshots : public ::testing::TestWithParam<ColorScheme>, public test::LeftoversFixture {
protected:
    // Creates eight leftovers of different sizes in several Library folders and searches. It then
    // waits until every listed row reports a non-zero size, so no shot shows a row without one.
    void addLeftovers() {
        leftover("Caches/com.vanished.editor", 2'400'000);
        leftover("Caches/com.oldtool.helper", 180'000);
        leftover("Caches/Sketchbook Pro", 5'600'000);
        leftover("Logs/Abandoned Tool", 64'000);
        leftover("Logs/com.retired.sync", 12'000);
        leftover("Saved Application State/com.vanished.editor.savedState", 9'000);
        leftover("HTTPStorages/com.oldtool.helper", 30'000);
        leftover("WebKit/com.vanished.browser", 860'000);
        search();
        test::waitUntil([&] {
            for (CheckableFileRow* row : view->fileList().rows())
                if (!row->size())
                    return false;
            return true;
        });
    }
    void SetUp() override {
        (void)window.release();
        window = std::make_unique<test::ScreenFrame>(*view, GetParam(), kWindow);
        processQueuedWork();
    }
    QWidget& frame() {
        // Queued work is drained before the frame is handed out, so the capture shows the latest
        // state.
        processQueuedWork();
        return *window;
    }
    QString name(const char* state) const {
        // For example, "list" gives "orphans-list-" followed by the scheme's name.
        return QStringLiteral("orphans-%1-%2").arg(QLatin1String(state), test::schemeName(GetParam()));
    }
};

TEST_P(LeftoversScreenshots, List) {
    addLeftovers();
    const auto& listed = state->orphanedFiles();
    // Checks the first, third and fourth entries so that checked and unchecked rows appear side by
    // side.
    view->setSelectedOrphans({listed[0], listed[2], listed[3]});
    test::saveScreenshot(frame(), name("list"));
}

TEST_P(LeftoversScreenshots, Empty) {
    // No search has run, so the empty state is what gets captured.
    test::saveScreenshot(frame(), name("empty"));
}

TEST_P(LeftoversScreenshots, Searching) {
    // The flag is set directly instead of running a search, so the progress stays on screen for
    // the capture; it is cleared afterwards.
    state->setIsSearchingOrphans(true);
    test::saveScreenshot(frame(), name("searching"));
    state->setIsSearchingOrphans(false);
}

TEST_P(LeftoversScreenshots, RemovalAlertWithFourFailures) {
    // A name without spaces wider than the alert: it must wrap inside it.
    const std::string unbroken = leftover("Caches/com.vanishedstudio.sketchbookpro.renderer.thumbnailcache", 4'000);
    addLeftovers();
    OrphanListView* screen = view;
    const auto listed = state->orphanedFiles();
    // Denies the first three listed entries and the long-named one, and turns the administrator
    // pass off so that they stay failed.
    denied = {listed.begin(), listed.begin() + 3};
    denied.insert(unbroken);
    administratorRuns = false;
    screen->setSelectedOrphans(denied);
    screen->removeSelectedOrphans();
    harness.prompter->answer(true);
    waitForRemoval();
    ASSERT_TRUE(screen->removalAlert().isOpen());
    test::saveScreenshotWithAlert(frame(), *screen->removalAlert().dialog(), GetParam(), name("alert"));
}

TEST_P(LeftoversScreenshots, TrashRefusedForAnotherUsersEntry) {
    addLeftovers();
    const std::string tool = state->orphanedFiles()[0];
    // The Trash keeps the first entry because of a file inside it, so the move is refused and the
    // alert opens.
    harness.trash->keepFor(tool, tool + "/team-share/notes.db");
    view->moveToTrash(tool);
    waitForRemoval();
    ASSERT_TRUE(view->removalAlert().isOpen());
    test::saveScreenshotWithAlert(frame(), *view->removalAlert().dialog(), GetParam(), name("kept-alert"));
}

TEST_P(LeftoversScreenshots, RemovalAlertNamingAMarkAndAPassStoppedPartWay) {
    addLeftovers();
    const auto listed = state->orphanedFiles();
    // One entry is kept for an immutable mark on its "data" file and the other is denied. The pass
    // that follows stops part way, so the message names the mark, the plain path and the signal.
    marked[listed[0]] = {listed[0], {listed[0] + "/data", EntryMark::immutable}};
    denied = {listed[1]};
    administratorStops = true;
    view->setSelectedOrphans({listed[0], listed[1]});
    view->removeSelectedOrphans();
    harness.prompter->answer(true);
    waitForRemoval();
    ASSERT_TRUE(view->removalAlert().isOpen());
    EXPECT_EQ(view->removalAlert().dialog()->message().toStdString(),
              "Zelva Nexal couldn't remove 2 item(s).\n\n" + listed[0] +
                  "/data was kept: it is marked immutable, and root can lift the mark with \"chattr -i\"\n" +
                  listed[1] +
                  "\n\nThe administrator pass stopped part way: it was killed by signal 15 (Terminated).");
    test::saveScreenshotWithAlert(frame(), *view->removalAlert().dialog(), GetParam(), name("marked-alert"));
}

// Runs every test in both schemes, and the name generator appends the scheme's name to each test
// name.
INSTANTIATE_TEST_SUITE_P(Schemes, LeftoversScreenshots, ::testing::Values(ColorScheme::light, ColorScheme::dark),
                         [](const auto& info) { return test::schemeName(info.param).toStdString(); });

} // namespace
} // namespace zn
