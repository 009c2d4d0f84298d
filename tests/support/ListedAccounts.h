#pragma once

#include "Platform/core/Removal/AccountDatabase.h"

#include <memory>
#include <vector>

namespace zn::test {

// The account databases as a test describes them, whatever the machine's hold.
class ListedAccounts : public AccountDatabase {
public:
    ListedAccounts(const std::vector<Account>& accounts, const std::vector<AccountGroup>& groups,
                   bool complete = true)
        : membership_(std::make_shared<const GroupMembership>(accounts, groups, complete)) {}
    std::shared_ptr<const GroupMembership> membership() const override { return membership_; }

private:
    std::shared_ptr<const GroupMembership> membership_;
};

} // namespace zn::test
