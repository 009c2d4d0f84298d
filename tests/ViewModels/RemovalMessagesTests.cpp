/*
 * Checks the exact sentences the removal messages build from counts, flags, paths and error codes.
 * Each test passes literal arguments to one builder and compares whole strings. The combined
 * message joins up to three parts in a fixed order: the refusal sentence, then any other message,
 * then the Trash failure sentence, each separated by one space. When every part is empty, it
 * returns no message.
 */
#include "ViewModels/RemovalMessages.h"

#include "Platform/core/Removal/FolderNesting.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// When the first flag is set, the protection sentence is used whatever the second flag and the
// detail are. A count of one gives the singular "1 file", and a count of zero becomes "Some
// selected files".
TEST(RemovalMessages, FailureTable) {
    const std::string protecting = " couldn't be removed because macOS is protecting them. Allow Zelva Nexal "
                                   "in Settings, then try again.";
    EXPECT_EQ(removalFailureMessage(true, false, 1, std::nullopt), "1 file" + protecting);
    EXPECT_EQ(removalFailureMessage(true, true, 3, "denied"), "3 files" + protecting);
    EXPECT_EQ(removalFailureMessage(true, true, 0, "denied"), "Some selected files" + protecting);

    // With the first flag clear, the second flag picks the closing sentence. Set gives the "may
    // have changed" wording, and clear gives the "still exist" wording.
    EXPECT_EQ(removalFailureMessage(false, true, 2, "denied"),
              "2 files couldn't be removed. The files may have changed or macOS blocked access.");
    EXPECT_EQ(removalFailureMessage(false, false, 1, std::nullopt),
              "1 file couldn't be removed. Make sure the files still exist and aren't open in another app.");
    // A zero count with a non-empty detail returns that detail word for word after a fixed
    // lead-in.
    EXPECT_EQ(removalFailureMessage(false, true, 0, "User cancelled; try later"),
              "Zelva Nexal couldn't finish removing the files: User cancelled; try later");
    // A zero count with an empty or absent detail gives no message at all.
    EXPECT_EQ(removalFailureMessage(false, true, 0, ""), std::nullopt);
    EXPECT_EQ(removalFailureMessage(false, false, 0, std::nullopt), std::nullopt);
}

// A refusal is always stated: its sentence comes first in the combined text, and any other message
// follows after one space.
TEST(RemovalMessages, RefusalsAreNeverSilent) {
    EXPECT_EQ(refusedRemovalMessage(2),
              "Refused to delete 2 protected item(s) (home credential directory or similar).");
    EXPECT_EQ(combinedRemovalMessage(0, std::nullopt, 0), std::nullopt);
    EXPECT_EQ(combinedRemovalMessage(0, "x", 0), "x");
    EXPECT_EQ(combinedRemovalMessage(1, std::nullopt, 0), refusedRemovalMessage(1));
    EXPECT_EQ(combinedRemovalMessage(1, "x", 0), refusedRemovalMessage(1) + " x");
}

TEST(RemovalMessages, AFailureOfTheTrashIsToldAsSuch) {
    EXPECT_EQ(trashFailureMessage(1),
              "Zelva Nexal couldn't move 1 file to the Trash, so it was left in place. "
              "Check that the Trash can be written to.");
    // Trash failures form the third part. They follow the refusal and the other message, each
    // joined by a single space.
    EXPECT_EQ(combinedRemovalMessage(0, std::nullopt, 2), trashFailureMessage(2));
    EXPECT_EQ(combinedRemovalMessage(1, "x", 2), refusedRemovalMessage(1) + " x " + trashFailureMessage(2));
    // Error codes appear in parentheses as the system's standard error strings, joined by
    // semicolons in the order passed. A plural count also turns "it was" into "they were".
    EXPECT_EQ(
        trashFailureMessage(2, {ENOSPC, EACCES}),
        "Zelva Nexal couldn't move 2 files to the Trash (No space left on device; Permission denied), so "
        "they were left in place. Check that the Trash can be written to.");
    // A tree too deep to check says nothing of the Trash.
    EXPECT_EQ(
        trashFailureMessage(1, {kTooDeepToCheck}),
        "Zelva Nexal couldn't move 1 file to the Trash (It is too deep to check: its folders nest deeper "
        "than the system lets one program keep open), so it was left in place.");
}

// The second part of each item names the entry that caused the keep. It may also carry a reason
// and an enclosing folder. With no reason given, the message says that entry belongs to another
// user.
TEST(RemovalMessages, WhatWasKeptForOtherUsersSaysWhy) {
    const KeptItem theirs{"/c/a", {"/c/a/z2"}};
    const KeptItem shared{"/c/b", {"/c/b", KeptBecause::sharedWithOtherUsers}};
    const KeptItem inShared{"/team/c/d", {"/team/c/d", KeptBecause::inFolderOfOtherUsers, "/team"}};
    EXPECT_EQ(keptForOtherUsersMessage({theirs}),
              "Zelva Nexal kept 1 file in place: /c/a/z2 belongs to another user.");
    EXPECT_EQ(keptForOtherUsersMessage({shared}),
              "Zelva Nexal kept 1 file in place: /c/b is a folder shared with other users.");
    EXPECT_EQ(keptForOtherUsersMessage({inShared}),
              "Zelva Nexal kept 1 file in place: /team/c/d lies in /team, a folder shared with other users.");
    // With several items, the first item's cause path is quoted as the example. Same reasons give
    // the narrow wording, and mixed reasons widen it.
    EXPECT_EQ(keptForOtherUsersMessage({theirs, theirs}),
              "Zelva Nexal kept 2 files in place: they hold files of other users, such as /c/a/z2.");
    EXPECT_EQ(
        keptForOtherUsersMessage({theirs, shared}),
        "Zelva Nexal kept 2 files in place: they hold files of other users or folders shared with them, "
        "such as /c/a/z2.");
    // A Trash others may change refuses every file alike, and is named.
    const KeptItem trashShared{"/c/e", {"/c/e", KeptBecause::trashSharedWithOtherUsers, "/d/Trash"}};
    // A shared Trash names the Trash folder instead of any item, and only the count differs
    // between one item and many.
    EXPECT_EQ(keptForOtherUsersMessage({trashShared}),
              "Zelva Nexal kept 1 file in place: the Trash folder /d/Trash is shared with other users.");
    EXPECT_EQ(keptForOtherUsersMessage({trashShared, trashShared}),
              "Zelva Nexal kept 2 files in place: the Trash folder /d/Trash is shared with other users.");
}

// One marked item names the entry and its mark. Several switch to a summary that quotes the first
// entry and gives one chattr hint for each distinct mark present.
TEST(RemovalMessages, WhatWasKeptForAMarkSaysHowRootLiftsIt) {
    const MarkedItem immutable{"/c/a", {"/c/a/z", EntryMark::immutable}};
    const MarkedItem appendOnly{"/c/b", {"/c/b/log", EntryMark::appendOnly}};
    EXPECT_EQ(keptForMarksMessage({appendOnly}),
              "Zelva Nexal kept 1 item in place: /c/b/log is marked append-only, and no password removes it. "
              "Root can lift the mark with \"chattr -a\".");
    EXPECT_EQ(keptForMarksMessage({immutable, immutable}),
              "Zelva Nexal kept 2 items in place for entries marked immutable, such as /c/a/z, and no "
              "password removes them. Root can lift the marks with \"chattr -i\".");
    EXPECT_EQ(keptForMarksMessage({immutable, appendOnly}),
              "Zelva Nexal kept 2 items in place for entries marked immutable or append-only, such as "
              "/c/a/z, and no password removes them. Root can lift the marks with \"chattr -i\" and "
              "\"chattr -a\".");
    // The per-item line has no count and no password clause.
    EXPECT_EQ(markedItemText(immutable),
              "/c/a/z was kept: it is marked immutable, and root can lift the mark with \"chattr -i\"");
}

TEST(RemovalMessages, AKeptAppendOnlyFolderCountsWhatStays) {
    // An append-only folder whose four entries the system refused: four stay, not one.
    const MarkedItem folder{"/c/box", {"/c/box", EntryMark::appendOnly}, 4};
    EXPECT_EQ(
        keptForMarksMessage({folder}),
        "Zelva Nexal kept 4 items in place: /c/box is marked append-only, and no password removes them. "
        "Root can lift the mark with \"chattr -a\".");
    // Counts add across items: the folder's 4 plus the default 1 of the second item gives 5.
    EXPECT_EQ(keptForMarksMessage({folder, {"/c/a", {"/c/a/z", EntryMark::appendOnly}}}),
              "Zelva Nexal kept 5 items in place for entries marked append-only, such as /c/box, and no "
              "password removes them. Root can lift the marks with \"chattr -a\".");
}

} // namespace
} // namespace zn
