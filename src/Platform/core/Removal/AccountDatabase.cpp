#include "Platform/core/Removal/AccountDatabase.h"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <grp.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <set>
#include <sstream>

namespace zn {

namespace {

// How long one reading of the databases answers: one search or clean asks for every folder it meets.
constexpr auto kReadingLifetime = std::chrono::seconds(10);
// A group with many members may need more room than a first guess; past this, it cannot be read.
constexpr std::size_t kLargestEntry = std::size_t{1} << 24;

// The enumerating calls share one position in each database for the whole process.
std::mutex& enumerationMutex() {
    static std::mutex mutex;
    return mutex;
}

// Calls `next` (getpwent_r or getgrent_r with a buffer) until the database ends; false when it fails.
template <typename Entry, typename Next, typename Keep> bool enumerate(Next next, Keep keep) {
    std::vector<char> buffer(16384);
    for (;;) {
        Entry entry;
        Entry* found = nullptr;
        const int error = next(&entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < kLargestEntry) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error == ENOENT || (error == 0 && !found))
            return true;
        if (error != 0)
            return false;
        keep(*found);
    }
}

std::optional<std::vector<Account>> enumerateAccounts() {
    std::vector<Account> accounts;
    ::setpwent();
    const bool read = enumerate<struct passwd>(::getpwent_r, [&](const struct passwd& entry) {
        accounts.push_back({entry.pw_name ? entry.pw_name : "", entry.pw_uid, entry.pw_gid});
    });
    ::endpwent();
    return read ? std::optional(std::move(accounts)) : std::nullopt;
}

std::optional<std::vector<AccountGroup>> enumerateGroups() {
    std::vector<AccountGroup> groups;
    ::setgrent();
    const bool read = enumerate<struct group>(::getgrent_r, [&](const struct group& entry) {
        AccountGroup group{entry.gr_gid, {}};
        for (char** member = entry.gr_mem; member && *member; ++member)
            group.memberNames.emplace_back(*member);
        groups.push_back(std::move(group));
    });
    ::endgrent();
    return read ? std::optional(std::move(groups)) : std::nullopt;
}

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

GroupMembership::GroupMembership(const std::vector<Account>& accounts,
                                 const std::vector<AccountGroup>& groups, bool complete)
    : complete_(complete) {
    std::unordered_map<std::string, uid_t> uidOfName;
    for (const Account& account : accounts) {
        uidOfName.emplace(account.name, account.uid);
        members_[account.primaryGroup].uids.push_back(account.uid);
    }
    for (const AccountGroup& group : groups) {
        Members& members = members_[group.gid];
        for (const std::string& name : group.memberNames) {
            if (const auto uid = uidOfName.find(name); uid != uidOfName.end())
                members.uids.push_back(uid->second);
            else
                members.namesUnknownAccount = true;
        }
    }
}

const GroupMembership::Members* GroupMembership::membersOf(gid_t group) const {
    const auto found = members_.find(group);
    return found == members_.end() ? nullptr : &found->second;
}

struct SystemAccountDatabase::Cache {
    std::mutex mutex;
    std::shared_ptr<const GroupMembership> membership;
    std::chrono::steady_clock::time_point readAt;
};

SystemAccountDatabase::SystemAccountDatabase(std::string nameServiceConfiguration)
    : configurationPath_(std::move(nameServiceConfiguration)), cache_(std::make_shared<Cache>()) {}

std::shared_ptr<const GroupMembership> SystemAccountDatabase::membership() const {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(cache_->mutex);
    if (cache_->membership && now - cache_->readAt < kReadingLifetime)
        return cache_->membership;
    std::optional<std::vector<Account>> accounts;
    std::optional<std::vector<AccountGroup>> groups;
    {
        std::lock_guard enumerating(enumerationMutex());
        accounts = enumerateAccounts();
        groups = enumerateGroups();
    }
    cache_->readAt = now;
    cache_->membership = accounts && groups
                             ? std::make_shared<const GroupMembership>(
                                   *accounts, *groups, listsEveryAccount(fileText(configurationPath_)))
                             : nullptr;
    return cache_->membership;
}

bool SystemAccountDatabase::listsEveryAccount(const std::string& configuration) {
    static const std::set<std::string> kListingSources = {"files", "compat",   "systemd",
                                                          "db",    "altfiles", "extrausers"};
    std::istringstream lines(configuration);
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string database;
        if (!(words >> database) || (database != "passwd:" && database != "group:"))
            continue;
        bool inAction = false;
        for (std::string word; words >> word;) {
            // "[NOTFOUND=return]" and the like say what to do, not where to look.
            if (word.front() == '[')
                inAction = true;
            if (!inAction && !kListingSources.contains(word))
                return false;
            if (word.back() == ']')
                inAction = false;
        }
    }
    return true;
}

std::shared_ptr<const AccountDatabase> systemAccountDatabase() {
    static const auto database = std::make_shared<const SystemAccountDatabase>();
    return database;
}

} // namespace zn
