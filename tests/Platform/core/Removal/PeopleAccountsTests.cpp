#include "Platform/core/Removal/NameServiceConfiguration.h"
#include "Platform/core/Removal/PeopleAccounts.h"
#include "support/AccountsFromText.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace zn {
namespace {

TEST(PeopleAccounts, TheFirstPersonComesFromLoginDefinitionsReadAsTheShadowToolsReadThem) {
    test::FixtureTree tree;
    auto firstOf = [&](const std::string& text) {
        return People::fromLoginDefinitions(tree.textFile("login.defs", text)).firstPersonUid;
    };
    EXPECT_EQ(firstOf("# UID_MIN 5\nMAIL_DIR /var/mail\n\tUID_MIN\t\t 2000\nUID_MAX 29999\n"), 2000u);
    EXPECT_EQ(firstOf("UID_MIN 0x3E8\n"), 1000u);
    EXPECT_EQ(firstOf("UID_MIN 01750\n"), 1000u);
    EXPECT_EQ(firstOf("UID_MIN 70000\n"), 70000u);
    EXPECT_EQ(firstOf("UID_MIN \"2000\"\n"), 2000u);
    EXPECT_EQ(firstOf("UID_MIN 2000 \r\v\n"), 2000u); // trailing white space of any kind goes
    // What useradd takes too: a sign, blanks of any kind the number skips, a value cut to an id's width,
    // and a setting past the 1023rd byte of a line, which the tools read as a line of its own.
    EXPECT_EQ(firstOf("UID_MIN +500\n"), 500u);
    EXPECT_EQ(firstOf("UID_MIN \v500\n"), 500u);
    EXPECT_EQ(firstOf("UID_MIN 4294967796\n"), 500u);
    EXPECT_EQ(firstOf("UID_MIN 0x1000000000\n"), 0u);
    EXPECT_EQ(firstOf("#" + std::string(1022, 'x') + "UID_MIN 500\n"), 500u);
    EXPECT_EQ(firstOf("#" + std::string(1021, 'x') + "UID_MIN 500\n"), 1000u); // one comment line
    // Unset, not a number, negative or past any number: the system's usual first person.
    EXPECT_EQ(firstOf("UID_MIN lots\n"), 1000u);
    EXPECT_EQ(firstOf("UID_MIN 12x\n"), 1000u);
    EXPECT_EQ(firstOf("UID_MIN -5\n"), 1000u);
    EXPECT_EQ(firstOf("UID_MIN 99999999999999999999\n"), 1000u);
    // A comment is no part of the syntax after a value, and only blanks and tabs part a name from it.
    EXPECT_EQ(firstOf("UID_MIN 5000 # note\n"), 1000u);
    EXPECT_EQ(firstOf("UID_MIN\v5000\n"), 1000u);
    // The last line of a name decides, even when it is malformed.
    EXPECT_EQ(firstOf("UID_MIN 5000\nUID_MIN 3000\n"), 3000u);
    EXPECT_EQ(firstOf("UID_MIN 5000\nUID_MIN 5000 # note\n"), 1000u);
    EXPECT_EQ(People::fromLoginDefinitions(tree.path("no-such-file")).firstPersonUid, 1000u);
    const People groups = People::fromLoginDefinitions(tree.textFile("groups.defs", "GID_MIN 500\n"));
    EXPECT_EQ(groups.firstPersonGid, 500u);
    EXPECT_EQ(groups.firstPersonUid, 1000u);

    // Root is never a person, whatever the file says.
    EXPECT_FALSE(People::fromLoginDefinitions(tree.textFile("zero.defs", "UID_MIN 0\n")).isPerson(0));
    EXPECT_TRUE(People::fromLoginDefinitions(tree.textFile("zero.defs", "UID_MIN 0\n")).isPerson(5));
}

TEST(PeopleAccounts, EveryoneButRootTheSystemsAccountsAndTheCallerIsAnotherPerson) {
    const OtherPeople others(1000, test::kUsualPeople);
    EXPECT_TRUE(others.own(1001));
    EXPECT_TRUE(others.own(60000));
    EXPECT_TRUE(others.own(60100));         // past UID_MAX: a systemd-homed user
    EXPECT_TRUE(others.own(1'500'000'000)); // a directory service's user
    EXPECT_TRUE(others.own(65534));         // nobody: who made it is unknown
    EXPECT_TRUE(others.own(70000));         // no account at all
    EXPECT_FALSE(others.own(1000));         // the caller
    EXPECT_FALSE(others.own(0));
    EXPECT_FALSE(others.own(999)); // a service's account
}

TEST(PeopleAccounts, TheNameServiceListsEveryAccountOnlyThroughSourcesThatEnumerateThemAll) {
    EXPECT_TRUE(nameServiceListsEveryAccount(""));
    EXPECT_TRUE(nameServiceListsEveryAccount(
        "# passwd: ldap\npasswd:         files systemd\ngroup: files [SUCCESS=merge] systemd\nhosts: dns\n"));
    EXPECT_TRUE(nameServiceListsEveryAccount("passwd: compat\ngroup: compat\nnetgroup: nis\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: files sss\ngroup: files sss\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: files winbind\n"));
    // As the C library reads the file: no blank after the colon, no colon at all, an action without
    // blanks around it, the groups given at login; the last line of a database is the one it uses.
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: files\ngroup:files sss\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("group files sss\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("initgroups: files sss\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("group: files\ngroup: files ldap\n"));
    EXPECT_TRUE(nameServiceListsEveryAccount("group: ldap\ngroup:: files\n"));
    EXPECT_TRUE(nameServiceListsEveryAccount("Group: sss\nsudoers: sss\n")); // no database of its own
    // A login goes on past an action that ends the listing: the sources behind it cannot be listed.
    EXPECT_FALSE(nameServiceListsEveryAccount("group: files [NOTFOUND=return] extrausers\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("group: files [!SUCCESS=return] extrausers\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: files[NOTFOUND=return]systemd\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: files [ !notfound = RETURN ] systemd\n"));
    EXPECT_TRUE(nameServiceListsEveryAccount("group: files [SUCCESS=return] systemd [NOTFOUND=return]\n"));
    // glibc 2.36 reads a "#" inside a line as a source and drops a last line without its newline; older
    // versions cut the line at the "#" and keep that line. Either reading that counts more people decides.
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: files\ngroup: files # sss\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: files\ngroup: files ldap # directory\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: sss\ngroup: sss\ngroup: files"));
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: files\ngroup: files\ngroup: sss"));
    EXPECT_TRUE(nameServiceListsEveryAccount("passwd: files\n  # group: sss\n#group: sss"));
    // compat adds, through the "+" and "-" entries of the files, what its own line names (nis unset).
    const CompatEntries inGroup{false, true};
    EXPECT_FALSE(nameServiceListsEveryAccount("group: compat\n", inGroup));
    EXPECT_FALSE(nameServiceListsEveryAccount("group: compat\ngroup_compat: sss\n", inGroup));
    EXPECT_TRUE(nameServiceListsEveryAccount("group: compat\ngroup_compat: files\n", inGroup));
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: compat\n", {true, false}));
    EXPECT_TRUE(nameServiceListsEveryAccount("passwd: compat\n", inGroup));
    // A line it cannot read makes it refuse the whole file: nothing then says who has an account.
    EXPECT_FALSE(nameServiceListsEveryAccount("passwd: files\nhosts: files [BOGUS=return]\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("group: files [NOTFOUND=return\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("group: [NOTFOUND=return] files\n"));
    EXPECT_FALSE(nameServiceListsEveryAccount("group_compat: files [BOGUS=return] x\n"));

    // The sources a login asks for its groups, in every reading.
    EXPECT_EQ(groupSourcesOfALogin("group: files # sss\ninitgroups: files extrausers\n", false),
              (std::vector<std::string>{"files", "#", "sss", "extrausers"}));
    EXPECT_EQ(groupSourcesOfALogin("group: compat\n", true), (std::vector<std::string>{"compat", "nis"}));
    EXPECT_EQ(groupSourcesOfALogin("group: compat\n", false), (std::vector<std::string>{"compat"}));
    EXPECT_EQ(groupSourcesOfALogin("group: files [BOGUS=x]\n", false), std::nullopt);
}

// A login reads every line of the group files and asks every source: the machine's own enumeration, plus
// files of the test's own that say what the login would also find.
TEST(PeopleAccounts, TheGroupsOfALoginCountAsTheCLibraryGivesThem) {
    test::FixtureTree tree;
    AccountSources sources{tree.textFile("nsswitch.conf", "passwd: files\ngroup: files\n"),
                           tree.textFile("passwd", "root:x:0:0::/root:/bin/sh\n"),
                           tree.textFile("group", "#old-project:x:4321:zn-someone-else\n"
                                                  "  team:x:4322: zn-a ,zn-b\nbad:x:4323x:zn-c\n"),
                           tree.path("no-extrausers-group")};
    const auto othersOf = [](const SystemAccountDatabase& database) {
        return OtherPeople(::getuid(), People{1000, 1000, std::make_shared<SystemAccountDatabase>(database)});
    };
    const SystemAccountDatabase machine(sources);
    ASSERT_TRUE(machine.membership());
    EXPECT_TRUE(machine.membership()->isComplete());
    // getgrent skips the commented line; a login gives its members the group.
    EXPECT_TRUE(othersOf(machine).shareGroup(4321));
    ASSERT_TRUE(machine.membership()->membersOf(4322));
    EXPECT_EQ(machine.membership()->membersOf(4322)->unknownNames, (std::vector<std::string>{"zn-a ", "zn-b"}));
    EXPECT_FALSE(machine.membership()->membersOf(4323));
    EXPECT_EQ(machine.groupsWithIdInEverySource(4321)->size(), 1u);

    // A "+" entry hands compat's groups to group_compat (nis unset): not everyone can be listed.
    tree.textFile("nsswitch.conf", "passwd: files\ngroup: compat\n");
    tree.textFile("group", "team:x:4322:\n+\n");
    EXPECT_FALSE(SystemAccountDatabase(sources).membership()->isComplete());
    tree.textFile("nsswitch.conf", "passwd: files\ngroup: compat\ngroup_compat: files\n");
    EXPECT_TRUE(SystemAccountDatabase(sources).membership()->isComplete());
}

// The caller's personal group is theirs only where no source a login asks lists anyone else: the first
// source's answer by id is not what a login merges. Here through the real modules: the tests' own, which
// answers as a directory from a file, and a source that has no module.
TEST(PeopleAccounts, TheCallersPersonalGroupIsAskedOfEverySourceALoginAsks) {
    test::FixtureTree tree;
    const std::string files = "a:x:1000:1000::/home/a:/bin/sh\nb:x:1001:1001::/home/b:/bin/sh\n";
    const auto sharedFor = [&](const test::AccountTexts& machine) {
        return OtherPeople(1000, People{1000, 1000, test::accountsFromText(machine)}).shareGroup(1000);
    };
    const std::string directory = "passwd: files sss\ngroup: files sss\n";
    EXPECT_FALSE(sharedFor({files, "a:x:1000:\n", "", directory, "", "a:x:1000:a\n"}));
    EXPECT_TRUE(sharedFor({files, "a:x:1000:\n", "", directory, "", "a:x:1000:b\n"}));
    EXPECT_TRUE(sharedFor({files, "a:x:1000:\n", "", directory, "", "staff:x:1000:b\n"}));

    const std::string module = ZN_TEST_NSS_MODULE_FOLDER;
    const std::string members = tree.textFile("directory-groups", "a:x:1000:a\n");
    ::setenv("ZN_TEST_NSS_GROUPS", members.c_str(), 1);
    const AccountSources sources{tree.textFile("nsswitch.conf", "group: files zntest\n"),
                                 tree.textFile("passwd", ""), tree.textFile("group", "a:x:1000:\n"),
                                 tree.path("none"), module};
    EXPECT_EQ(SystemAccountDatabase(sources).groupsWithIdInEverySource(1000)->size(), 2u);
    // A member list longer than a first buffer holds.
    std::string many = "a:x:1000:";
    for (int i = 0; i < 4000; ++i)
        many += "zn-member-" + std::to_string(i) + ",";
    tree.textFile("directory-groups", many + "b\n");
    const auto asked = SystemAccountDatabase(sources).groupsWithIdInEverySource(1000);
    ASSERT_TRUE(asked);
    ASSERT_EQ(asked->size(), 2u);
    EXPECT_EQ(asked->back().memberNames.back(), "b");
    // A directory that cannot be reached, or a source without a module, leaves the group unproved.
    ::unsetenv("ZN_TEST_NSS_GROUPS");
    EXPECT_FALSE(SystemAccountDatabase(sources).groupsWithIdInEverySource(1000));
    tree.textFile("nsswitch.conf", "group: files zn-no-such-module\n");
    EXPECT_FALSE(SystemAccountDatabase(sources).groupsWithIdInEverySource(1000));
    tree.textFile("nsswitch.conf", "group: files\n");
    EXPECT_EQ(SystemAccountDatabase(sources).groupsWithIdInEverySource(1000)->size(), 1u);
}

// The databases as the name service answers, through the real calls: root in the administrator's group,
// and root and its group when asked by id.
TEST(PeopleAccounts, TheSystemsDatabasesAnswerThroughTheNameService) {
    const SystemAccountDatabase system;
    const auto membership = system.membership();
    ASSERT_TRUE(membership);
    ASSERT_TRUE(membership->membersOf(0));
    EXPECT_NE(std::count(membership->membersOf(0)->uids.begin(), membership->membersOf(0)->uids.end(), 0u),
              0);
    const auto root = system.accountWithId(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->primaryGroup, 0u);
    ASSERT_TRUE(system.groupWithId(root->primaryGroup));
    EXPECT_FALSE(system.groupWithId(root->primaryGroup)->name.empty());
}

// Who is in a group, and whether another person is, as the databases of a machine say, given as the text
// of its files. The caller "a" (1000) and another person "b" (1001).
TEST(PeopleAccounts, WhoIsInAGroupIsReadAsTheSystemReadsIt) {
    const std::string files = "a:x:1000:1000::/home/a:/bin/sh\nb:x:1001:1001::/home/b:/bin/sh\n";
    const auto sharedFor = [](uid_t caller, const test::AccountTexts& machine, gid_t group) {
        return OtherPeople(caller, People{1000, 1000, test::accountsFromText(machine)}).shareGroup(group);
    };
    // A member or an administrator that only the group shadow database names may take the group at will.
    const std::string team = "a:x:1000:\nb:x:1001:\nteam:x:3000:\n";
    EXPECT_FALSE(sharedFor(1000, {files, team, "team:!::\n"}, 3000));
    EXPECT_TRUE(sharedFor(1000, {files, team, "team:!::b\n"}, 3000));
    EXPECT_TRUE(sharedFor(1000, {files, team, "team:!:b:\n"}, 3000));
    // A name two accounts bear stands for both: here the second is a person.
    const std::string twice = "a:x:1000:1000::/home/a:/bin/sh\nsvc:x:120:120::/:/bin/false\n";
    EXPECT_FALSE(sharedFor(1000, {twice, "team:x:3000:svc\n"}, 3000));
    EXPECT_TRUE(sharedFor(1000, {twice + "svc:x:1001:1001::/home/svc:/bin/sh\n", "team:x:3000:svc\n"}, 3000));

    // Accounts from a directory, which lists nothing: the caller's personal group is the caller's, and
    // every other group may hold anyone.
    const std::string directory = "passwd: sss files systemd\ngroup: sss files systemd\n";
    const auto onDirectory = [&](const std::string& groups, const std::string& listed = "") {
        return test::AccountTexts{listed, "", "", directory, files, groups};
    };
    EXPECT_FALSE(sharedFor(1000, onDirectory("a:x:1000:\n"), 1000));
    EXPECT_FALSE(sharedFor(1000, onDirectory("a:x:1000:a\n"), 1000));
    EXPECT_TRUE(sharedFor(1000, onDirectory("a:x:1000:a,b\n"), 1000));         // lists another
    EXPECT_TRUE(sharedFor(1000, onDirectory("staff:x:1000:\n"), 1000));        // not the caller's name
    EXPECT_TRUE(sharedFor(1001, onDirectory("a:x:1000:\nb:x:1001:\n"), 1000)); // another's
    EXPECT_TRUE(sharedFor(1000, onDirectory("a:x:1000:\nteam:x:3000:a\n"), 3000));
    EXPECT_TRUE(sharedFor(1000, onDirectory("a:x:1000:\n", "c:x:1002:1000::/home/c:/bin/sh\n"), 1000));
    // Groups a directory fills behind the files: a group with both a and b is theirs, with no blank after
    // the colon too.
    EXPECT_TRUE(sharedFor(1000, {files, "", "", "group:files sss\n", "", "team:x:3000:a,b\n"}, 3000));
}

} // namespace
} // namespace zn
