#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace zn {

// One account of the password database.
struct Account {
    std::string name;
    uid_t uid = 0;
    gid_t primaryGroup = 0;
};

// One group of the group database, with the names it lists as members.
struct AccountGroup {
    gid_t gid = 0;
    std::vector<std::string> memberNames;
};

// Who is in each group: every account that the group lists or that has it as its primary group.
class GroupMembership {
public:
    // `complete`: every source of the databases could be listed in full, so an account missing from
    // `accounts` does not exist.
    GroupMembership(const std::vector<Account>& accounts, const std::vector<AccountGroup>& groups,
                    bool complete);

    struct Members {
        std::vector<uid_t> uids;
        bool namesUnknownAccount = false; // lists a name no account has: who that is cannot be told
    };
    // The members of `group`; none known when nothing names it.
    const Members* membersOf(gid_t group) const;
    bool isComplete() const { return complete_; }

private:
    std::unordered_map<gid_t, Members> members_;
    bool complete_;
};

// The account databases as the system reads them. A seam: tests describe the machine they need.
class AccountDatabase {
public:
    virtual ~AccountDatabase() = default;
    // Who is in which group; none when the databases cannot be read.
    virtual std::shared_ptr<const GroupMembership> membership() const = 0;
};

// The machine's databases through the name service (getpwent, getgrent), so that every source the system
// uses counts. They are listed in full only where nsswitch.conf (at `nameServiceConfiguration`) names
// sources that enumerate everything; read again after a few seconds, since a group may gain members.
class SystemAccountDatabase : public AccountDatabase {
public:
    explicit SystemAccountDatabase(std::string nameServiceConfiguration = "/etc/nsswitch.conf");
    std::shared_ptr<const GroupMembership> membership() const override;

    // Whether the "passwd" and "group" lines of the configuration text name only sources that list every
    // entry they hold (files, compat, systemd, db, altfiles, extrausers); a directory service (sss, ldap,
    // winbind, nis...) may hold accounts it does not list.
    static bool listsEveryAccount(const std::string& configuration);

private:
    std::string configurationPath_;
    struct Cache;
    std::shared_ptr<Cache> cache_;
};

// One process-wide SystemAccountDatabase, so that its reading is shared.
std::shared_ptr<const AccountDatabase> systemAccountDatabase();

} // namespace zn
