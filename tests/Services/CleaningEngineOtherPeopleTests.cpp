#include "Platform/core/Files/PathResolution.h"
#include "Services/CleaningEngine+PrivilegedRemoval.h"
#include "Services/CleaningEngineTestSupport.h"
#include "support/AccessAclFixture.h"
#include "support/AccountsFromText.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/ListedAccounts.h"
#include "support/Privileges.h"
#include "support/RenamingOverNames.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// A second person on the machine: whoever asks, and with whatever rights, nothing of theirs goes.
namespace zn {
namespace {

using test::exists;
using test::itemAt;

constexpr uid_t kCaller = 4242;

std::string real(const std::string& path) {
    return *resolvedPathIfResolvable(path);
}

// The administrator side for `kCaller` with the home `home` in `tree`, on the records.
std::string administratorSideOf(test::FixtureTree& tree, const std::string& home,
                                const std::vector<PrivilegedRemovalRecord>& records,
                                std::shared_ptr<RemovalFileOperations> operations = nullptr,
                                People people = test::kUsualPeople) {
    PrivilegedRemovalContext context;
    context.people = std::move(people);
    if (operations)
        context.fileOperations = std::move(operations);
    context.callingUserId = std::to_string(kCaller);
    context.homeOfUser = [home](uid_t) { return std::optional<std::string>(home); };
    context.leftoverSystemRoot = real(tree.path("system"));
    context.systemFolders = test::fixtureCleaningFolders(tree);
    context.systemFolders.systemRoot = real(tree.path("system"));
    std::istringstream input(encodePrivilegedRemovalRecords(records));
    std::ostringstream output;
    EXPECT_EQ(runPrivilegedRemoval({"zelvanexal", "--privileged-remove"}, input, output, context), 0);
    return output.str().substr(kPrivilegedRemovalStartMarker.size());
}

// The other person: a directory service's user without a local account, nobody, a systemd-homed user past
// UID_MAX, and one inside the usual range. Each is a person to the machine's default rule.
class OtherPeoplesEntries : public ::testing::TestWithParam<uid_t> {
protected:
    void SetUp() override {
        if (!test::runsAsRoot())
            GTEST_SKIP() << test::kNeedsRootToChangeOwners;
        // The caller's own leftover folder that anyone may write to, with another person's folder in it.
        shared = own(tree.folder("home/Library/Caches/com.gone.shared"));
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        sharedOwn = own(tree.file("home/Library/Caches/com.gone.shared/mine.db", 1));
        theirFolder = theirs(tree.folder("home/Library/Caches/com.gone.shared/z2-dir"));
        theirs(tree.file("home/Library/Caches/com.gone.shared/z2-dir/z2-data", 1));
        // The administrator's folder that a group shares, and a member's file written in it since: its
        // members may rename their entries over any name in it, so nothing in it goes.
        teamFolder = real(tree.folder("system/Library/Caches/com.zorblax.studio/db"));
        ASSERT_EQ(::chown(teamFolder.c_str(), 0, test::kSharedGroup), 0);
        ASSERT_EQ(::chmod(teamFolder.c_str(), 02775), 0);
        teamIndex = real(tree.file("system/Library/Caches/com.zorblax.studio/db/index", 1));
        memberFile = theirs(tree.file("system/Library/Caches/com.zorblax.studio/db/team.db", 1));
        // A file another person planted among the caller's caches.
        tool = own(tree.folder("home/Library/Caches/com.acme.tool"));
        own(tree.file("home/Library/Caches/com.acme.tool/cache.bin", 1));
        planted = theirs(tree.file("home/Library/Caches/com.acme.tool/planted", 1));
        // The caller's own leftover, with an entry of a system account (not a person) inside.
        ownLeftover = own(tree.folder("home/Library/Caches/com.gone.own"));
        const std::string service = real(tree.file("home/Library/Caches/com.gone.own/spool", 1));
        ASSERT_EQ(::lchown(service.c_str(), test::kSystemAccount, test::kSystemAccount), 0);
    }

    std::string own(const std::string& path) {
        EXPECT_EQ(::lchown(path.c_str(), kCaller, kCaller), 0);
        return real(path);
    }
    std::string theirs(const std::string& path) {
        EXPECT_EQ(::lchown(path.c_str(), GetParam(), GetParam()), 0);
        return real(path);
    }
    void expectTheirsKeptAndTheRestGone() {
        EXPECT_TRUE(exists(theirFolder + "/z2-data"));
        EXPECT_TRUE(exists(memberFile));
        EXPECT_TRUE(exists(planted));
        EXPECT_FALSE(exists(sharedOwn));
        EXPECT_TRUE(exists(teamIndex));
        EXPECT_FALSE(exists(tool + "/cache.bin"));
        EXPECT_FALSE(exists(ownLeftover));
    }
    std::string administratorSide(const std::vector<PrivilegedRemovalRecord>& records) {
        return administratorSideOf(tree, home, records);
    }

    test::FixtureTree tree;
    std::string home = real(tree.folder("home"));
    std::string shared, sharedOwn, theirFolder, teamFolder, teamIndex, memberFile, tool, planted, ownLeftover;
};

TEST_P(OtherPeoplesEntries, TheAdministratorSideKeepsThemAndRemovesTheRest) {
    const std::string report = administratorSide({{std::nullopt, shared},
                                                  {std::nullopt, teamFolder},
                                                  {std::nullopt, tool},
                                                  {std::nullopt, ownLeftover}});
    expectTheirsKeptAndTheRestGone();
    const PrivilegedRemovalReport said = decodePrivilegedRemovalReport(report);
    EXPECT_EQ(said.removed, std::set<std::string>{ownLeftover});
    EXPECT_EQ(said.kept,
              (std::map<std::string, KeptEntry>{{shared, {theirFolder}},
                                                {teamFolder, {teamFolder, KeptBecause::sharedWithOtherUsers}},
                                                {tool, {planted}}}));
}

TEST_P(OtherPeoplesEntries, TheOrdinaryPassKeepsThemAndSaysSo) {
    CleaningEngineOptions options;
    options.systemFolders = test::fixtureCleaningFolders(tree);
    options.callingUser = kCaller;
    options.people = test::kUsualPeople;
    CleaningEngine engine(home, options);
    const CleaningResult result =
        engine.cleanItems({itemAt(shared), itemAt(teamFolder), itemAt(tool), itemAt(ownLeftover)}, {});
    expectTheirsKeptAndTheRestGone();
    EXPECT_EQ(result.deletedPaths, std::set<std::string>{ownLeftover});
    EXPECT_TRUE(result.deferredToAdmin.empty()) << "no password removes what is another person's";
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(result.keptForOtherUsers,
              (std::vector<KeptItem>{{shared, {theirFolder}},
                                     {teamFolder, {teamFolder, KeptBecause::sharedWithOtherUsers}},
                                     {tool, {planted}}}));
}

TEST_P(OtherPeoplesEntries, OnlyARealBundleOfTheMachinesApplicationsIsTheMachinesWhoeverInstalledIt) {
    // The machine's: a bundle a person installed in the machine's applications folder goes whole.
    const std::string machineBundle = theirs(tree.folder("system/Applications/Team/b-own.app"));
    theirs(tree.folder("system/Applications/Team/b-own.app/Contents"));
    theirs(tree.file("system/Applications/Team/b-own.app/Contents/Info.plist", 1));
    // Not the machine's: a bundle in the caller's own applications folder, and a plain folder named as one.
    const std::string ownBundle = own(tree.folder("home/Applications/Tool.app"));
    own(tree.folder("home/Applications/Tool.app/Contents"));
    const std::string theirInfo = theirs(tree.file("home/Applications/Tool.app/Contents/Info.plist", 1));
    const std::string notes = own(tree.folder("system/Applications/notes.app"));
    theirs(tree.folder("system/Applications/notes.app/b-sub"));
    const std::string theirNote = theirs(tree.file("system/Applications/notes.app/b-sub/b.txt", 1));

    const std::string report = administratorSide({{CleaningCategory::systemJunk, machineBundle},
                                                  {CleaningCategory::systemJunk, ownBundle},
                                                  {CleaningCategory::systemJunk, notes}});
    const PrivilegedRemovalReport said = decodePrivilegedRemovalReport(report);
    EXPECT_EQ(said.removed, std::set<std::string>{machineBundle});
    EXPECT_FALSE(exists(machineBundle));
    EXPECT_EQ(said.kept,
              (std::map<std::string, KeptEntry>{{ownBundle, {theirInfo}}, {notes, {notes + "/b-sub"}}}));
    EXPECT_TRUE(exists(theirInfo));
    EXPECT_TRUE(exists(theirNote));
}

// Another person renames files of their own over the names in a folder of the caller's item, right after
// the removal looks at each: where the folder has no sticky bit, nothing in it may go by its name. The
// folder's group is one the person is listed in, or the caller's own, which is the person's primary group
// ("useradd -N -g <caller's group>").
class RenamedOverNames : public ::testing::TestWithParam<std::pair<mode_t, gid_t>> {
protected:
    void SetUp() override {
        if (!test::runsAsRoot())
            GTEST_SKIP() << test::kNeedsRootToChangeOwners;
        race = real(tree.folder("home/Library/Caches/com.race.1"));
        for (int i = 0; i < 20; ++i)
            handToCaller(tree.file("home/Library/Caches/com.race.1/f" + std::to_string(i), 1));
        handToCaller(tree.folder("home/Library/Caches/com.race.1/E"));
        handToCaller(tree.file("home/Library/Caches/com.race.1/E/inside", 1));
        ASSERT_EQ(::chown(race.c_str(), kCaller, group()), 0);
        ASSERT_EQ(::chmod(race.c_str(), GetParam().first), 0);
        test::RenamingOverNames::makeStash(stash, kStashSize, test::kOtherPerson, group());
        operations = std::make_shared<test::RenamingOverNames>(race, stash, test::kOtherPerson, group());
    }
    gid_t group() const { return GetParam().second; }
    static People people() {
        return People{1000, 1000,
                      std::make_shared<test::ListedAccounts>(
                          std::vector<Account>{{"a", kCaller, kCaller}, {"c", test::kOtherPerson, kCaller}},
                          std::vector<AccountGroup>{{kCaller, {}}, {test::kSharedGroup, {"c"}}})};
    }
    static void handToCaller(const std::string& path) {
        ASSERT_EQ(::lchown(path.c_str(), kCaller, kCaller), 0);
    }
    bool isSticky() const { return (GetParam().first & S_ISVTX) != 0; }
    // The person's files, wherever they are now: none of them may have gone.
    int theirFilesLeft() const {
        int count = 0;
        for (const std::string& folder : {stash, race})
            for (int i = 0; i < 20 + kStashSize; ++i) {
                struct stat info;
                for (const std::string& name : {std::to_string(i), "f" + std::to_string(i)})
                    if (::lstat((folder + "/" + name).c_str(), &info) == 0 &&
                        info.st_uid == test::kOtherPerson)
                        ++count;
            }
        return count;
    }
    void expectOutcome(bool keptWhole) {
        EXPECT_EQ(theirFilesLeft(), kStashSize);
        if (isSticky()) {
            EXPECT_EQ(operations->renamed(), 0) << "a sticky folder lets nobody rename over another's names";
            EXPECT_FALSE(test::exists(race));
        } else {
            EXPECT_TRUE(keptWhole);
            EXPECT_TRUE(test::exists(race + "/f0"));
            EXPECT_TRUE(test::exists(race + "/E/inside"));
        }
    }

    static constexpr int kStashSize = 40;
    test::FixtureTree tree;
    std::string home = real(tree.folder("home"));
    std::string race;
    std::string stash = tree.path("stash");
    std::shared_ptr<test::RenamingOverNames> operations;
};

TEST_P(RenamedOverNames, TheOrdinaryPassTakesNothingByNameFromAFolderOthersMayRenameInto) {
    CleaningEngineOptions options;
    options.systemFolders = test::fixtureCleaningFolders(tree);
    options.callingUser = kCaller;
    options.people = people();
    options.fileOperations = operations;
    const CleaningResult result = CleaningEngine(home, options).cleanItems({itemAt(race)}, {});
    const std::vector<KeptItem> keptWhole{{race, {race, KeptBecause::sharedWithOtherUsers}}};
    expectOutcome(result.keptForOtherUsers == keptWhole);
    EXPECT_EQ(result.deletedPaths.contains(race), isSticky());
}

TEST_P(RenamedOverNames, TheAdministratorSideTakesNothingByNameFromAFolderOthersMayRenameInto) {
    const PrivilegedRemovalReport said = decodePrivilegedRemovalReport(
        administratorSideOf(tree, home, {{std::nullopt, race}}, operations, people()));
    expectOutcome(said.kept ==
                  std::map<std::string, KeptEntry>{{race, {race, KeptBecause::sharedWithOtherUsers}}});
    EXPECT_EQ(said.removed.contains(race), isSticky());
}

// Who may write to a folder is judged by people other than the caller, on every folder of an item's path.
// The caller "a" (kCaller), another person "b" (kOtherPerson), "c" made by "useradd -N -g a c" (its primary
// group is a's, which lists nobody), and the machine's log group with its service account.
class SharedFolders : public ::testing::Test {
protected:
    static constexpr gid_t kCallerGroup = kCaller;
    static constexpr uid_t kC = 5000, kSyslog = 104;
    static constexpr gid_t kSyslogGroup = 110;

    void SetUp() override {
        if (!test::runsAsRoot())
            GTEST_SKIP() << test::kNeedsRootToChangeOwners;
        handToCaller(home);
    }

    // The accounts of the machine, with or without c, and with the log group holding b or only its service.
    static People people(bool withC, bool personInLogGroup = false) {
        std::vector<Account> accounts{{"a", kCaller, kCallerGroup},
                                      {"b", test::kOtherPerson, test::kOtherPerson},
                                      {"syslog", kSyslog, kSyslogGroup}};
        if (withC)
            accounts.push_back({"c", kC, kCallerGroup});
        std::vector<std::string> logMembers{"syslog"};
        if (personInLogGroup)
            logMembers.push_back("b");
        return People{
            1000, 1000,
            std::make_shared<test::ListedAccounts>(
                accounts, std::vector<AccountGroup>{{kCallerGroup, {}}, {kSyslogGroup, logMembers}})};
    }
    std::string handToCaller(const std::string& path, mode_t mode = 0) {
        EXPECT_EQ(::lchown(path.c_str(), kCaller, kCallerGroup), 0);
        if (mode)
            EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return real(path);
    }
    // The caller's own tree at `relative`, with a file in it.
    std::string callersFolder(const std::string& relative, mode_t mode = 0755) {
        const std::string folder = handToCaller(tree.folder(relative), mode);
        handToCaller(tree.file(relative + "/data", 1));
        return folder;
    }
    CleaningResult ordinaryPass(const std::vector<std::string>& paths, const People& machine,
                                CleaningCategory category = CleaningCategory::userCache) {
        CleaningEngineOptions options;
        options.systemFolders = test::fixtureCleaningFolders(tree);
        options.callingUser = kCaller;
        options.people = machine;
        std::vector<CleanableItem> items;
        for (const std::string& path : paths)
            items.push_back(itemAt(path, 1, category));
        return CleaningEngine(home, options).cleanItems(items, {});
    }
    PrivilegedRemovalReport administratorSide(const std::vector<std::string>& paths, const People& machine,
                                              CleaningCategory category = CleaningCategory::userCache) {
        std::vector<PrivilegedRemovalRecord> records;
        for (const std::string& path : paths)
            records.push_back({category, path});
        return decodePrivilegedRemovalReport(administratorSideOf(tree, home, records, nullptr, machine));
    }

    test::FixtureTree tree;
    std::string home = real(tree.folder("home"));
};

TEST_F(SharedFolders, AFolderOfTheCallersGroupIsSharedWhenAnotherAccountHasThatGroupAsItsPrimary) {
    const std::string grouped = callersFolder("home/Library/Caches/com.grp", 02775);
    const std::vector<KeptItem> keptWhole{{grouped, {grouped, KeptBecause::sharedWithOtherUsers}}};
    EXPECT_EQ(ordinaryPass({grouped}, people(true)).keptForOtherUsers, keptWhole);
    EXPECT_EQ(administratorSide({grouped}, people(true)).kept,
              (std::map<std::string, KeptEntry>{{grouped, {grouped, KeptBecause::sharedWithOtherUsers}}}));
    EXPECT_TRUE(exists(grouped + "/data"));
    // Without c the group is a's alone: a home made under the mask 002 is cleaned.
    EXPECT_EQ(ordinaryPass({grouped}, people(false)).deletedPaths, std::set<std::string>{grouped});
    const std::string again = callersFolder("home/Library/Caches/com.grp2", 02775);
    EXPECT_EQ(administratorSide({again}, people(false)).removed, std::set<std::string>{again});
}

// The machine's accounts as the system reads them, given as text: b may take the group of a's home through
// the group shadow database alone, as a second account bearing a name the group lists, or as a member of a
// group a directory fills behind "group:files sss". Nothing below the home goes on either pass. On a machine
// whose accounts come from a directory, a's personal group is a's: a cache made under the mask 002 goes.
TEST_F(SharedFolders, TheGroupOfAFolderIsJudgedFromTheAccountsAsTheSystemReadsThem) {
    constexpr gid_t kTeam = 3000;
    const std::string a = "a:x:" + std::to_string(kCaller) + ":" + std::to_string(kCaller) + "::/h:/bin/sh\n";
    const std::string b = "b:x:" + std::to_string(test::kOtherPerson) + ":1::/h:/bin/sh\n";
    const auto machine = [](const test::AccountTexts& texts) {
        return People{1000, 1000, test::accountsFromText(texts)};
    };
    const std::string directory = "passwd: sss files systemd\ngroup: sss files systemd\n";
    const std::string personal = "a:x:" + std::to_string(kCaller) + ":\n";
    const std::vector<std::pair<std::string, People>> bInTeam{
        {"gshadow member", machine({a + b, "team:x:3000:\n", "team:!::b\n"})},
        {"gshadow administrator", machine({a + b, "team:x:3000:\n", "team:!:b:\n"})},
        {"a name two accounts bear", machine({a + "svc:x:120:120::/:/bin/false\n" + b + "svc:x:" +
                                                  std::to_string(test::kOtherPerson) + ":1::/:/bin/sh\n",
                                              "team:x:3000:svc\n"})},
        {"a directory's group", machine({a + b, "", "", "group:files sss\n", "", "team:x:3000:a,b\n"})},
        {"any group but a's own on a directory", machine({"", "", "", directory, a + b, personal})},
    };
    handToCaller(home, 02775);
    ASSERT_EQ(::chown(home.c_str(), kCaller, kTeam), 0);
    const std::string cache = callersFolder("home/.cache/Code");
    for (const auto& [how, people] : bInTeam) {
        EXPECT_EQ(ordinaryPass({cache}, people).keptForOtherUsers,
                  (std::vector<KeptItem>{{cache, {cache, KeptBecause::inFolderOfOtherUsers, home}}}))
            << how;
        EXPECT_EQ(
            administratorSide({cache}, people).kept,
            (std::map<std::string, KeptEntry>{{cache, {cache, KeptBecause::inFolderOfOtherUsers, home}}}))
            << how;
    }
    EXPECT_TRUE(exists(cache + "/data"));
    EXPECT_EQ(ordinaryPass({cache}, machine({a + b, "team:x:3000:\n", "team:!::\n"})).deletedPaths,
              std::set<std::string>{cache});

    // The caller's personal group on a machine whose accounts come from a directory: both passes clean.
    const People onDirectory = machine({"", "", "", directory, a + b, personal});
    ASSERT_EQ(::chown(home.c_str(), kCaller, kCaller), 0);
    const std::string mine = callersFolder("home/.cache/app", 02775);
    const std::string again = callersFolder("home/.cache/app2", 02775);
    EXPECT_EQ(ordinaryPass({mine}, onDirectory).deletedPaths, std::set<std::string>{mine});
    EXPECT_EQ(administratorSide({again}, onDirectory).removed, std::set<std::string>{again});
}

TEST_F(SharedFolders, NothingGoesBelowAFolderOfThePathAnotherPersonMayRenameEntriesIn) {
    const std::string code = callersFolder("home/.cache/Code");
    callersFolder("home/.config/Code/User");
    const std::string settings = handToCaller(tree.textFile("home/.config/Code/User/settings.json", "mine"));
    handToCaller(tree.path("home/.cache"));
    handToCaller(tree.path("home/.config"));
    // b swaps ~/.cache and ~/.config after the scan listed ~/.cache/Code.
    const auto swapCacheAndConfig = [&] {
        ASSERT_EQ(::renameat2(AT_FDCWD, (home + "/.cache").c_str(), AT_FDCWD, (home + "/.config").c_str(),
                              RENAME_EXCHANGE),
                  0);
    };
    swapCacheAndConfig();
    const std::vector<KeptItem> keptBelowHome{{code, {code, KeptBecause::inFolderOfOtherUsers, home}}};
    const std::map<std::string, KeptEntry> keptBelowHomeReport{
        {code, {code, KeptBecause::inFolderOfOtherUsers, home}}};
    {
        // The home lets b write through its ACL; or it is a's group's under the mask 002, and c is in it.
        if (const int error = test::grantWritingThroughAcl(home, test::kOtherPerson))
            GTEST_SKIP() << "the file system keeps no ACLs: " << std::strerror(error);
        EXPECT_EQ(ordinaryPass({code}, people(false)).keptForOtherUsers, keptBelowHome);
        EXPECT_EQ(administratorSide({code}, people(false)).kept, keptBelowHomeReport);
        ASSERT_EQ(::removexattr(home.c_str(), "system.posix_acl_access"), 0);
    }
    handToCaller(home, 02775);
    EXPECT_EQ(ordinaryPass({code}, people(true)).keptForOtherUsers, keptBelowHome);
    EXPECT_EQ(administratorSide({code}, people(true)).kept, keptBelowHomeReport);
    EXPECT_TRUE(exists(code + "/User/settings.json")) << "a's settings, where the cache was";

    // A home of the caller's alone, where nobody else could have swapped anything: its cache is cleaned.
    swapCacheAndConfig();
    EXPECT_EQ(ordinaryPass({code}, people(false)).deletedPaths, std::set<std::string>{code});
    EXPECT_TRUE(exists(settings));
}

TEST_F(SharedFolders, TheMachinesOwnGroupLetsNoPersonInUnlessOneIsInIt) {
    const std::string log = real(tree.folder("system/var/log"));
    ASSERT_EQ(::chown(log.c_str(), 0, kSyslogGroup), 0);
    ASSERT_EQ(::chmod(log.c_str(), 0775), 0);
    const std::string syslog = real(tree.file("system/var/log/syslog.1", 1));
    const std::string kernel = real(tree.file("system/var/log/kern.log.2.gz", 1));
    const std::string rotated = real(tree.file("system/var/log/auth.log.1", 1));
    const auto systemJunk = CleaningCategory::systemJunk;
    // With b in the log group, b could rename over the logs' names: they stay, and the message says where.
    EXPECT_EQ(
        administratorSide({rotated}, people(false, true), systemJunk).kept,
        (std::map<std::string, KeptEntry>{{rotated, {rotated, KeptBecause::inFolderOfOtherUsers, log}}}));
    EXPECT_TRUE(exists(rotated));
    // The service's group alone holds nobody: they go on both passes.
    EXPECT_EQ(ordinaryPass({syslog}, people(false), systemJunk).deletedPaths, std::set<std::string>{syslog});
    EXPECT_EQ(administratorSide({kernel, rotated}, people(false), systemJunk).removed,
              (std::set<std::string>{kernel, rotated}));
}

TEST_F(SharedFolders, AFolderOfAnotherPersonsOwnIsTheirsToChangeWhateverItsMode) {
    // b's own folder among a's caches, holding hard links to a's files under names b may rename over.
    const std::string theirs = real(tree.folder("home/Library/Caches/b-folder"));
    ASSERT_EQ(::chown(theirs.c_str(), test::kOtherPerson, test::kOtherPerson), 0);
    const std::string mine = callersFolder("home/Library/Caches/com.mine") + "/data";
    const std::string link = theirs + "/data";
    ASSERT_EQ(::link(mine.c_str(), link.c_str()), 0);
    const std::map<std::string, KeptEntry> keptInTheirs{
        {link, {link, KeptBecause::inFolderOfOtherUsers, theirs}}};
    EXPECT_EQ(administratorSide({link}, people(false)).kept, keptInTheirs);
    EXPECT_EQ(ordinaryPass({link}, people(false)).keptForOtherUsers,
              (std::vector<KeptItem>{{link, {link, KeptBecause::inFolderOfOtherUsers, theirs}}}));
    EXPECT_TRUE(exists(link));
    // The caller's own folder of the same mode: the link goes.
    handToCaller(theirs);
    EXPECT_EQ(administratorSide({link}, people(false)).removed, std::set<std::string>{link});
}

INSTANTIATE_TEST_SUITE_P(Modes, RenamedOverNames,
                         ::testing::Values(std::pair{mode_t{0777}, test::kSharedGroup},
                                           std::pair{mode_t{02775}, test::kSharedGroup},
                                           std::pair{mode_t{02775}, gid_t{kCaller}},
                                           std::pair{mode_t{01777}, test::kSharedGroup}));

INSTANTIATE_TEST_SUITE_P(People, OtherPeoplesEntries,
                         ::testing::Values(test::kOtherPerson, uid_t{65534}, uid_t{60100}, uid_t{1002}));

} // namespace
} // namespace zn
