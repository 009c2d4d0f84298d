#include "Platform/core/Removal/AccessAcl.h"
#include "Platform/core/Removal/FolderRights.h"
#include "Platform/core/Removal/FolderWithoutLinks.h"
#include "support/AccessAclFixture.h"
#include "support/FixtureTree.h"
#include "support/ListedAccounts.h"
#include "support/Privileges.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {
namespace {

// What refusalToTakeEntryFrom says of the entry `name` in `folder`, in a child without root's powers
// unless `privileged`; -1 when the folder cannot be opened.
int refusal(const std::string& folder, const std::string& name, bool privileged = false) {
    auto judge = [&] {
        UniqueFd folderFd;
        struct stat entry;
        if (openFolderWithoutLinks(folder, folderFd) != 0 ||
            ::fstatat(folderFd.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            return -1;
        return refusalToTakeEntryFrom(folderFd.get(), entry);
    };
    return privileged ? judge() : test::exitStatusWithoutPrivileges(judge);
}

TEST(FolderRights, AnEntryMayBeTakenOnlyFromAFolderThatLetsTheUserChangeIt) {
    test::FixtureTree tree;
    const std::string folder = tree.folder("folder");
    tree.textFile("folder/entry", "x");
    EXPECT_EQ(refusal(folder, "entry"), 0);
    for (const mode_t closed : {0500, 0555, 0100}) {
        test::ScopedMode mode(folder, closed);
        EXPECT_EQ(refusal(folder, "entry"), EACCES) << closed;
    }
    // Sticky, it still lets its owner take any entry.
    test::ScopedMode sticky(folder, 01777);
    EXPECT_EQ(refusal(folder, "entry"), 0);
}

TEST(FolderRights, AStickyFolderOfAnotherUserLetsNoneTakeWhatIsNotTheirs) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    test::FixtureTree tree;
    const std::string shared = tree.folder("shared");
    const std::string theirs = tree.textFile("shared/theirs", "x");
    tree.textFile("shared/mine", "x");
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::lchown(shared.c_str(), test::kOtherUser, test::kOtherUser), 0);
    ASSERT_EQ(::lchown(theirs.c_str(), test::kOtherUser, test::kOtherUser), 0);
    EXPECT_EQ(refusal(shared, "theirs"), EPERM);
    EXPECT_EQ(refusal(shared, "mine"), 0);
    EXPECT_EQ(refusal(shared, "theirs", true), 0); // root's power over owners passes over the sticky bit
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    EXPECT_EQ(refusal(shared, "theirs"), 0);
}

// The attribute's bytes for the entries (tag, permissions, id), after its version.
std::string aclBytes(std::initializer_list<std::array<std::uint32_t, 3>> entries, std::uint32_t version = 2) {
    std::string bytes;
    auto append = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    append(version, 4);
    for (const auto& [tag, permissions, id] : entries) {
        append(tag, 2);
        append(permissions, 2);
        append(id, 4);
    }
    return bytes;
}

TEST(FolderRights, AnAclLetsOthersWriteThroughANamedPersonOrAGroupOfOneUnderItsMask) {
    constexpr std::uint32_t kNone = 0xFFFFFFFF;
    const auto letsOthersWrite = [](const std::string& acl) {
        return aclLetsOthersWrite(
            acl, [](uid_t user) { return user == 1001; }, [](gid_t group) { return group == 2000; });
    };
    EXPECT_FALSE(letsOthersWrite(""));
    EXPECT_FALSE(letsOthersWrite(aclBytes({{0x01, 7, kNone}, {0x04, 5, kNone}, {0x20, 5, kNone}})));
    EXPECT_TRUE(letsOthersWrite(
        aclBytes({{0x01, 7, kNone}, {0x02, 7, 1001}, {0x04, 5, kNone}, {0x10, 7, kNone}, {0x20, 5, kNone}})));
    // The mask takes the write bit away from every named entry; a user or group of no other person counts
    // for nothing.
    EXPECT_FALSE(letsOthersWrite(
        aclBytes({{0x01, 7, kNone}, {0x02, 7, 1001}, {0x04, 5, kNone}, {0x10, 5, kNone}, {0x20, 5, kNone}})));
    EXPECT_FALSE(letsOthersWrite(
        aclBytes({{0x01, 7, kNone}, {0x02, 7, 999}, {0x04, 5, kNone}, {0x10, 7, kNone}, {0x20, 5, kNone}})));
    EXPECT_TRUE(letsOthersWrite(
        aclBytes({{0x01, 7, kNone}, {0x04, 5, kNone}, {0x08, 3, 2000}, {0x10, 7, kNone}, {0x20, 5, kNone}})));
    EXPECT_FALSE(letsOthersWrite(
        aclBytes({{0x01, 7, kNone}, {0x04, 5, kNone}, {0x08, 7, 1000}, {0x10, 7, kNone}, {0x20, 5, kNone}})));
    // What the system would not keep as an ACL vouches for nothing: another version, cut short, two masks,
    // no owning-group or other entry, a named entry without a mask, entries out of order.
    for (const std::string& malformed :
         {aclBytes({{0x01, 7, kNone}}, 3), aclBytes({{0x01, 7, kNone}}).substr(0, 9),
          aclBytes(
              {{0x01, 7, kNone}, {0x04, 5, kNone}, {0x10, 5, kNone}, {0x10, 5, kNone}, {0x20, 5, kNone}}),
          aclBytes({{0x01, 7, kNone}, {0x20, 5, kNone}}), aclBytes({{0x01, 7, kNone}, {0x04, 5, kNone}}),
          aclBytes({{0x01, 7, kNone}, {0x02, 5, 999}, {0x04, 5, kNone}, {0x20, 5, kNone}}),
          aclBytes({{0x04, 5, kNone}, {0x01, 7, kNone}, {0x20, 5, kNone}})})
        EXPECT_TRUE(letsOthersWrite(malformed));
}

// A folder's status as the rule reads it.
struct stat folderStatus(mode_t mode, uid_t owner, gid_t group) {
    struct stat info {};
    info.st_mode = S_IFDIR | mode;
    info.st_uid = owner;
    info.st_gid = group;
    return info;
}

TEST(FolderRights, WhoElseMayWriteIsJudgedByPeopleOtherThanTheCaller) {
    constexpr uid_t a = 1000, b = 1001, c = 1002, syslog = 104;
    constexpr gid_t aGroup = 1000, syslogGroup = 110, staff = 50, team = 3000;
    const auto accounts = std::make_shared<test::ListedAccounts>(
        std::vector<Account>{{"a", a, aGroup}, {"b", b, b}, {"syslog", syslog, syslogGroup}},
        std::vector<AccountGroup>{{aGroup, {}}, {syslogGroup, {}}, {staff, {"b"}}, {team, {"a"}}});
    const OtherPeople ofA(a, People{1000, 1000, accounts});
    const auto noAcl = [] { return std::optional<std::string>(""); };
    const auto judged = [&](const struct stat& folder) { return othersMayWriteTo(folder, noAcl, ofA); };
    // The caller's own folders made under the mask 002, with the group only they are in.
    EXPECT_FALSE(judged(folderStatus(02775, a, aGroup)));
    EXPECT_FALSE(judged(folderStatus(02775, a, team)));
    // An account whose primary group is the caller's, though the group lists nobody.
    const auto withC = std::make_shared<test::ListedAccounts>(
        std::vector<Account>{{"a", a, aGroup}, {"c", c, aGroup}}, std::vector<AccountGroup>{{aGroup, {}}});
    EXPECT_TRUE(
        othersMayWriteTo(folderStatus(02775, a, aGroup), noAcl, OtherPeople(a, People{1000, 1000, withC})));
    // The machine's own group, of a service alone, lets no person in; one a person is in does.
    EXPECT_FALSE(judged(folderStatus(0775, 0, syslogGroup)));
    EXPECT_TRUE(judged(folderStatus(0775, 0, staff)));
    // A folder of another person's own is theirs to change, whatever its mode; root's and a service's are
    // the system's.
    EXPECT_TRUE(judged(folderStatus(0755, b, b)));
    EXPECT_TRUE(judged(folderStatus(0555, b, aGroup)));
    EXPECT_FALSE(judged(folderStatus(0755, 0, 0)));
    EXPECT_FALSE(judged(folderStatus(0755, syslog, syslogGroup)));
    EXPECT_TRUE(judged(folderStatus(0757, 0, 0)));

    // What cannot be read, or listed in full, may hold anyone: a group past the system's naming someone no
    // account has, any group when not every account can be listed (but the system's own), or no databases.
    const auto unknownMember = std::make_shared<test::ListedAccounts>(
        std::vector<Account>{{"a", a, aGroup}}, std::vector<AccountGroup>{{aGroup, {"ghost"}}});
    EXPECT_TRUE(othersMayWriteTo(folderStatus(02775, a, aGroup), noAcl,
                                 OtherPeople(a, People{1000, 1000, unknownMember})));
    const auto partial = std::make_shared<test::ListedAccounts>(
        std::vector<Account>{{"a", a, aGroup}, {"syslog", syslog, syslogGroup}}, std::vector<AccountGroup>{},
        false);
    const OtherPeople ofAPartly(a, People{1000, 1000, partial});
    EXPECT_TRUE(othersMayWriteTo(folderStatus(02775, a, aGroup), noAcl, ofAPartly));
    EXPECT_FALSE(othersMayWriteTo(folderStatus(0775, 0, syslogGroup), noAcl, ofAPartly));
    EXPECT_TRUE(
        othersMayWriteTo(folderStatus(02775, a, aGroup), noAcl, OtherPeople(a, People{1000, 1000, nullptr})));
    // An unreadable ACL vouches for nothing where the group bits would let its named entries write.
    EXPECT_TRUE(othersMayWriteTo(
        folderStatus(02775, a, aGroup), [] { return std::optional<std::string>(); }, ofA));
    EXPECT_FALSE(othersMayWriteTo(
        folderStatus(0755, a, aGroup), [] { return std::optional<std::string>(); }, ofA));
}

TEST(FolderRights, AStickyFolderKeepsOthersFromRenamingOverNamesOnlyWhenItIsNotTheirs) {
    test::FixtureTree tree;
    const std::string folder = tree.folder("shared");
    const OtherPeople caller(::getuid(), test::kPeople);
    ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
    EXPECT_TRUE(othersMayWriteToFolderAt(folder, false, caller));
    EXPECT_FALSE(othersMayReplaceEntriesInFolderAt(folder, caller));
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    EXPECT_TRUE(othersMayReplaceEntriesInFolderAt(folder, caller));
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    // Its owner may rename over any name in a sticky folder of theirs.
    ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
    ASSERT_EQ(::chown(folder.c_str(), test::kOtherPerson, test::kOtherPerson), 0);
    EXPECT_TRUE(othersMayReplaceEntriesInFolderAt(folder, caller));
}

TEST(FolderRights, AFolderItsAclLetsAnotherPersonWriteToIsNoLongerTheOwnersAlone) {
    test::FixtureTree tree;
    const std::string folder = tree.folder("granted");
    const OtherPeople caller(::getuid(), test::kPeople);
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    EXPECT_FALSE(othersMayWriteToFolderAt(folder, false, caller));
    if (const int error = test::grantWritingThroughAcl(folder, test::kOtherPerson))
        GTEST_SKIP() << "the file system keeps no ACLs: " << std::strerror(error);
    EXPECT_TRUE(othersMayWriteToFolderAt(folder, false, caller));
    EXPECT_TRUE(othersMayReplaceEntriesInFolderAt(folder, caller));
    UniqueFd opened;
    ASSERT_EQ(openFolderWithoutLinks(folder, opened), 0); // an O_PATH descriptor reads the ACL as well
    EXPECT_TRUE(othersMayWriteToOpenFolder(opened.get(), caller));
    EXPECT_FALSE(isPrivateFolderOf(opened.get(), caller));
    // Sticky, nobody may rename over the owner's names any more.
    ASSERT_EQ(::chmod(folder.c_str(), 01770), 0);
    EXPECT_FALSE(othersMayReplaceEntriesInFolderAt(folder, caller));
    // The folders above it count too: nothing below a folder another person may rename in is safe.
    ASSERT_EQ(::chmod(folder.c_str(), 0770), 0);
    const std::string inner = tree.folder("granted/inner");
    EXPECT_FALSE(othersMayReplaceEntriesInFolderAt(inner, caller));
    EXPECT_TRUE(othersMayReplaceEntriesOnPathTo(inner, caller));
    EXPECT_FALSE(othersMayReplaceEntriesOnPathTo(tree.folder("private"), caller));
}

} // namespace
} // namespace zn
