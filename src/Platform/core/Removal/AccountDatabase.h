#pragma once

#include <grp.h>
#include <gshadow.h>
#include <memory>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace zn {

// The most room one entry of the databases is read into: a group with many members may need more than a
// first guess, and past this it cannot be read.
inline constexpr std::size_t kLargestAccountEntry = std::size_t{1} << 24;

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
    std::string name = {};
};

// One group's entry in the group shadow database (gshadow): its members, and its administrators, who may
// add themselves at any time. Both count as in the group, which the entry names by name.
struct ShadowGroup {
    std::string groupName;
    std::vector<std::string> names;
};

// The entries as the C library's readers of the databases give them.
Account accountOf(const struct passwd& entry);
AccountGroup groupOf(const struct group& entry);
ShadowGroup shadowGroupOf(const struct sgrp& entry);

// Who is in each group: every account that the group lists, in the group database or in the group shadow
// database, or that has it as its primary group. A listed name stands for every account bearing it.
class GroupMembership {
public:
    // `complete`: every source of the databases could be listed in full, so an account missing from
    // `accounts` does not exist.
    GroupMembership(const std::vector<Account>& accounts, const std::vector<AccountGroup>& groups,
                    bool complete, const std::vector<ShadowGroup>& shadowGroups = {});

    struct Members {
        std::vector<uid_t> uids;
        // Listed names no account listed bears: who they are cannot be told from the lists.
        std::vector<std::string> unknownNames;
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
    // The account and the group of an id as the system answers when asked for that id, which reaches what
    // a directory holds but does not list; none when it knows none or cannot answer.
    virtual std::optional<Account> accountWithId(uid_t user) const = 0;
    virtual std::optional<AccountGroup> groupWithId(gid_t group) const = 0;
    // Every group bearing the id in each source that gives the groups of a login, as that source answers
    // when asked for the id: a login merges them all, while the system's answer by id is only the first
    // source's. None when a source cannot be asked.
    virtual std::optional<std::vector<AccountGroup>> groupsWithIdInEverySource(gid_t group) const = 0;
};

// Where the machine's account databases and name service are read; tests point them at files of their own.
struct AccountSources {
    std::string nameServiceConfiguration = "/etc/nsswitch.conf";
    std::string passwd = "/etc/passwd";
    std::string group = "/etc/group";
    std::string extrausersGroup = "/var/lib/extrausers/group";
    std::string moduleFolder = {}; // where the name service modules lie; "": where the library finds them
};

// The machine's databases through the name service (getpwent, getgrent, getsgent; getpwuid_r and
// getgrgid_r by id), so that every source the system uses counts, and the group files of the files,
// compat and extrausers sources read line by line as a login reads them too (GroupFile). They are listed
// in full only where nsswitch.conf names sources that enumerate everything, as every version of the C
// library reads it (NameServiceConfiguration). Asked for a group in every source, the group files answer as
// a login reads them, and every other source through its own module (NameServiceModules). The group shadow
// database counts where this process may read it (the administrator side always may). Read again after a
// few seconds, since a group may gain members.
class SystemAccountDatabase : public AccountDatabase {
public:
    explicit SystemAccountDatabase(AccountSources sources = {});
    std::shared_ptr<const GroupMembership> membership() const override;
    std::optional<Account> accountWithId(uid_t user) const override;
    std::optional<AccountGroup> groupWithId(gid_t group) const override;
    std::optional<std::vector<AccountGroup>> groupsWithIdInEverySource(gid_t group) const override;

private:
    struct Cache;
    // The cache, emptied when its reading has grown old; locked for the caller.
    Cache& freshCache(std::unique_lock<std::mutex>& lock) const;

    // The group file a source reads as a login does; none for a source asked through its module.
    std::optional<std::string> groupFileOf(const std::string& source) const;

    AccountSources sources_;
    std::shared_ptr<Cache> cache_;
};

// One process-wide SystemAccountDatabase, so that its reading is shared.
std::shared_ptr<const AccountDatabase> systemAccountDatabase();

} // namespace zn
