#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zn {

// One database's line of nsswitch.conf: its sources in order, and whether an action between them may end
// an enumeration before the last source (a status other than SUCCESS set to return). A login goes on
// through every source whatever the actions say; listing the entries stops there.
struct NameServiceLine {
    std::vector<std::string> sources;
    bool enumerationMayStop = false;
};

// nsswitch.conf as one version of the C library reads it: the last line of each database it knows.
struct NameServiceReading {
    std::map<std::string, NameServiceLine> lines;
    // The line in effect for `database`: its own, else what the library takes in its place (the group line
    // for initgroups, "nis" for passwd_compat and group_compat, "files" for the rest).
    NameServiceLine lineOf(const std::string& database) const;
};

// The readings the versions of the C library make of `configuration`, none for a reading that refuses the
// whole file (a line of one of its databases it cannot parse). They differ in two points: glibc 2.34 and
// later drop a last line that lacks its newline, earlier ones keep it; glibc 2.36 takes a "#" inside a line
// as part of a word (a source named "#"), earlier ones cut the line there. Where they differ, the reading
// that counts more people decides.
std::vector<std::optional<NameServiceReading>> nameServiceReadings(const std::string& configuration);

// Whether /etc/passwd and /etc/group hold compat entries ("+" or "-" lines), through which the compat
// source adds what the passwd_compat and group_compat lines name.
struct CompatEntries {
    bool inPasswd = false;
    bool inGroup = false;
};
// Whether the file at `path` holds such an entry.
bool holdsCompatEntries(const std::string& path);

// Whether every account and group can be listed by every reading of `configuration`: the lines of the
// "passwd", "group" and "initgroups" databases name only sources that enumerate every entry they hold
// (files, systemd, db, altfiles, extrausers, and compat where `compat` says the files add nothing, or add
// only what such sources hold), and no action between them may end the listing early. A directory service
// (sss, ldap, winbind, nis...) may hold accounts it does not list.
bool nameServiceListsEveryAccount(const std::string& configuration, CompatEntries compat = {});

// Every source that any reading names for the groups a login gets (the group and initgroups lines), and
// for a compat source, where the group file holds compat entries, the sources of the group_compat line; in
// the order first met. None where a reading refuses the file: then the library's sources are unknown.
std::optional<std::vector<std::string>> groupSourcesOfALogin(const std::string& configuration,
                                                             bool groupFileHoldsCompatEntries);

} // namespace zn
