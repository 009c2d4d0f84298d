/*
 * Builds an account database for tests from passwd, group and gshadow texts. Each text is parsed
 * with the C library's reentrant entry readers over an in-memory stream. Directory passwd and
 * group entries go in as lookups by id only, and the name-service configuration text is passed
 * through nameServiceListsEveryAccount.
 */
#include "support/AccountsFromText.h"

#include "Platform/core/Removal/NameServiceConfiguration.h"
#include "support/ListedAccounts.h"

#include <cstdio>
#include <grp.h>
#include <gshadow.h>
#include <pwd.h>
#include <vector>

namespace zn::test {

namespace {

// The entries of one database's text, as `next` (fgetpwent_r, fgetgrent_r or fgetsgent_r) reads them.
template <typename Entry, typename Taken, typename Next>
std::vector<Taken> entries(const std::string& text, Next next, Taken (*take)(const Entry&)) {
    std::vector<Taken> read;
    // Empty text yields no entries without opening a stream.
    if (text.empty())
        return read;
    // The const_cast only satisfies fmemopen's signature; the stream is opened read-only.
    FILE* stream = ::fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    // Each entry's strings point into this buffer, so `take` must copy them before the next read
    // overwrites it. The loop ends on the first nonzero return, which comes at the end of the text
    // or when an entry does not fit in 4096 bytes.
    char buffer[4096];
    Entry entry;
    Entry* found = nullptr;
    while (next(stream, &entry, buffer, sizeof buffer, &found) == 0 && found)
        read.push_back(take(*found));
    std::fclose(stream);
    return read;
}

} // namespace

std::shared_ptr<const AccountDatabase> accountsFromText(const AccountTexts& texts) {
    const auto accounts = [](const std::string& text) { return entries(text, ::fgetpwent_r, accountOf); };
    const auto groups = [](const std::string& text) { return entries(text, ::fgetgrent_r, groupOf); };
    return std::make_shared<const ListedAccounts>(
        accounts(texts.passwd), groups(texts.group),
        nameServiceListsEveryAccount(texts.nameServiceConfiguration),
        ListedAccounts::ByIdOnly{accounts(texts.directoryPasswd), groups(texts.directoryGroup)},
        entries(texts.gshadow, ::fgetsgent_r, shadowGroupOf));
}

} // namespace zn::test
