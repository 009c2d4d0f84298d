#include "Platform/core/Removal/PeopleAccounts.h"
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
    // Unset, not a number, negative or past any id: the system's usual first person.
    EXPECT_EQ(firstOf("UID_MIN lots\n"), 1000u);
    EXPECT_EQ(firstOf("UID_MIN 12x\n"), 1000u);
    EXPECT_EQ(firstOf("UID_MIN -5\n"), 1000u);
    EXPECT_EQ(firstOf("UID_MIN 0x1000000000\n"), 1000u);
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
    EXPECT_TRUE(SystemAccountDatabase::listsEveryAccount(""));
    EXPECT_TRUE(SystemAccountDatabase::listsEveryAccount(
        "# passwd: ldap\npasswd:         files systemd\ngroup: files [SUCCESS=merge] systemd\nhosts: dns\n"));
    EXPECT_TRUE(SystemAccountDatabase::listsEveryAccount("passwd: compat\ngroup: compat\nnetgroup: nis\n"));
    EXPECT_FALSE(SystemAccountDatabase::listsEveryAccount("passwd: files sss\ngroup: files sss\n"));
    EXPECT_FALSE(SystemAccountDatabase::listsEveryAccount("passwd: files\ngroup: files ldap # directory\n"));
    EXPECT_FALSE(SystemAccountDatabase::listsEveryAccount("passwd: files winbind\n"));

    // Whatever else the machine holds, its databases name root in the administrator's group and whoever
    // runs this.
    const auto membership = SystemAccountDatabase().membership();
    ASSERT_TRUE(membership);
    ASSERT_TRUE(membership->membersOf(0));
    EXPECT_NE(std::count(membership->membersOf(0)->uids.begin(), membership->membersOf(0)->uids.end(), 0u),
              0);
}

} // namespace
} // namespace zn
