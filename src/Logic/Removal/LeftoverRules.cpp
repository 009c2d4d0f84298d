/*
 * Decides which leftovers of removed applications are offered to one user and which may go through
 * the administrator pass. An offer starts from the leftover policy's checked path, then weighs the
 * rights on its parent folder and the cleaning rules' shared temporary folders. offer walks down a
 * folder that may not go whole.
 */
#include "Logic/Removal/LeftoverRules.h"

#include "Logic/Removal/WholeOrOwnEntries.h"
#include "Logic/Scanning/DirectoryEntries.h"
#include "Logic/Scanning/Locations.h"
#include "Platform/core/Files/FileSystem.h"
#include "Platform/core/Removal/FolderRights.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zn {

namespace {

// The entry's own owner: a link counts as the link.
bool isOwnedBy(const std::string& path, uid_t user) {
    struct stat info;
    // lstat, not stat, so a link is judged by its own owner rather than its target's, and an entry
    // that can't be read counts as not owned.
    return ::lstat(path.c_str(), &info) == 0 && info.st_uid == user;
}

} // namespace

LeftoverRules::LeftoverRules(const std::string& home, uid_t user, const std::string& systemRoot,
                             SystemCleaningFolders folders, People people)
    : policy_(home, systemRoot),
      // A home whose links cannot all be resolved decides nothing: all of /tmp then counts as shared.
      cleaning_(resolvedPathIfResolvable(home).value_or(""), OtherPeople(user, people), std::move(folders)),
      removal_(user, people) {}

std::shared_ptr<const LeftoverRules> LeftoverRules::currentUser() {
    // Built once on the first call; every later caller gets the same shared object.
    static const auto rules = std::make_shared<const LeftoverRules>(home(), ::getuid());
    return rules;
}

bool LeftoverRules::mayOffer(const std::string& path) const {
    const auto checked = policy_.checkedPath(path);
    if (!checked)
        return false;
    const std::string folder = PathText::deletingLastPathComponent(*checked);
    const OtherPeople others = removal_.otherPeople();
    // Where others may rename entries of their own over its name, or over a folder's above it, it cannot
    // go by that name.
    if (othersMayReplaceEntriesOnPathTo(folder, others))
        return false;
    const bool othersMayPutEntriesThere =
        cleaning_.isInSharedTemporaryFolder(*checked) || othersMayWriteToFolderAt(folder, true, others);
    // Ownership is asked only where someone else could have put the entry there; otherwise the
    // checked path alone decides.
    return !othersMayPutEntriesThere || isOwnedBy(*checked, removal_.user());
}

std::vector<std::string> LeftoverRules::offered(const std::string& path) const {
    std::vector<std::string> offered;
    offer(path, 0, offered);
    return offered;
}

void LeftoverRules::offer(const std::string& path, int depth, std::vector<std::string>& offered) const {
    struct stat info;
    // An entry that can't be read, or whose owner removal_ refuses, is skipped together with
    // everything below it.
    if (!mayOffer(path) || ::lstat(path.c_str(), &info) != 0 || !removal_.mayOfferEntryOf(info.st_uid))
        return;
    // A non-folder, or a folder that may go whole, is offered as one entry and not walked into.
    if (!S_ISDIR(info.st_mode) ||
        removal_.mayOfferWhole(path, [](const std::string&, const std::string&, bool) { return true; })) {
        offered.push_back(path);
        return;
    }
    for (const InnerEntry& inner : removal_.entriesOfferableInside(path, depth))
        offer(inner.path, depth + 1, offered);
}

bool admitsLeftoverInAdminPass(const std::string& checkedPath, const OrphanSafetyPolicy& policy,
                               const CleaningPathRules& rules) {
    // Equality means the policy accepts the path exactly as written, so a path it would change or
    // refuses fails here.
    return policy.checkedPath(checkedPath) == checkedPath && !rules.isInSharedTemporaryFolder(checkedPath);
}

bool LeftoverRules::mayGoToAdministrator(const std::string& checkedPath) const {
    return admitsLeftoverInAdminPass(checkedPath, policy_, cleaning_);
}

} // namespace zn
