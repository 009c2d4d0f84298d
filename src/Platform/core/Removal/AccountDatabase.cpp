/*
 * Reads the password, group and group shadow databases through the C library's reentrant readers
 * and turns them into who is in which group, kept in a per-instance cache that is dropped once ten
 * seconds old. membership() walks all three databases under one process-wide lock, appends the
 * groups that the group files give as a login reads them, and builds a GroupMembership whose
 * completeness is judged from nsswitch.conf. accountWithId and groupWithId ask by id and remember
 * every answer, misses included. groupsWithIdInEverySource asks each group source of a login in
 * turn. Every public call first takes the cache mutex through freshCache, which holds it until the
 * call returns.
 */
#include "Platform/core/Removal/AccountDatabase.h"

#include "Platform/core/Removal/GroupFile.h"
#include "Platform/core/Removal/NameServiceConfiguration.h"
#include "Platform/core/Removal/NameServiceModules.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <grp.h>
#include <gshadow.h>
#include <pwd.h>
#include <sstream>
#include <unordered_map>

namespace zn {

namespace {

// How long one reading of the databases answers: one search or clean asks for every folder it meets.
constexpr auto kReadingLifetime = std::chrono::seconds(10);

// The enumerating calls share one position in each database for the whole process.
std::mutex& enumerationMutex() {
    // A function-local static, built on first use; only membership() takes it, and always inside
    // the cache lock.
    static std::mutex mutex;
    return mutex;
}

// Calls `read` (a reentrant database call given an entry and a buffer) with a buffer grown until the
// entry fits. 0, ENOENT at the end of the database or for an entry that is not there, or the error.
template <typename Entry, typename Read>
int readEntry(Read read, Entry& entry, std::vector<char>& buffer, Entry*& found) {
    // The buffer doubles on each ERANGE: from 16384 it goes to 32768, 65536 and so on up to 1 <<
    // 24 (kLargestAccountEntry). An entry still too large for that is returned as ERANGE.
    for (;;) {
        found = nullptr;
        const int error = read(&entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < kLargestAccountEntry) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // A zero result with no entry is how the by-id readers report an id they lack, so it is
        // folded into ENOENT like the end of an enumeration.
        if (error == 0 && !found)
            return ENOENT;
        return error;
    }
}

// Calls `next` (getpwent_r, getgrent_r or getsgent_r) until the database ends; false when it fails.
template <typename Entry, typename Next, typename Keep> bool enumerate(Next next, Keep keep) {
    // One buffer serves the whole walk: once grown for a large entry, it stays grown for the rest.
    std::vector<char> buffer(16384);
    for (;;) {
        Entry entry;
        Entry* found = nullptr;
        const int error = readEntry(next, entry, buffer, found);
        if (error == ENOENT)
            return true;
        if (error != 0)
            return false;
        // `keep` must copy what it needs, because *found points into `entry` and `buffer`, which
        // the next read overwrites.
        keep(*found);
    }
}

// A null list gives no names; otherwise the names are read up to the list's null terminator.
std::vector<std::string> namesIn(char** list) {
    std::vector<std::string> names;
    for (char** name = list; name && *name; ++name)
        names.emplace_back(*name);
    return names;
}

// setpwent rewinds the shared position and endpwent closes it whether or not the walk failed. A
// failure discards the partial list, so the caller gets none rather than a list missing accounts.
std::optional<std::vector<Account>> enumerateAccounts() {
    std::vector<Account> accounts;
    ::setpwent();
    const bool read = enumerate<struct passwd>(
        ::getpwent_r, [&](const struct passwd& entry) { accounts.push_back(accountOf(entry)); });
    ::endpwent();
    return read ? std::optional(std::move(accounts)) : std::nullopt;
}

// Works as enumerateAccounts does, over the group database.
std::optional<std::vector<AccountGroup>> enumerateGroups() {
    std::vector<AccountGroup> groups;
    ::setgrent();
    const bool read = enumerate<struct group>(
        ::getgrent_r, [&](const struct group& entry) { groups.push_back(groupOf(entry)); });
    ::endgrent();
    return read ? std::optional(std::move(groups)) : std::nullopt;
}

// The group shadow database, where this process may read it; nothing where it may not (an ordinary user
// judges from the group database alone). What was read before a failure still counts: each entry only
// adds people to a group.
std::vector<ShadowGroup> enumerateShadowGroups() {
    std::vector<ShadowGroup> groups;
    ::setsgent();
    enumerate<struct sgrp>(::getsgent_r,
                           [&](const struct sgrp& entry) { groups.push_back(shadowGroupOf(entry)); });
    ::endsgent();
    return groups;
}

// The entry of `id` as `lookUp` (getpwuid_r or getgrgid_r) gives it, remembered in `known`; none where the
// database has none or cannot answer.
template <typename Entry, typename Id, typename Taken, typename LookUp>
std::optional<Taken> askedById(std::unordered_map<Id, std::optional<Taken>>& known, Id id, LookUp lookUp,
                               Taken (*take)(const Entry&)) {
    // Misses are remembered as well, so an id the database lacks is looked up only once per
    // reading.
    if (const auto remembered = known.find(id); remembered != known.end())
        return remembered->second;
    Entry entry;
    Entry* found = nullptr;
    std::vector<char> buffer(16384);
    // Binds the id so that the by-id call takes the shape readEntry calls.
    const auto read = [&](Entry* into, char* room, std::size_t size, Entry** result) {
        return lookUp(id, into, room, size, result);
    };
    std::optional<Taken> answer;
    if (readEntry(read, entry, buffer, found) == 0)
        answer = take(*found);
    return known[id] = answer;
}

// A file that cannot be opened gives empty text rather than an error.
std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

Account accountOf(const struct passwd& entry) {
    // A null name becomes "", so the account is still counted by its uid.
    return {entry.pw_name ? entry.pw_name : "", entry.pw_uid, entry.pw_gid};
}

AccountGroup groupOf(const struct group& entry) {
    return {entry.gr_gid, namesIn(entry.gr_mem), entry.gr_name ? entry.gr_name : ""};
}

ShadowGroup shadowGroupOf(const struct sgrp& entry) {
    // Administrators come first, then members; both are counted alike as in the group.
    ShadowGroup group{entry.sg_namp ? entry.sg_namp : "", namesIn(entry.sg_adm)};
    for (std::string& member : namesIn(entry.sg_mem))
        group.names.push_back(std::move(member));
    return group;
}

GroupMembership::GroupMembership(const std::vector<Account>& accounts,
                                 const std::vector<AccountGroup>& groups, bool complete,
                                 const std::vector<ShadowGroup>& shadowGroups)
    : complete_(complete) {
    // Two accounts may bear one name; a group listing it lets both in at login.
    std::unordered_multimap<std::string, uid_t> uidsOfName;
    // The primary group gets the uid even when the group database has no entry for that gid.
    for (const Account& account : accounts) {
        uidsOfName.emplace(account.name, account.uid);
        members_[account.primaryGroup].uids.push_back(account.uid);
    }
    // For example, with accounts alice (1000) and alice (1001), a group 200 listing "alice" and
    // "carol" gets uids {1000, 1001} and unknownNames {"carol"}.
    const auto addListed = [&](gid_t group, const std::vector<std::string>& names) {
        Members& members = members_[group];
        for (const std::string& name : names) {
            const auto [first, last] = uidsOfName.equal_range(name);
            if (first == last)
                members.unknownNames.push_back(name);
            for (auto bearer = first; bearer != last; ++bearer)
                members.uids.push_back(bearer->second);
        }
    };
    std::unordered_multimap<std::string, gid_t> gidsOfName;
    for (const AccountGroup& group : groups) {
        addListed(group.gid, group.memberNames);
        gidsOfName.emplace(group.name, group.gid);
    }
    // Shadow entries match groups by name. A name that two gids bear adds the shadow names to
    // both, and a shadow entry naming no known group adds nothing.
    for (const ShadowGroup& shadow : shadowGroups) {
        const auto [first, last] = gidsOfName.equal_range(shadow.groupName);
        for (auto group = first; group != last; ++group)
            addListed(group->second, shadow.names);
    }
}

// Null for a gid that is no account's primary group and appears in no group entry.
const GroupMembership::Members* GroupMembership::membersOf(gid_t group) const {
    const auto found = members_.find(group);
    return found == members_.end() ? nullptr : &found->second;
}

struct SystemAccountDatabase::Cache {
    std::mutex mutex;
    std::chrono::steady_clock::time_point readAt;
    bool membershipRead = false;
    std::shared_ptr<const GroupMembership> membership;
    std::unordered_map<uid_t, std::optional<Account>> accounts;
    std::unordered_map<gid_t, std::optional<AccountGroup>> groups;
    std::unordered_map<gid_t, std::optional<std::vector<AccountGroup>>> groupsInEverySource;
};

SystemAccountDatabase::SystemAccountDatabase(AccountSources sources)
    : sources_(std::move(sources)), cache_(std::make_shared<Cache>()) {}

SystemAccountDatabase::Cache& SystemAccountDatabase::freshCache(std::unique_lock<std::mutex>& lock) const {
    // The lock is taken before readAt is checked, so the check, any clearing and the caller's use
    // of the cache all happen under one hold.
    lock = std::unique_lock(cache_->mutex);
    const auto now = std::chrono::steady_clock::now();
    // An old reading is dropped whole, remembered misses included, so a member added to a group
    // shows up on the next call.
    if (now - cache_->readAt >= kReadingLifetime) {
        cache_->readAt = now;
        cache_->membershipRead = false;
        cache_->membership = nullptr;
        cache_->accounts.clear();
        cache_->groups.clear();
        cache_->groupsInEverySource.clear();
    }
    return *cache_;
}

std::shared_ptr<const GroupMembership> SystemAccountDatabase::membership() const {
    std::unique_lock<std::mutex> lock;
    Cache& cache = freshCache(lock);
    // membershipRead also records a failed reading (a null membership), so a failing database is
    // not walked again until the reading ages.
    if (cache.membershipRead)
        return cache.membership;
    std::optional<std::vector<Account>> accounts;
    std::optional<std::vector<AccountGroup>> groups;
    std::vector<ShadowGroup> shadowGroups;
    {
        std::lock_guard enumerating(enumerationMutex());
        accounts = enumerateAccounts();
        groups = enumerateGroups();
        // The shadow walk cannot fail the reading: whatever it gave is passed on.
        shadowGroups = enumerateShadowGroups();
    }
    cache.membershipRead = true;
    if (!accounts || !groups) {
        cache.membership = nullptr;
        return nullptr;
    }
    const std::string configuration = fileText(sources_.nameServiceConfiguration);
    const CompatEntries compat{holdsCompatEntries(sources_.passwd), holdsCompatEntries(sources_.group)};
    // A login reads the group files through lines that listing them skips.
    std::vector<std::string> groupFiles;
    // Without a usable group line, the login is taken to read "files" alone. Each file is read
    // once, even when "files" and "compat" both map to sources_.group.
    for (const std::string& source :
         groupSourcesOfALogin(configuration, compat.inGroup).value_or(std::vector<std::string>{"files"}))
        if (auto file = groupFileOf(source);
            file && std::find(groupFiles.begin(), groupFiles.end(), *file) == groupFiles.end())
            groupFiles.push_back(std::move(*file));
    // These groups are appended after the enumerated ones. A group seen both ways is therefore
    // listed twice, which only repeats its members' uids.
    for (const std::string& file : groupFiles)
        for (AccountGroup& group : groupsAsALoginReadsThem(file))
            groups->push_back(std::move(group));
    cache.membership = std::make_shared<const GroupMembership>(
        *accounts, *groups, nameServiceListsEveryAccount(configuration, compat), shadowGroups);
    return cache.membership;
}

std::optional<Account> SystemAccountDatabase::accountWithId(uid_t user) const {
    std::unique_lock<std::mutex> lock;
    // The cache lock is held through the lookup, so concurrent callers of the same id wait and the
    // database is asked once.
    return askedById<struct passwd>(freshCache(lock).accounts, user, ::getpwuid_r, accountOf);
}

std::optional<AccountGroup> SystemAccountDatabase::groupWithId(gid_t group) const {
    std::unique_lock<std::mutex> lock;
    return askedById<struct group>(freshCache(lock).groups, group, ::getgrgid_r, groupOf);
}

std::optional<std::vector<AccountGroup>> SystemAccountDatabase::groupsWithIdInEverySource(gid_t group) const {
    std::unique_lock<std::mutex> lock;
    Cache& cache = freshCache(lock);
    if (const auto remembered = cache.groupsInEverySource.find(group);
        remembered != cache.groupsInEverySource.end())
        return remembered->second;
    // The slot is created before the sources are asked and assigned on every return path, so a
    // failure is remembered as none until the reading ages.
    auto& answer = cache.groupsInEverySource[group];
    const std::string configuration = fileText(sources_.nameServiceConfiguration);
    const auto sources = groupSourcesOfALogin(configuration, holdsCompatEntries(sources_.group));
    if (!sources)
        return answer = std::nullopt;
    std::vector<AccountGroup> groups;
    // Sources are asked in nsswitch order. A file source adds every line bearing the id, a module
    // source at most one group, and any source that cannot be asked makes the whole answer none.
    for (const std::string& source : *sources) {
        if (const auto file = groupFileOf(source)) {
            for (AccountGroup& entry : groupsAsALoginReadsThem(*file))
                if (entry.gid == group)
                    groups.push_back(std::move(entry));
            continue;
        }
        const auto asked = groupOfSource(sources_.moduleFolder, source, group);
        if (!asked)
            return answer = std::nullopt;
        if (*asked)
            groups.push_back(std::move(**asked));
    }
    return answer = std::move(groups);
}

std::optional<std::string> SystemAccountDatabase::groupFileOf(const std::string& source) const {
    // "files" and "compat" both read the same group file.
    if (source == "files" || source == "compat")
        return sources_.group;
    if (source == "extrausers")
        return sources_.extrausersGroup;
    return std::nullopt;
}

std::shared_ptr<const AccountDatabase> systemAccountDatabase() {
    // Built once on first call and shared by every caller, so all of them use one cache.
    static const auto database = std::make_shared<const SystemAccountDatabase>();
    return database;
}

} // namespace zn
