#pragma once

#include "Platform/core/Files/UniqueFd.h"
#include "Platform/core/Removal/PeopleAccounts.h"

#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace zn {

// Reads a folder's access ACL (see AccessAcl): "" for none, nothing when it cannot be read.
using AccessAclReader = std::function<std::optional<std::string>()>;

// Whether one of `others` (a person other than the caller) may add entries to the folder `folder`
// describes: its owner, who may change its mode at will; anyone, through the other bits; a person its group
// lets in (OtherPeople::shareGroup), through the group bits; or a person its access ACL names, or lets in
// through a named group, with the write bit under the ACL's mask (read with `readAcl` only when the mode
// leaves it open). What cannot be read counts as open; false for anything but a folder.
bool othersMayWriteTo(const struct stat& folder, const AccessAclReader& readAcl, const OtherPeople& others);
// The same of the folder at `path`, the last link followed or not.
bool othersMayWriteToFolderAt(const std::string& path, bool followLinks, const OtherPeople& others);
// The same of an open folder (an O_PATH descriptor will do).
bool othersMayWriteToOpenFolder(int folderFd, const OtherPeople& others);

// Whether one of `others` may put entries of their own under the names the folder holds: they may write to
// it, and it is not sticky or is theirs (a sticky folder's owner may rename over any name in it). Of the
// open folder, or of the folder at `path` (no link followed unless `followLinks`).
bool othersMayReplaceEntriesIn(int folderFd, const OtherPeople& others);
bool othersMayReplaceEntriesInFolderAt(const std::string& path, const OtherPeople& others,
                                       bool followLinks = false);

// Opens the folder at `path` as openFolderWithoutLinks does (0 or an errno value), and names in
// `sharedFolder` the first folder of the walk, "/" first and `path` last, where one of `others` may rename
// entries of their own: anything below it may be swapped for something of theirs.
int openFolderNotingSharedOne(const std::string& path, const OtherPeople& others, UniqueFd& folder,
                              std::optional<std::string>& sharedFolder);
// Whether there is such a folder on the way to `folder`; one that cannot be opened so counts as one.
bool othersMayReplaceEntriesOnPathTo(const std::string& folder, const OtherPeople& others);

// True when the open folder is the caller's alone: a folder owned by the caller that none of `others` may
// write to.
bool isPrivateFolderOf(int folderFd, const OtherPeople& others);

// Whether this process, by its effective ids and capabilities, may move or remove the entry `entry` out of
// the open folder `folderFd`: 0, EACCES without write and search rights (EROFS on a read-only file
// system), or EPERM for a sticky folder where it owns neither the folder nor the entry.
int refusalToTakeEntryFrom(int folderFd, const struct stat& entry);
// The same of the entry at `path` (absolute and standardised), its folder opened as openFolderWithoutLinks
// does: that refusal, or the errno value of opening the folder or looking at the entry.
int refusalToTakeEntryAt(const std::string& path);

} // namespace zn
