#pragma once

#include "Platform/core/Removal/AccountDatabase.h"

#include <string>
#include <vector>

namespace zn {

// The groups of a group file (/etc/group, or extrausers' copy) as a login reads them: the C library's
// files source gives the groups of a login from every line it can parse, a line beginning with "#"
// included, while listing the groups (getgrent) skips such lines. So "#old:x:4321:b" gives b the group
// 4321 at login. Each line is read as the library's parser reads it: name, password, a decimal id, then
// the members, parted at commas, blanks before each skipped. Nothing for a file that cannot be read.
std::vector<AccountGroup> groupsAsALoginReadsThem(const std::string& path);

} // namespace zn
