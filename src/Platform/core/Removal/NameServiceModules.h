#pragma once

#include "Platform/core/Removal/AccountDatabase.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace zn {

// What one source of the name service answers when asked for the group of an id, through the source's
// own module (libnss_<source>.so.2 and its _nss_<source>_getgrgid_r), as the C library asks each module:
// the first answer the library meets is not what a login merges. `moduleFolder` holds the modules ("":
// where the library finds them). The group when the source holds one, none inside when it holds none;
// none at all when the source cannot be asked: no such module, no such entry point, a name that is no
// module's, or an answer other than found or not found (a directory that cannot be reached).
std::optional<std::optional<AccountGroup>> groupOfSource(const std::string& moduleFolder,
                                                         const std::string& source, gid_t group);

} // namespace zn
