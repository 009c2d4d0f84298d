#pragma once

#include <cerrno>
#include <string>

namespace zn {

// The walks that judge what may go or move (the removal on either side of a clean, the look for other
// people's entries before and after a move to the Trash) hold one open folder per level. In a tree nested
// deeper than this process may keep folders open they cannot check what lies further down: they stop there
// with this error, and nothing of the tree goes or moves.
inline constexpr int kTooDeepToCheck = EMFILE;

// The words for a failed removal or move: the system's own, but that the item is too deep to check, where
// the open-file limit stopped a walk.
std::string removalErrorDescription(int errorNumber);

// Opens every folder of the tree that the entry `name` of the open folder `parentFd` is, one per level as a
// removal holds them and a few more beside, and removes nothing: kTooDeepToCheck when the tree is nested
// deeper than this process may keep folders open, so that the removal refuses it before anything goes;
// else 0 (what cannot be opened or read is the removal's to meet). It enters no link and no other mount.
int gaugeFolderNesting(int parentFd, const std::string& name);

} // namespace zn
