#pragma once

#include <string>

namespace zn {

// Whether the accounts and groups that nsswitch.conf's `configuration` text gives can all be listed: the
// line the C library reads last as each of the "passwd", "group" and "initgroups" databases names only
// sources that enumerate every entry they hold (files, compat, systemd, db, altfiles, extrausers). A
// directory service (sss, ldap, winbind, nis...) may hold accounts it does not list. Read in the library's
// own syntax: a comment from any "#", the colon optional and repeatable, actions in brackets even without
// a blank before them; a line of any of its databases that it cannot read makes it refuse the whole file,
// and then nothing says who has an account.
bool nameServiceListsEveryAccount(const std::string& configuration);

} // namespace zn
