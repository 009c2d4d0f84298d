#pragma once

#include "Platform/core/Removal/EntryMark.h"

#include <optional>
#include <string>

namespace zn {

// Looks at the entry an absolute, standardised path names in the form it was checked in: its folders are
// opened from "/" one at a time without following a link, so a folder on the way swapped for a link is
// never taken for the place the path named.

// Nothing is left at the path: a folder on its way, or the entry itself, is missing. Anything else leaves it
// not known to be gone: an entry still there, a folder on the way that is now a link (what the path named
// may lie elsewhere) or that cannot be opened (no permission).
bool isGoneFrom(const std::string& checkedPath);

// The mark that keeps the entry where it is, as unlinkat and renameat refuse it (EPERM): its folder's, which
// keeps everything in it, else its own. None when neither bears one, or they cannot be read.
std::optional<MarkedEntry> markKeepingEntryAt(const std::string& checkedPath);

} // namespace zn
