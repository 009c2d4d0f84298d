#pragma once

#include "Platform/core/Removal/AccountDatabase.h"

#include <memory>
#include <string>

namespace zn::test {

// A machine's account databases as the text of its files, for the machines a test needs wherever it runs:
// what the name service lists (passwd, group and gshadow, in the files' own format), whether it lists
// everyone (as its nsswitch.conf says), and what a directory holds but does not list, answered by id.
struct AccountTexts {
    std::string passwd = {};
    std::string group = {};
    std::string gshadow = {};
    std::string nameServiceConfiguration = {};
    std::string directoryPasswd = {};
    std::string directoryGroup = {};
};

// The databases, the texts read by the C library's own readers of those files.
std::shared_ptr<const AccountDatabase> accountsFromText(const AccountTexts& texts);

} // namespace zn::test
