/*
 * Checks the app files pane from the uninstaller fixture in both directions: tests write to the
 * shared AppState and read the pane's widgets, or they click widgets and read the state. Removal
 * and state reactions run later, so tests poll with waitUntil or drain queued work with
 * processQueuedWork before they assert. The fixture's prompter records each question and waits for
 * an answer. The permission harness records each hand-off to the access prompt, so tests can count
 * those hand-offs.
 */
#include "Platform/core/Text/ByteCountFormatter.h"
#include "Platform/core/Files/ItemSize.h"
#include "ViewModels/AppState.h"
#include "ViewModels/ListedItemSizes.h"
#include "Views/Apps/AppFilesView.h"
#include "Views/Apps/UninstallerFixture.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/PlainIconButton.h"
#include "Views/Kit/Feedback/EmptyStateView.h"
#include "Views/Kit/Labels/TextLabel.h"
#include "Views/Kit/Lists/CheckableFileRow.h"
#include "Views/Kit/Lists/FileChecklist.h"
#include "Views/Kit/Motion/Motion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zn {
namespace {

using test::processQueuedWork;
using test::exists;
using test::waitUntil;

// Returns true as soon as any TextLabel anywhere below widget shows exactly text.
bool showsText(QWidget& widget, const QString& text) {
    for (auto* label : widget.findChildren<TextLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

class AppFilesViewTest : public ::testing::Test, public test::UninstallerFixture {
protected:
    AppFilesView& pane() { return view->filesView(); }
    // Added through the fixture for every test, with its bundle identifier and size. Tests select
    // it to bring up the pane.
    InstalledApp figma = addApp("Figma", "com.figma.Desktop", 300'000'000);
};

TEST_F(AppFilesViewTest, TheSearchShowsItsPlacesAndAnEmptyResultNamesTheApp) {
    // While scanning, the content stack stays on page 0 and the detail label reports the location
    // count. The file count is kept out of view.
    state->setSelectedApp(figma);
    state->setIsScanningAppFiles(true);
    state->setAppFileScanLocationCount(42);
    EXPECT_EQ(pane().content().currentIndex(), 0);
    EXPECT_EQ(pane().progressDetailLabel().text(), QStringLiteral("Checking 42 places..."));
    EXPECT_TRUE(pane().fileCountLabel().isHidden() || !pane().fileCountLabel().isVisible());

    // When a scan ends with nothing found, the pane switches to the page that holds the empty
    // state, and its body text names the selected app.
    state->setIsScanningAppFiles(false);
    ASSERT_NE(pane().emptyState(), nullptr);
    EXPECT_EQ(pane().content().currentWidget()->findChild<EmptyStateView*>(), pane().emptyState());
    EXPECT_EQ(pane().emptyState()->title(), QStringLiteral("No extra files found"));
    EXPECT_TRUE(showsText(*pane().emptyState(), QStringLiteral("Figma doesn't appear to have extra files to remove.")));
    EXPECT_FALSE(pane().fileCountLabel().isVisible());
}

TEST_F(AppFilesViewTest, TotalsAndFooterFollowTheSelection) {
    const std::string a = homeFile("Library/Preferences/com.figma.Desktop.plist");
    const std::string b = homeFile("Library/Logs/Figma.log");
    showFiles(figma, {a, b});
    // With nothing selected, the count still shows every listed file, the size reads "Zero KB" and
    // the remove button is hidden.
    state->setSelectedFiles({});
    EXPECT_TRUE(pane().fileCountLabel().isVisible());
    EXPECT_EQ(pane().fileCountLabel().text(), QStringLiteral("2 files"));
    EXPECT_EQ(pane().selectedSizeLabel().text(), QStringLiteral("Zero KB"));
    EXPECT_TRUE(pane().removeButton().isHidden());

    QTest::mouseClick(&pane().selectAllButton(), Qt::LeftButton);
    EXPECT_EQ(state->selectedFiles(), (std::set<std::string>{a, b}));
    EXPECT_FALSE(pane().removeButton().isHidden());
    // The expected text is the sum of the two listed sizes, formatted once. The button and the
    // size label show the same figure.
    const QString both = QString::fromStdString(formatByteCount(*listedFileSize(a) + *listedFileSize(b)));
    EXPECT_EQ(pane().removeButton().text(), QStringLiteral("Remove 2 files (%1)").arg(both));
    EXPECT_EQ(pane().selectedSizeLabel().text(), both);

    // A row's own check box edits the selection in place.
    pane().fileList().row(a)->toggle();
    // The toggle removes a from the selection, but its row stays where it was, still first in the
    // list.
    EXPECT_EQ(state->selectedFiles(), std::set<std::string>{b});
    EXPECT_EQ(pane().fileList().row(a), pane().fileList().rows().front());

    QTest::mouseClick(&pane().clearSelectionButton(), Qt::LeftButton);
    EXPECT_TRUE(state->selectedFiles().empty());
    EXPECT_TRUE(pane().removeButton().isHidden());
}

TEST_F(AppFilesViewTest, RemovingOneFileAsksFirstThenReplacesTheSelectionWithIt) {
    const std::string a = homeFile("Library/Caches/com.figma.Desktop/a");
    const std::string b = homeFile("Library/Logs/Figma.log");
    const std::string c = homeFile("Library/Preferences/com.figma.Desktop.plist");
    showFiles(figma, {a, b, c});

    // confirmRemoval only asks the question. Declining leaves all three files selected and b on
    // disk.
    pane().confirmRemoval(b);
    ASSERT_EQ(harness.prompter->questions.size(), 1u);
    EXPECT_EQ(harness.prompter->questions[0],
              (PromptQuestion{"Remove Figma.log?",
                              "This removes the selected extra app file. Your documents, photos, bookmarks, and "
                              "passwords are not touched.",
                              "Remove", "Cancel", true}));
    harness.prompter->answer(false);
    EXPECT_EQ(state->selectedFiles().size(), 3u);
    EXPECT_TRUE(exists(b));

    pane().confirmRemoval(b);
    // Accepting replaces the whole selection with the one file before removal. This keeps a and c
    // from going too. Once removal finishes, b leaves discoveredFiles and the selection is
    // emptied.
    harness.prompter->answer(true);
    EXPECT_EQ(state->selectedFiles(), std::set<std::string>{b});
    ASSERT_TRUE(waitUntil([&] { return state->discoveredFiles().size() == 2; }));
    EXPECT_FALSE(exists(b));
    // The removed file lands under the home Trash's files folder by its base name.
    EXPECT_TRUE(exists(harness.trash->trash().homeTrash() + "/files/Figma.log"));
    EXPECT_TRUE(exists(a));
    EXPECT_TRUE(exists(c));
    EXPECT_EQ(state->discoveredFiles(), (std::vector<std::string>{a, c}));
    EXPECT_TRUE(state->selectedFiles().empty());
}

TEST_F(AppFilesViewTest, TheRowsButtonsFadeInOnHoverAndFadeOutBeforeTheyGo) {
    const std::string a = homeFile("Library/Logs/Figma.log");
    showFiles(figma, {a});
    CheckableFileRow& row = *pane().fileList().row(a);
    const auto buttons = row.findChildren<PlainIconButton*>();
    // Each row has two icon buttons, hidden until the pointer enters.
    ASSERT_EQ(buttons.size(), 2);
    // A button with no opacity effect counts as fully opaque.
    const auto opacity = [](QWidget* button) {
        const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(button->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    };
    for (PlainIconButton* button : buttons)
        EXPECT_TRUE(button->isHidden());

    // Animation is on only inside this test. The destructor switches it off again at scope end.
    struct MotionOn {
        MotionOn() { Motion::setEnabled(true); }
        ~MotionOn() { Motion::setEnabled(false); }
    } motion;
    // Entering shows the buttons at once at low opacity, then fades them up to full.
    QEnterEvent enter(QPointF(5, 5), row.mapToGlobal(QPointF(5, 5)), row.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&row, &enter);
    for (PlainIconButton* button : buttons) {
        EXPECT_FALSE(button->isHidden());
        EXPECT_LT(opacity(button), 0.5);
    }
    EXPECT_TRUE(waitUntil([&] { return opacity(buttons[0]) == 1.0 && opacity(buttons[1]) == 1.0; }));

    // Leaving keeps the buttons shown while they fade out, and hides them only when the fade ends.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&row, &leave);
    for (PlainIconButton* button : buttons) {
        EXPECT_FALSE(button->isHidden());
        EXPECT_GT(opacity(button), 0.5);
    }
    EXPECT_TRUE(waitUntil([&] { return buttons[0]->isHidden() && buttons[1]->isHidden(); }));
}

TEST_F(AppFilesViewTest, FoldersAreSizedByWhatTheyHold) {
    const std::string folder = harness.tree.folder("home/Library/Application Support/Figma");
    // Three files of 20000 bytes each make the folder at least 60000. The folder row uses the item
    // size of its contents, while the plist row uses the plain file size.
    for (const char* name : {"one", "two", "three"})
        homeFile(std::string("Library/Application Support/Figma/") + name, 20000);
    const std::string plist = homeFile("Library/Preferences/com.figma.Desktop.plist", 100);
    showFiles(figma, {folder, plist});

    const auto folderSize = pane().fileList().row(folder)->size();
    ASSERT_TRUE(folderSize);
    EXPECT_EQ(*folderSize, *listedItemSize(folder));
    EXPECT_GE(*folderSize, 60000);
    EXPECT_EQ(pane().fileList().row(plist)->size(), listedFileSize(plist));
    // The counted total adds the two row sizes.
    EXPECT_EQ(pane().sizes().countedTotal(), *folderSize + *listedFileSize(plist));
}

TEST_F(AppFilesViewTest, AFailureThatAccessWouldFixGoesToThePromptNeverToTheAlert) {
    state->setSelectedApp(figma);
    const std::string locked = homeFile("Library/Containers/com.figma.Desktop/data");
    // Written in the order the removal stores its outcome: the hand-off must see all of it.
    state->setLastFailedRemovalURLs({locked});
    state->setRemovalNeedsFullDiskAccess(true);
    state->setRemovalError("1 file couldn't be removed because macOS is protecting them.");
    // One pass of queued work hands the failed paths, the app name and the count to the access
    // prompt. It then clears the error, the flag and the paths, so the alert never opens.
    processQueuedWork();
    ASSERT_EQ(harness.permission->requests.size(), 1u);
    EXPECT_EQ(harness.permission->requests[0].context, PermissionPromptContext::uninstall("Figma", 1));
    EXPECT_EQ(harness.permission->requests[0].failedPaths, std::vector<std::string>{locked});
    EXPECT_FALSE(pane().removalAlert().isOpen());
    EXPECT_FALSE(state->removalError());
    EXPECT_FALSE(state->removalNeedsFullDiskAccess());
    EXPECT_TRUE(state->lastFailedRemovalURLs().empty());

    // Away from the screen nothing happens; shown again with the flag still set, it is handed on.
    view->hide();
    state->setLastFailedRemovalURLs({locked});
    state->setRemovalNeedsFullDiskAccess(true);
    // Writing the flag twice while hidden still makes no request. Showing the pane again hands it
    // on exactly once.
    state->setRemovalNeedsFullDiskAccess(true);
    processQueuedWork();
    EXPECT_EQ(harness.permission->requests.size(), 1u);
    view->show();
    processQueuedWork();
    EXPECT_EQ(harness.permission->requests.size(), 2u);
    EXPECT_FALSE(state->removalNeedsFullDiskAccess());

    // Every later write of true is handed on as well.
    state->setLastFailedRemovalURLs({locked});
    // The count reaches three: each new write of true is a separate hand-off.
    state->setRemovalNeedsFullDiskAccess(true);
    processQueuedWork();
    EXPECT_EQ(harness.permission->requests.size(), 3u);
}

TEST_F(AppFilesViewTest, EveryOtherFailureShowsTheAlertUntilItIsDismissed) {
    state->setSelectedApp(figma);
    // Without the access flag, any error opens the alert with that text and a single OK button.
    // Dismissing it clears the error and makes no permission request.
    state->setRemovalError("2 files couldn't be removed. Make sure the files still exist and aren't open in another app.");
    processQueuedWork();
    ASSERT_TRUE(pane().removalAlert().isOpen());
    AlertDialog& alert = *pane().removalAlert().dialog();
    EXPECT_EQ(alert.title(), QStringLiteral("Couldn't remove everything"));
    EXPECT_EQ(alert.message(),
              QStringLiteral("2 files couldn't be removed. Make sure the files still exist and aren't open in another app."));
    ASSERT_EQ(alert.buttons().size(), 1u);
    EXPECT_EQ(alert.buttons()[0]->text(), QStringLiteral("OK"));
    QTest::mouseClick(alert.buttons()[0], Qt::LeftButton);
    processQueuedWork();
    EXPECT_FALSE(pane().removalAlert().isOpen());
    EXPECT_FALSE(state->removalError());
    EXPECT_TRUE(harness.permission->requests.empty());

    // A removal that stopped before anything moved is titled so, and the next failure is titled as before.
    state->setRemovalRemovedNothing(true);
    state->setRemovalError("Zelva Nexal moved nothing to the Trash: removing /Applications/Figma.app needs "
                           "administrator rights, and no administrator tool (pkexec) was found.");
    processQueuedWork();
    ASSERT_TRUE(pane().removalAlert().isOpen());
    // The removed-nothing flag changes the title. Dismissing the alert clears that flag too, so
    // the next error gets the usual title.
    EXPECT_EQ(pane().removalAlert().dialog()->title(), QStringLiteral("Nothing was removed"));
    pane().removalAlert().dialog()->buttons()[0]->click();
    processQueuedWork();
    EXPECT_FALSE(state->removalRemovedNothing());
    state->setRemovalError("1 file couldn't be removed. The files may have changed or macOS blocked access.");
    processQueuedWork();
    EXPECT_EQ(pane().removalAlert().dialog()->title(), QStringLiteral("Couldn't remove everything"));
}

} // namespace
} // namespace zn

namespace zn {
namespace {

TEST_F(AppFilesViewTest, AFailureIsReportedEvenWhenTheRemovalTookTheAppItself) {
    state->setSelectedApp(figma);
    // Clearing the selection hides the pane, yet both the alert and the access hand-off still run
    // afterwards.
    state->setSelectedApp(std::nullopt); // its bundle went with the removal: the pane gives way
    ASSERT_FALSE(pane().isVisible());
    state->setRemovalError("1 file couldn't be removed. The files may have changed or macOS blocked access.");
    processQueuedWork();
    EXPECT_TRUE(pane().removalAlert().isOpen());
    // Closing the alert directly, rather than through its button, also leaves the pane ready for
    // the next failure.
    pane().removalAlert().close();
    processQueuedWork();
    state->setLastFailedRemovalURLs({"/locked"});
    state->setRemovalNeedsFullDiskAccess(true);
    processQueuedWork();
    EXPECT_EQ(harness.permission->requests.size(), 1u);
}

} // namespace
} // namespace zn
