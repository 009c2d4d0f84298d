#pragma once

#include "Platform/core/Removal/AccountDatabase.h"

#include <memory>
#include <vector>

namespace zn::test {

// The account databases as a test describes them, whatever the machine's hold. Asked by id, they answer
// from the listed accounts and groups, then from `byIdOnly`: what a directory holds but does not list.
// Asked for a group in every source, they give every group of that id, unless a source cannot be asked.
struct AnsweredByIdOnly {
    std::vector<Account> accounts;
    std::vector<AccountGroup> groups;
    bool everySourceAnswers = true;
};

class ListedAccounts : public AccountDatabase {
public:
    using ByIdOnly = AnsweredByIdOnly;

    ListedAccounts(const std::vector<Account>& accounts, const std::vector<AccountGroup>& groups,
                   bool complete = true, ByIdOnly byIdOnly = {}, const std::vector<ShadowGroup>& shadow = {})
        : membership_(std::make_shared<const GroupMembership>(accounts, groups, complete, shadow)),
          accounts_(accounts), groups_(groups) {
        accounts_.insert(accounts_.end(), byIdOnly.accounts.begin(), byIdOnly.accounts.end());
        groups_.insert(groups_.end(), byIdOnly.groups.begin(), byIdOnly.groups.end());
        everySourceAnswers_ = byIdOnly.everySourceAnswers;
    }
    std::shared_ptr<const GroupMembership> membership() const override { return membership_; }
    std::optional<Account> accountWithId(uid_t user) const override {
        for (const Account& account : accounts_)
            if (account.uid == user)
                return account;
        return std::nullopt;
    }
    std::optional<AccountGroup> groupWithId(gid_t group) const override {
        for (const AccountGroup& entry : groups_)
            if (entry.gid == group)
                return entry;
        return std::nullopt;
    }

    std::optional<std::vector<AccountGroup>> groupsWithIdInEverySource(gid_t group) const override {
        if (!everySourceAnswers_)
            return std::nullopt;
        std::vector<AccountGroup> found;
        for (const AccountGroup& entry : groups_)
            if (entry.gid == group)
                found.push_back(entry);
        return found;
    }

private:
    bool everySourceAnswers_ = true;
    std::shared_ptr<const GroupMembership> membership_;
    std::vector<Account> accounts_;
    std::vector<AccountGroup> groups_;
};

} // namespace zn::test
