#pragma once

#include "Services/CleaningEngine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zn {

// The uninstaller's user messages.

// What to tell the user after a removal: `failedCount` files could not be removed. None when there is
// nothing to say.
std::optional<std::string> removalFailureMessage(bool needsFullDiskAccess, bool attemptedAdmin,
                                                 std::size_t failedCount,
                                                 const std::optional<std::string>& adminError);

// Selected files that were refused as credential stores or similar and left alone.
std::string refusedRemovalMessage(std::size_t refusedCount);

// Files that stayed in place because the Trash could not take them, for the causes given (error numbers,
// told in the system's words, such as "No space left on device").
std::string trashFailureMessage(std::size_t count, const std::vector<int>& causes = {});

// Files left in place because they are, or hold, entries of other users: the first such entry is named.
std::string keptForOtherUsersMessage(const std::vector<KeptItem>& kept);

// Items a clean left in place because the rules do not let them go: the first is named, with why.
std::string refusedCleaningMessage(const std::vector<RefusedItem>& refused);

// Files that only the administrator pass could remove, on a machine without the tool that asks for the
// administrator's password: the first is named. `movedNothing` when the removal stopped before it began.
std::string noAdministratorToolMessage(const std::vector<std::string>& paths, bool movedNothing);

// Items left in place, all or in part, for entries the file system marks immutable or append-only: counts
// the entries that stay and names the first marked entry, with the command by which root lifts the mark.
std::string keptForMarksMessage(const std::vector<MarkedItem>& marked);
// One item kept for its mark, as a line of a list: "<entry> was kept: it is marked immutable, and root can
// lift the mark with "chattr -i"".
std::string markedItemText(const MarkedItem& marked);

// The one message of a removal that may have refused part of the selection, failed for some files, found
// the Trash unusable for others (for `trashFailureCauses`) and kept others still for other users or for
// marks, in that order. None when there is nothing to say.
std::optional<std::string> combinedRemovalMessage(std::size_t refusedCount,
                                                  const std::optional<std::string>& failureMessage,
                                                  std::size_t trashFailedCount,
                                                  const std::vector<KeptItem>& kept = {},
                                                  const std::vector<int>& trashFailureCauses = {},
                                                  const std::vector<MarkedItem>& marked = {});

} // namespace zn
