/*
 * Builds the uninstaller's user-facing sentences for each way a removal can leave files behind:
 * refusal, failure, an unusable Trash, entries of other users, and file-system marks. Each builder
 * takes counts or item lists and names at most the first item, passing shown paths through
 * visibleText. combinedRemovalMessage calls the builders whose input is non-empty, in a fixed
 * order, and joins their sentences with single spaces. The functions that name a first item read
 * `front()`, so they must not be called with empty lists.
 */
#include "ViewModels/RemovalMessages.h"

#include "Platform/core/Removal/FolderNesting.h"
#include "Platform/core/Removal/Trash.h"
#include "Platform/core/Text/VisibleText.h"

#include <algorithm>

namespace zn {

namespace {

std::string countOfFiles(std::size_t count) {
    // Gives "1 file", but "0 files" and "2 files".
    return std::to_string(count) + " file" + (count == 1 ? "" : "s");
}

std::string countOfItems(std::size_t count) {
    return std::to_string(count) + " item" + (count == 1 ? "" : "s");
}

// The command, quoted, by which root lifts the mark.
std::string liftingCommand(EntryMark mark) {
    // Append-only gets "-a"; any other mark gets "-i".
    return mark == EntryMark::appendOnly ? "\"chattr -a\"" : "\"chattr -i\"";
}

} // namespace

std::optional<std::string> removalFailureMessage(bool needsFullDiskAccess, bool attemptedAdmin,
                                                 std::size_t failedCount,
                                                 const std::optional<std::string>& adminError) {
    // The cases are checked in order: full disk access first, then an administrator attempt, then
    // plain failures. adminError is used only when nothing failed. With full disk access needed
    // and a count of zero, the sentence begins "Some selected files".
    if (needsFullDiskAccess)
        return (failedCount > 0 ? countOfFiles(failedCount) : std::string("Some selected files")) +
               " couldn't be removed because macOS is protecting them. Allow Zelva Nexal in Settings, then "
               "try again.";
    if (failedCount > 0 && attemptedAdmin)
        return countOfFiles(failedCount) +
               " couldn't be removed. The files may have changed or macOS blocked access.";
    if (failedCount > 0)
        return countOfFiles(failedCount) +
               " couldn't be removed. Make sure the files still exist and aren't open in another app.";
    if (adminError && !adminError->empty())
        return "Zelva Nexal couldn't finish removing the files: " + *adminError;
    return std::nullopt;
}

std::string refusedRemovalMessage(std::size_t refusedCount) {
    // Uses "item(s)" and never a computed plural.
    return "Refused to delete " + std::to_string(refusedCount) +
           " protected item(s) (home credential directory or similar).";
}

std::string trashFailureMessage(std::size_t count, const std::vector<int>& causes) {
    std::string because;
    // Causes joined in the order given: two causes a and b give " (a; b)". No causes give no
    // parenthesis.
    for (const int cause : causes)
        because += (because.empty() ? " (" : "; ") + trashFailureDescription(cause);
    if (!because.empty())
        because += ")";
    // A tree too deep to check says nothing of the Trash.
    const bool onlyTooDeep = !causes.empty() && std::all_of(causes.begin(), causes.end(), [](int cause) {
        return cause == kTooDeepToCheck;
    });
    // One file reads "it was", and any other count reads "they were".
    return "Zelva Nexal couldn't move " + countOfFiles(count) + " to the Trash" + because + ", so " +
           (count == 1 ? "it was" : "they were") + " left in place." +
           (onlyTooDeep ? "" : " Check that the Trash can be written to.");
}

std::string keptForOtherUsersMessage(const std::vector<KeptItem>& kept) {
    // `kept` must hold at least one item.
    const KeptEntry& first = kept.front().keptEntry;
    const std::string entry = visibleText(first.path);
    // A single item gets a sentence for its exact reason. A single shared-Trash item falls through
    // to the group wording below.
    if (kept.size() == 1) {
        switch (first.because) {
        case KeptBecause::belongsToAnotherUser:
            return "Zelva Nexal kept 1 file in place: " + entry + " belongs to another user.";
        case KeptBecause::sharedWithOtherUsers:
            return "Zelva Nexal kept 1 file in place: " + entry + " is a folder shared with other users.";
        case KeptBecause::inFolderOfOtherUsers:
            return "Zelva Nexal kept 1 file in place: " + entry + " lies in " +
                   visibleText(first.sharedFolder) + ", a folder shared with other users.";
        case KeptBecause::trashSharedWithOtherUsers:
            break;
        }
    }
    // A shared Trash refuses every file alike: the one message names it.
    const bool allForTheTrash = std::all_of(kept.begin(), kept.end(), [](const KeptItem& item) {
        return item.keptEntry.because == KeptBecause::trashSharedWithOtherUsers;
    });
    // Names the shared folder of the first item, which is the Trash in question.
    if (allForTheTrash)
        return "Zelva Nexal kept " + countOfFiles(kept.size()) + " in place: the Trash folder " +
               visibleText(first.sharedFolder) + " is shared with other users.";
    const bool allOfOthers = std::all_of(kept.begin(), kept.end(), [](const KeptItem& item) {
        return item.keptEntry.because == KeptBecause::belongsToAnotherUser;
    });
    // The "or folders shared with them" clause is dropped only when every item belongs to another
    // user.
    return "Zelva Nexal kept " + countOfFiles(kept.size()) + " in place: they hold files of other users" +
           (allOfOthers ? "" : " or folders shared with them") + ", such as " + entry + ".";
}

std::string refusedCleaningMessage(const std::vector<RefusedItem>& refused) {
    // `refused` must hold at least one item, and its first sets the phrase.
    const RefusedItem& first = refused.front();
    const std::string phrase = refusalPhrase(first.refusal, visibleText(first.trashFolder));
    const std::string why = visibleText(first.path) + " " + phrase;
    if (refused.size() == 1)
        return "Zelva Nexal left 1 item in place: " + why + ".";
    return "Zelva Nexal left " + std::to_string(refused.size()) +
           " items in place that it may not remove, such as " + visibleText(first.path) + ", which " +
           phrase + ".";
}

std::string noAdministratorToolMessage(const std::vector<std::string>& paths, bool movedNothing) {
    // With three paths this reads "<first> and 2 more".
    const std::string named = visibleText(paths.front()) +
                              (paths.size() > 1 ? " and " + std::to_string(paths.size() - 1) + " more" : "");
    // `movedNothing` chooses between saying nothing moved and counting the files not removed.
    const std::string done = movedNothing ? "Zelva Nexal moved nothing to the Trash"
                                          : "Zelva Nexal couldn't remove " + countOfFiles(paths.size());
    return done + ": removing " + named +
           " needs administrator rights, and no administrator tool (pkexec) was found. Install pkexec, then "
           "try again.";
}

std::string keptForMarksMessage(const std::vector<MarkedItem>& marked) {
    // `marked` must hold at least one item.
    const MarkedEntry& first = marked.front().markedEntry;
    const auto bears = [&](EntryMark mark) {
        return std::any_of(marked.begin(), marked.end(),
                           [&](const MarkedItem& item) { return item.markedEntry.mark == mark; });
    };
    const bool immutable = bears(EntryMark::immutable), appendOnly = bears(EntryMark::appendOnly);
    // When both kinds appear, both are named along with both commands. Otherwise every item bears
    // the first item's kind.
    const std::string kind = immutable && appendOnly ? "immutable or append-only" : markName(first.mark);
    const std::string command =
        immutable && appendOnly ? "\"chattr -i\" and \"chattr -a\"" : liftingCommand(first.mark);
    // What stays is counted, not the items: an append-only folder keeps every entry in it.
    std::size_t entries = 0;
    // For example, items keeping 1 and 4 entries give "5 items" and the pronoun "them".
    for (const MarkedItem& item : marked)
        entries += item.entriesKept;
    const std::string kept = "Zelva Nexal kept " + countOfItems(entries) + " in place";
    const std::string pronoun = entries == 1 ? "it" : "them";
    // A single item names its entry directly; several are summarised through the first.
    if (marked.size() == 1)
        return kept + ": " + visibleText(first.path) + " is marked " + kind + ", and no password removes " +
               pronoun + ". Root can lift the mark with " + command + ".";
    return kept + " for entries marked " + kind + ", such as " + visibleText(first.path) +
           ", and no password removes them. Root can lift the marks with " + command + ".";
}

std::string markedItemText(const MarkedItem& marked) {
    const MarkedEntry& entry = marked.markedEntry;
    // Written as a list line with no closing period.
    return entry.path + " was kept: it is marked " + markName(entry.mark) +
           ", and root can lift the mark with " + liftingCommand(entry.mark);
}

std::optional<std::string>
combinedRemovalMessage(std::size_t refusedCount, const std::optional<std::string>& failureMessage,
                       std::size_t trashFailedCount, const std::vector<KeptItem>& kept,
                       const std::vector<int>& trashFailureCauses, const std::vector<MarkedItem>& marked) {
    // Parts are kept in the order refused, failed, Trash failures, other users, marks, and joined
    // with one space each.
    std::vector<std::string> parts;
    if (refusedCount > 0)
        parts.push_back(refusedRemovalMessage(refusedCount));
    if (failureMessage)
        parts.push_back(*failureMessage);
    if (trashFailedCount > 0)
        parts.push_back(trashFailureMessage(trashFailedCount, trashFailureCauses));
    if (!kept.empty())
        parts.push_back(keptForOtherUsersMessage(kept));
    if (!marked.empty())
        parts.push_back(keptForMarksMessage(marked));
    if (parts.empty())
        return std::nullopt;
    std::string message = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i)
        message += " " + parts[i];
    return message;
}

} // namespace zn
