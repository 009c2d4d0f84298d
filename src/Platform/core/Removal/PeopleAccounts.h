#pragma once

#include "Platform/core/Removal/AccountDatabase.h"

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace zn {

// Who the machine counts as a person: every account but root and the system's own accounts, which lie
// below UID_MIN. Ids past UID_MAX (a directory service's, systemd-homed's), nobody's and ids no account
// has are people too: nothing says they are not. Groups below GID_MIN are the system's own.
struct People {
    uid_t firstPersonUid = 1000;
    gid_t firstPersonGid = 1000;
    // Who is in which group; none means nothing can be known of any group.
    std::shared_ptr<const AccountDatabase> accounts = systemAccountDatabase();

    bool isPerson(uid_t user) const { return user != 0 && user >= firstPersonUid; }

    // UID_MIN and GID_MIN of `loginDefinitions` (the system's login.defs), read as the shadow tools read
    // that file; 1000 where it does not set one. The groups come from the system's account databases.
    static People fromLoginDefinitions(const std::string& loginDefinitions = "/etc/login.defs");
};

// The people other than `caller`: what one of them owns is never removed or moved for the caller, whoever
// asks, and where one of them may write, nothing goes by its name.
class OtherPeople {
public:
    OtherPeople(uid_t caller, People people) : caller_(caller), people_(std::move(people)) {}

    uid_t caller() const { return caller_; }
    bool own(uid_t owner) const { return owner != caller_ && people_.isPerson(owner); }
    // Whether the group lets one of them in: a person other than the caller lists it or has it as their
    // primary group. A system group holding no such person lets none in. Any other group whose members
    // cannot all be listed may hold one, and so may a group listing a name no account listed bears; but the
    // caller's personal group is the caller's wherever accounts come from.
    bool shareGroup(gid_t group) const;

private:
    // The caller's name, when `group` is the caller's personal group: their primary group, bearing their
    // name, which the system, asked for it by id, lists nobody else in, nor any source a login asks.
    std::optional<std::string> nameOfCallersPersonalGroup(gid_t group) const;

    uid_t caller_;
    People people_;
};

} // namespace zn
