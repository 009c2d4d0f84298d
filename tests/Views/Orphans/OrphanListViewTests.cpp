/*
 * Drives the leftovers screen over the fixture home, which has three leftovers created as members
 * before each test. The tests cover searching, selecting, permanent removal through the prompter,
 * moves to the Trash and their failure paths, and reveal and copy. Outcomes are scripted through
 * the fixture's denied set, its administrator flags and the harness Trash. Removal runs off the
 * main thread, so each removal step is followed by waitForRemoval before anything is checked.
 */
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Feedback/EmptyStateView.h"
#include "Views/Kit/Lists/CheckableFileRow.h"
#include "Views/Kit/Lists/FileChecklist.h"
#include "Views/Orphans/LeftoversFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zn {
namespace {

using test::processQueuedWork;
using test::exists;
using test::waitUntil;

// The members are set up after the fixture base, so the three leftovers exist on disk from the
// start but are listed only after a search.
class OrphanListViewTest : public ::testing::Test, public test::LeftoversFixture {
protected:
    std::string editor = leftover("Caches/com.vanished.editor");
    std::string logs = leftover("Logs/Abandoned Tool");
    std::string state_ = leftover("Saved Application State/com.vanished.editor.savedState");

    std::set<std::string> all() const {
        // Returns the listed entries as a set, so comparisons ignore their order.
        const auto& listed = state->orphanedFiles();
        return {listed.begin(), listed.end()};
    }
    // Removes the selection through the toolbar and its confirmation.
    void removeSelectedConfirming() {
        view->removeSelectedOrphans();
        // Asserting that the confirmation is open makes sure the answer that follows goes to it
        // and not to a later question.
        ASSERT_TRUE(harness.prompter->isOpen());
        harness.prompter->answer(true);
        waitForRemoval();
    }
};

TEST_F(OrphanListViewTest, NothingIsSearchedUntilAskedAndScanAgainSearches) {
    EXPECT_EQ(view->content().currentWidget(), &view->emptyState());
    EXPECT_EQ(view->emptyState().title(), QStringLiteral("No old app leftovers"));
    ASSERT_NE(view->emptyState().actionButton(), nullptr);
    EXPECT_EQ(view->emptyState().actionButton()->text(), QStringLiteral("Scan again"));
    EXPECT_TRUE(view->selectToggleButton().isHidden());

    // Clicking the empty state's button starts the search.
    QTest::mouseClick(view->emptyState().actionButton(), Qt::LeftButton);
    EXPECT_EQ(view->content().currentIndex(), 0); // the linear progress
    // Waits for the search to finish before the list is checked.
    ASSERT_TRUE(waitUntil([&] { return !state->isSearchingOrphans(); }));
    EXPECT_EQ(view->content().currentWidget(), &view->fileList());
    EXPECT_EQ(all(), (std::set<std::string>{editor, logs, state_}));
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Old app leftovers (3)"));
}

TEST_F(OrphanListViewTest, SelectAllTurnsIntoClearSelectionWhenEverythingIsSelected) {
    search();
    EXPECT_EQ(view->selectToggleButton().text(), QStringLiteral("Select all"));
    EXPECT_TRUE(view->removeButton().isHidden());
    QTest::mouseClick(&view->selectToggleButton(), Qt::LeftButton);
    EXPECT_EQ(view->selectedOrphans(), all());
    EXPECT_EQ(view->selectToggleButton().text(), QStringLiteral("Clear selection"));
    EXPECT_EQ(view->removeButton().text(), QStringLiteral("Remove selected (3)"));
    // Unchecking one row turns the toggle back to "Select all", and the count on the button drops
    // to two.
    view->fileList().row(logs)->toggle();
    EXPECT_EQ(view->selectToggleButton().text(), QStringLiteral("Select all"));
    EXPECT_EQ(view->removeButton().text(), QStringLiteral("Remove selected (2)"));
    // The first toggle selects everything and the second clears it, which hides the remove button.
    view->toggleSelectAll();
    view->toggleSelectAll();
    EXPECT_TRUE(view->selectedOrphans().empty());
    EXPECT_TRUE(view->removeButton().isHidden());
}

TEST_F(OrphanListViewTest, ASelectionNeverOutlivesItsRow) {
    search();
    view->toggleSelectAll();
    // A new search starts from an empty list: nothing stays selected behind it.
    search();
    EXPECT_TRUE(view->selectedOrphans().empty());

    view->toggleSelectAll();
    // Relisting a subset narrows the selection to what is still listed, so the removal that
    // follows never reaches the unlisted entry.
    state->setOrphanedFiles({editor, state_});
    EXPECT_EQ(view->selectedOrphans(), (std::set<std::string>{editor, state_}));
    removeSelectedConfirming();
    EXPECT_FALSE(exists(editor));
    EXPECT_FALSE(exists(state_));
    EXPECT_TRUE(exists(logs)) << "a selection that is no longer listed must not be removed";
}

TEST_F(OrphanListViewTest, RemovingAsksFirstThenDropsTheRemovedFromListAndSelection) {
    search();
    view->toggleSelectAll();
    // Leaves two of the three entries selected, which the question's count reflects.
    view->fileList().row(logs)->toggle();

    view->removeSelectedOrphans();
    ASSERT_EQ(harness.prompter->questions.size(), 1u);
    EXPECT_EQ(harness.prompter->questions[0].title, "Remove 2 selected item(s) permanently?");
    EXPECT_EQ(harness.prompter->questions[0].acceptButton, "Remove");
    EXPECT_TRUE(harness.prompter->questions[0].acceptIsDestructive);
    // Declining removes nothing and keeps the selection, so the same two can be removed right
    // after.
    harness.prompter->answer(false);
    waitForRemoval();
    EXPECT_TRUE(exists(editor));
    EXPECT_EQ(view->selectedOrphans().size(), 2u);

    removeSelectedConfirming();
    EXPECT_FALSE(exists(editor));
    EXPECT_FALSE(exists(state_));
    EXPECT_TRUE(exists(logs));
    // Only the unselected entry is still listed, and the title count follows it.
    EXPECT_EQ(state->orphanedFiles(), std::vector<std::string>{logs});
    EXPECT_TRUE(view->selectedOrphans().empty());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Old app leftovers (1)"));
    EXPECT_FALSE(view->removalAlert().isOpen());
    EXPECT_EQ(view->removalErrorMessage(), std::nullopt);
}

TEST_F(OrphanListViewTest, APathThePolicyRefusesIsReportedAndStaysOnDisk) {
    search();
    // Folders under Application Support and Preferences, plus the entry named after the platform
    // vendor, are ones the policy refuses.
    const std::string support = harness.tree.textFile("home/Library/Application Support/Vanished/data", "x");
    const std::string preferences = harness.tree.textFile("home/Library/Preferences/com.vanished.plist", "x");
    const std::string apple = leftover("Caches/com.apple.Thing");
    state->setOrphanedFiles({editor, support, preferences, apple});
    view->toggleSelectAll();
    // The one plain entry is denied. It is therefore the only path the administrator pass is asked
    // about, and that pass then fails because it never runs.
    denied = {editor};
    administratorRuns = false; // the password dialog is dismissed
    removeSelectedConfirming();

    EXPECT_TRUE(exists(support));
    EXPECT_TRUE(exists(preferences));
    EXPECT_TRUE(exists(apple));
    EXPECT_TRUE(exists(editor));
    ASSERT_EQ(administratorCalls.size(), 1u);
    // The refused paths never reach the administrator pass; it receives only the denied entry.
    EXPECT_EQ(administratorCalls[0], std::vector<std::string>{editor});
    ASSERT_TRUE(view->removalAlert().isOpen());
    const std::string message = *view->removalErrorMessage();
    // The message counts all four failures but lists only three of them, in an order different
    // from the order they were listed in, and then ends with an ellipsis.
    EXPECT_EQ(message, "Zelva Nexal couldn't remove 4 item(s).\n\n" + support + " (kept for safety)\n" + apple +
                           " (kept for safety)\n" + preferences + " (kept for safety)\n\u2026");
    EXPECT_EQ(view->removalAlert().dialog()->title(), QStringLiteral("Some files could not be removed"));
    EXPECT_EQ(view->removalAlert().dialog()->message().toStdString(), message);
    // Nothing was removed, so all four entries are still listed.
    EXPECT_EQ(state->orphanedFiles().size(), 4u);

    view->removalAlert().close();
    // Closing the alert clears the error message once queued work has run.
    processQueuedWork();
    EXPECT_EQ(view->removalErrorMessage(), std::nullopt);
}

TEST_F(OrphanListViewTest, MoveToTrashMovesTheFileToTheTrashAndLeavesOtherSelections) {
    search();
    view->toggleSelectAll();
    QMenu* menu = view->contextMenu(editor);
    const auto actions = menu->actions();
    // The menu has four entries, with the Trash action last and a separator before it.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Reveal in Finder"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Copy file path"));
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Move to Trash"));
    actions[3]->trigger();
    waitForRemoval();
    // The test owns the returned menu and deletes it itself.
    delete menu;

    EXPECT_FALSE(exists(editor));
    // The Trash holds a files folder with the item and an info folder with its .trashinfo record,
    // which is the freedesktop Trash layout.
    EXPECT_TRUE(exists(harness.trash->trash().homeTrash() + "/files/com.vanished.editor/data"));
    EXPECT_TRUE(exists(harness.trash->trash().homeTrash() + "/info/com.vanished.editor.trashinfo"));
    // A Trash move drops only its own entry from the selection and the list, and it asks nothing
    // first.
    EXPECT_EQ(view->selectedOrphans(), (std::set<std::string>{logs, state_}));
    EXPECT_EQ(all(), (std::set<std::string>{logs, state_}));
    EXPECT_TRUE(harness.prompter->questions.empty());
}

TEST_F(OrphanListViewTest, WhenTheTrashFailsTheFileIsDeletedForGoodOnlyIfTheUserAgrees) {
    search();
    view->toggleSelectAll();
    // The move fails with ENOSPC, and that error's text appears in the question that offers
    // permanent deletion.
    harness.trash->failWith(logs, ENOSPC);
    view->moveToTrash(logs);
    waitForRemoval();
    ASSERT_EQ(harness.prompter->questions.size(), 1u);
    EXPECT_EQ(harness.prompter->questions[0].title, "Delete \u201CAbandoned Tool\u201D permanently?");
    EXPECT_EQ(harness.prompter->questions[0].message,
              "Zelva Nexal couldn't move it to the Trash (No space left "
              "on device). If you delete it now, it is deleted for good "
              "and can't be put back.");
    EXPECT_EQ(harness.prompter->questions[0].acceptButton, "Delete Permanently");
    EXPECT_TRUE(harness.prompter->questions[0].acceptIsDestructive);
    // Declining the offer leaves the entry on disk.
    harness.prompter->answer(false);
    waitForRemoval();
    EXPECT_TRUE(exists(logs));

    // The second attempt fails the same way; this time the offer is accepted, so the entry is
    // deleted and nothing of it reaches the Trash.
    view->moveToTrash(logs);
    waitForRemoval();
    harness.prompter->answer(true);
    waitForRemoval();
    EXPECT_FALSE(exists(logs));
    EXPECT_FALSE(exists(harness.trash->trash().homeTrash() + "/files/Abandoned Tool"));
    EXPECT_EQ(view->selectedOrphans(), (std::set<std::string>{editor, state_}));
    EXPECT_EQ(all(), (std::set<std::string>{editor, state_}));

    // A path the policy refuses is never moved anywhere.
    const std::string support = harness.tree.textFile("home/Library/Application Support/Vanished/data", "x");
    state->setOrphanedFiles({editor, state_, support});
    // A path the policy refuses reaches neither the Trash nor the delete offer, and it is reported
    // as kept for safety.
    view->moveToTrash(support);
    waitForRemoval();
    EXPECT_TRUE(exists(support));
    EXPECT_EQ(*view->removalErrorMessage(),
              "Zelva Nexal couldn't remove 1 item(s).\n\n" + support + " (kept for safety)");
}

TEST_F(OrphanListViewTest, WhatHoldsAnotherUsersEntryIsNeitherMovedNorOfferedForDeletion) {
    search();
    // The Trash keeps the folder for another user's file inside it. That outcome gets no delete
    // offer and is reported naming the file, and the entry stays listed.
    harness.trash->keepFor(logs, logs + "/team.log");
    view->moveToTrash(logs);
    waitForRemoval();
    EXPECT_TRUE(harness.prompter->questions.empty());
    EXPECT_TRUE(exists(logs));
    EXPECT_EQ(*view->removalErrorMessage(), "Zelva Nexal couldn't remove 1 item(s).\n\n" + logs +
                                                "/team.log was kept: it belongs to another user");
    EXPECT_EQ(all(), (std::set<std::string>{editor, logs, state_}));
}

TEST_F(OrphanListViewTest, WhileARemovalRunsTheScreenStaysLiveButNothingElseCanBeRemoved) {
    search();
    view->toggleSelectAll();
    // Denying one entry sends it to the administrator pass. With the gate closed, that pass waits
    // until the gate opens.
    denied = {editor};
    administratorDialog.close();
    view->removeSelectedOrphans();
    harness.prompter->answer(true);
    // The pass is now blocked, and queued work is drained so the screen shows the running removal.
    ASSERT_TRUE(waitUntil([&] { return administratorDialog.hasWaiter(); }));
    processQueuedWork();

    // The main thread is free: the screen shows the pass and refuses a second one.
    EXPECT_TRUE(view->isRemoving());
    EXPECT_FALSE(view->removeButton().isEnabled());
    EXPECT_FALSE(view->fileList().row(logs)->isCheckEnabled());
    // The row's check is disabled, so this toggle changes nothing and all three entries stay
    // selected.
    view->fileList().row(logs)->toggle();
    EXPECT_EQ(view->selectedOrphans().size(), 3u);
    QMenu* menu = view->contextMenu(logs);
    // Index 3 is the "Move to Trash" action.
    EXPECT_FALSE(menu->actions()[3]->isEnabled());
    delete menu;
    view->moveToTrash(logs);
    view->removeSelectedOrphans();
    // Both calls above are ignored while the pass runs, so no second confirmation is asked.
    EXPECT_EQ(harness.prompter->questions.size(), 1u);

    administratorDialog.open();
    waitForRemoval();
    EXPECT_FALSE(view->isRemoving());
    // With the list empty the button may be hidden, so hidden is accepted as well as enabled.
    EXPECT_TRUE(view->removeButton().isEnabled() || view->removeButton().isHidden());
    EXPECT_TRUE(state->orphanedFiles().empty());
    // The denied entry went through one administrator call and the other two were removed plainly,
    // which empties the list.
    EXPECT_EQ(administratorCalls.size(), 1u);
}

TEST_F(OrphanListViewTest, RevealAndCopyPath) {
    search();
    view->revealInFinder(editor);
    EXPECT_EQ(viewer.revealed, std::vector<std::string>{editor});
    // Removes the entry behind the screen's back so that revealing it has to fall back.
    ASSERT_EQ(removeLeftoverPermanently(editor, harness.leftoverRules->otherPeople()).outcome,
              OrphanRemoveOutcome::removed);
    view->revealInFinder(editor);
    EXPECT_EQ(viewer.revealed.size(), 1u);
    ASSERT_EQ(opener.urls().size(), 1u);
    // When the entry is gone, its parent folder is opened through the URL opener instead of being
    // revealed.
    EXPECT_EQ(opener.urls()[0].toLocalFile().toStdString(), harness.tree.path("home/Library/Caches"));
    view->revealInFinder(harness.tree.path("home/Library/Nowhere/Gone"));
    // If neither the path nor its parent exists, nothing is opened.
    EXPECT_EQ(opener.urls().size(), 1u);

    view->copyPath(logs);
    // Copying puts the plain path on the system clipboard.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), logs);
}

} // namespace
} // namespace zn
