/*
 * Checks which paths AppPathFinder offers for removal when one application is chosen. Each test
 * builds a throwaway tree laid out like a Mac home and system root with FixtureTree. It injects
 * every search root through Locations, the condition tables from makeAppConditions and
 * makeSkipConditions, and a Surroundings that names the installed applications, the people, the
 * searching user and the running program's places. findPaths returns a std::set, so each test
 * compares the whole result with an exact expected set. A table of application families is run
 * twice, alone and then with its siblings' bundles written, using AppInfoFetcher to build the
 * installed list. Tests that change owners, ACLs or mounts skip unless run as root.
 */
#include "Logic/Scanning/AppInfoFetcher.h"
#include "Logic/Scanning/AppPathFinder.h"
#include "Platform/core/Processes/MainQueue.h"
#include "support/AccessAclFixture.h"
#include "support/FixtureTree.h"
#include "support/InfoPlistText.h"
#include "support/Patience.h"
#include "support/Privileges.h"
#include "support/ScopedBindMount.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zn {
namespace {

using Paths = std::set<std::string>;

// Returns the text of a container-manager metadata property list whose MCMMetadataIdentifier key
// holds `identifier`. The identifier is spliced in without XML escaping, so callers pass plain
// identifiers only. Written to a container's hidden metadata file, it lets the finder tie a
// container with a meaningless folder name to an application by its content rather than by its
// name.
std::string containerMetadata(const std::string& identifier) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>MCMMetadataIdentifier</key><string>" +
           identifier + "</string></dict></plist>\n";
}

// A home folder and a system root laid out like a Mac's, searched with every root injected.
class AppPathFinderTest : public ::testing::Test {
protected:
    // Lays out the standard Library folders under the home, a system Application Support folder,
    // and two bundles with 100-byte Info.plist files. Every search root therefore exists before a
    // test adds its own entries, and a test that expects nothing beyond the bundle still walks
    // real folders.
    void SetUp() override {
        home = tree.folder("home");
        sys = tree.folder("sys");
        // The five folders are created empty; a test adds files under them to make candidates.
        // Because they are standard folders, the tests expect them never to be offered themselves.
        for (const char* folder : {"Preferences", "Caches", "Application Support", "Containers", "Logs"})
            tree.folder(std::string("home/Library/") + folder);
        // Documents is a plain search root; DepthsParentRuleAndTopLevelPruning shows it is listed
        // to a shallower depth than the Library.
        tree.folder("home/Documents");
        tree.folder("sys/Library/Application Support");
        // The bundle of the application most tests remove, so that its path exists on disk when
        // the finder checks it.
        tree.file("sys/Applications/Foo Bar.app/Contents/Info.plist", 100);
        // A second bundle in the same Applications folder, present in every test.
        tree.file("sys/Applications/Other.app/Contents/Info.plist", 100);
    }

    // The application most tests search for. Its bundle path points at the bundle SetUp creates,
    // and both optional fields are left empty.
    AppPathFinder::AppInfo fooBar() const {
        return {"Foo Bar", "com.foo.bar", sys + "/Applications/Foo Bar.app", std::nullopt, std::nullopt};
    }
    // Builds an AppInfo whose bundle lies in the system Applications folder under `name` plus
    // ".app". For example, appAt("Zorblax", "com.acme.zorblax") gives sys +
    // "/Applications/Zorblax.app". It creates nothing on disk, so tests that need the bundle
    // present create it themselves.
    AppPathFinder::AppInfo appAt(const std::string& name, const std::string& identifier) const {
        return {name, identifier, sys + "/Applications/" + name + ".app", std::nullopt, std::nullopt};
    }
    // Roots in the order Locations takes them: home, system root, the caches folder and a
    // temporary folder. The temporary root is empty unless a test passes one;
    // EmptyAndRelativeRootsListNothing passes a relative one on purpose.
    Locations locations(const std::string& tempDir = "") const {
        return Locations({home, sys, home + "/Library/Caches", tempDir});
    }
    // Rebuilt on each call from the current home and system paths, so a test can copy the result,
    // append its own conditions, and leave other calls untouched.
    AppPathFinder::Tables tables() const { return {makeAppConditions(home), makeSkipConditions(home, sys)}; }
    // With workers at 0 the finder chooses its own worker count. Tests also pass 1 and 8 and
    // expect an identical set, so the result must not depend on how the walk is split.
    Paths find(const AppPathFinder::AppInfo& app, unsigned workers = 0,
               AppPathFinder::Sensitivity sensitivity = AppPathFinder::Sensitivity::enhanced) const {
        // A fresh finder for each call. Nothing carries over between two finds except the files on
        // disk.
        return AppPathFinder(app, locations(), sensitivity, tables(), surroundings(), workers).findPaths();
    }
    // Turns a home-relative path into the absolute form the finder returns, for building expected
    // sets.
    std::string h(const std::string& relative) const { return home + "/" + relative; }
    // Searched beside the `installed` applications, whose bundles are laid out first.
    Paths findBeside(const AppPathFinder::AppInfo& app,
                     const std::vector<AppPathFinder::AppInfo>& installed) {
        // Creates each installed bundle as a folder by stripping the tree root and its separator
        // from the absolute path. For example, with root "/t/r" the path
        // "/t/r/sys/Applications/A.app" becomes "sys/Applications/A.app". Every installed path
        // must therefore lie under the tree root.
        for (const auto& other : installed)
            tree.folder(other.path.substr(tree.root().size() + 1));
        // Starts from the usual people so that only the installed list differs from an ordinary
        // find.
        AppPathFinder::Surroundings beside = surroundings();
        beside.installedApps = installed;
        return AppPathFinder(app, locations(), AppPathFinder::Sensitivity::enhanced, tables(), beside)
            .findPaths();
    }
    // The searching user among the people the tests describe.
    static AppPathFinder::Surroundings surroundings(const People& people = test::kUsualPeople) {
        AppPathFinder::Surroundings surroundings;
        surroundings.people = people;
        return surroundings;
    }

    // Owns the temporary directory every path in the test lives under; gtest builds a new fixture
    // for each test, so each test starts from an empty tree.
    test::FixtureTree tree;
    // Absolute path of the home folder, set in SetUp.
    std::string home;
    // Absolute path of the system root, set in SetUp.
    std::string sys;
};

TEST_F(AppPathFinderTest, FindsTheBundlePreferencesCachesAndVendorFolder) {
    // Named by the identifier, so it is offered as the file itself.
    tree.file("home/Library/Preferences/com.foo.bar.plist", 10);
    // Another identifier in the same folder, which must stay out of the result.
    tree.file("home/Library/Preferences/com.other.app.plist", 10);
    // Desktop view-settings files are dropped wherever they lie; this test places them in every
    // folder whose entries it checks.
    tree.file("home/Library/Preferences/.DS_Store", 10);
    // Two files under a folder named by the identifier; the expected set lists the folder, not the
    // files.
    tree.file("home/Library/Caches/com.foo.bar/Cache.db", 10);
    tree.file("home/Library/Caches/com.foo.bar/fsCachedData/0A1B", 10);
    tree.file("home/Library/Caches/.DS_Store", 10);
    // A file under a vendor folder; only the application's own subfolder is expected, because the
    // vendor folder also holds a view-settings file.
    tree.file("home/Library/Application Support/Vendor/Foo Bar/state.json", 10);
    tree.file("home/Library/Application Support/Vendor/.DS_Store", 10);
    // A sibling vendor folder with no matching name, which must not be offered.
    tree.file("home/Library/Application Support/Unrelated/data", 10);
    // Excluded places: not descended into, skipped by name, or under a credential path.
    tree.file("home/Library/Mail/V10/Foo Bar Attachment.pdf", 10);
    // The identifier with its dots written as tildes, inside a folder the walk leaves out.
    tree.file("home/Library/Mobile Documents/com~foo~bar/notes", 10);
    // A matching name inside a password-manager entry, which the skip tables keep.
    tree.file("home/Library/Caches/com.apple.passwordmanager.foobar", 10);
    tree.file("home/.config/foobar/config.json", 10);
    tree.file("home/.config/com.foo.bar.json", 10);
    // An unrelated document, present only so that the Documents root has something to list.
    tree.file("home/Documents/Report.pdf", 10);

    // The vendor folder holds the file manager's view settings too, which are no application's: only
    // Foo Bar's own folder in it is offered.
    const Paths expected = {sys + "/Applications/Foo Bar.app", h("Library/Preferences/com.foo.bar.plist"),
                            h("Library/Caches/com.foo.bar"), h("Library/Application Support/Vendor/Foo Bar")};
    // Default worker count: the expected set has exactly the bundle, the preference file, the
    // cache folder and the application's folder inside the vendor folder.
    EXPECT_EQ(find(fooBar()), expected);
    // One worker must give the same set, so ordering between workers cannot change the result.
    EXPECT_EQ(find(fooBar(), 1), expected);
}

TEST_F(AppPathFinderTest, ContainerNamedByItsMetadata) {
    // A UUID-shaped container whose metadata names the identifier exactly: it is offered although
    // its name says nothing.
    tree.textFile("home/Library/Containers/0D9F43A1-7A0B-4C59-9B19-1E3A1CC2A0F1/"
                  ".com.apple.containermanagerd.metadata.plist",
                  containerMetadata("com.foo.bar"));
    // The same identifier in upper case inside the metadata. It is not offered, so the metadata
    // match is case-sensitive.
    tree.textFile("home/Library/Containers/5C0B1E7D-2F44-4E1A-8D7E-7C0FD1E5A2B3/"
                  ".com.apple.containermanagerd.metadata.plist",
                  containerMetadata("COM.FOO.BAR")); // another case: not this application
    // UUID-shaped but without metadata, so there is nothing to tie it to the application.
    tree.folder("home/Library/Containers/9E2A6B55-0C3D-4F8E-A1B2-C3D4E5F60718"); // no metadata
    // Matching metadata is not enough when the folder name is not UUID-shaped.
    tree.textFile("home/Library/Containers/short-name/.com.apple.containermanagerd.metadata.plist",
                  containerMetadata("com.foo.bar"));            // not shaped like a UUID
    // A folder named by the identifier in different case is still offered. Matching by folder name
    // ignores case, while matching by metadata content does not.
    tree.file("home/Library/Containers/Com.Foo.Bar/Data/x", 1); // the identifier as its name

    // Only the exact-metadata UUID container and the name-matched container are expected next to
    // the bundle.
    EXPECT_EQ(find(fooBar()), (Paths{sys + "/Applications/Foo Bar.app",
                                     h("Library/Containers/0D9F43A1-7A0B-4C59-9B19-1E3A1CC2A0F1"),
                                     h("Library/Containers/Com.Foo.Bar")}));
}

TEST_F(AppPathFinderTest, MailIsNeverMatchedByItsNameAlone) {
    // A bundle for an application whose name is also the name of a Library folder and of words in
    // unrelated folders.
    tree.file("sys/Applications/Mail.app/Contents/Info.plist", 1);
    // The Library's own folder of that name must not be offered for its name.
    tree.file("home/Library/Mail/V10/MailData/Envelope Index", 10);
    tree.file("home/Library/Caches/Mail/x", 1);
    // A document folder whose name begins with the same word, which is also not offered.
    tree.file("home/Documents/Mail Archive/x", 1);
    // Entries named by the identifier are the only ones expected.
    tree.file("home/Library/Preferences/com.apple.mail.plist", 10);
    tree.folder("home/Library/Containers/com.apple.mail");

    // Expected: the bundle, the preference file and the container, all reached by identifier. None
    // of the three name-matched folders appear.
    EXPECT_EQ(find(appAt("Mail", "com.apple.mail")),
              (Paths{sys + "/Applications/Mail.app", h("Library/Preferences/com.apple.mail.plist"),
                     h("Library/Containers/com.apple.mail")}));
}

TEST_F(AppPathFinderTest, NeverReportsLibraryFoldersOrSearchRoots) {
    // A folder named by the identifier inside Application Support, which is expected.
    tree.folder("home/Library/Application Support/com.example.support");
    // A shared Application Support folder under the system root, which must not be offered
    // although the application is named "Support".
    tree.folder("sys/Users/Shared/Library/Application Support");
    // A nested "Support" folder two levels into Caches, which is expected.
    tree.folder("home/Library/Caches/com.google.Keystone/Support");
    // An application called "Support" matches "Application Support" by name.
    EXPECT_EQ(find(appAt("Support", "com.example.support")),
              (Paths{sys + "/Applications/Support.app", h("Library/Application Support/com.example.support"),
                     h("Library/Caches/com.google.Keystone/Support")}));

    // A preference file for an application named "Library": the Library folders themselves must
    // never be offered.
    tree.file("home/Library/Preferences/org.example.library.plist", 1);
    // Only the bundle and the preference file are expected, not the home Library folder that the
    // name matches.
    EXPECT_EQ(find(appAt("Library", "org.example.library")),
              (Paths{sys + "/Applications/Library.app", h("Library/Preferences/org.example.library.plist")}));

    // A search root of its own ("com.google.Keystone" inside Caches) is not offered either.
    EXPECT_EQ(find(appAt("Keystone", "com.example.keystone")), (Paths{sys + "/Applications/Keystone.app"}));
}

TEST_F(AppPathFinderTest, DepthsParentRuleAndTopLevelPruning) {
    // The parent is named like a standard folder, so the file itself is offered instead of its
    // parent. The name "FooBar" without a space still matches the application named "Foo Bar".
    tree.file("home/Library/Application Support/Caches/FooBar.db", 1); // parent is a standard name
    // One level into Documents, which is offered.
    tree.file("home/Documents/a/FooBar.txt", 1);
    // Two levels into Documents, which is past the depth listed under a plain root and so is not
    // offered.
    tree.file("home/Documents/a/b/FooBar.txt", 1); // deeper than a plain root is listed
    // A Library subfolder the walk leaves out by name, so nothing in it is found.
    tree.file("home/Library/Safari/FooBar.plist", 1);
    // The same name in lower case is walked, so leaving folders out by name is case-sensitive.
    tree.file("home/Library/safari/FooBar.plist", 1); // another case: descended into
    // A file in a vendor folder under Logs; the expected set lists the vendor folder, by the
    // parent rule.
    tree.file("home/Library/Logs/Vendor/FooBar.log", 1);
    // Three levels below Logs, beyond every listed depth, so it is not found.
    tree.file("home/Library/Logs/Other/Deep/FooBar.log", 1); // below every listed level

    // The expected set mixes single files, a walked folder's file and a lifted vendor folder.
    EXPECT_EQ(
        find(fooBar()),
        (Paths{sys + "/Applications/Foo Bar.app", h("Library/Application Support/Caches/FooBar.db"),
               h("Documents/a/FooBar.txt"), h("Library/safari/FooBar.plist"), h("Library/Logs/Vendor")}));
}

TEST_F(AppPathFinderTest, SameTreeSameResultWhateverTheTiming) {
    // Reached by three roots: the home Library reports the vendor folder by the parent rule, the Caches
    // root (twice, as caches folder) reports the item itself.
    tree.file("home/Library/Caches/Vendor/Foo Bar/blob", 1);
    // Forty extra folders give eight workers enough entries to interleave differently from run to
    // run.
    for (int i = 0; i < 40; ++i)
        tree.file("home/Library/Caches/filler" + std::to_string(i) + "/x", 1);
    // The merged result must be the vendor folder alone; the deeper item that the Caches root
    // reports is not expected next to it.
    const Paths expected = {sys + "/Applications/Foo Bar.app", h("Library/Caches/Vendor")};
    // Twenty runs with eight workers and with one compare against the same set, so any ordering
    // dependence in how roots' findings are merged shows up as a failed run number.
    for (int run = 0; run < 20; ++run) {
        EXPECT_EQ(find(fooBar(), 8), expected) << "run " << run;
        EXPECT_EQ(find(fooBar(), 1), expected) << "run " << run;
    }
}

TEST_F(AppPathFinderTest, TrashRuleAndSymbolicLinks) {
    // A bundle inside the home's Trash files folder.
    tree.file("home/.local/share/Trash/files/Baz Qux.app/Contents/Info.plist", 1);
    // The path carries a trailing slash; the later expectation lists it without one, so the finder
    // normalises it.
    const AppPathFinder::AppInfo trashed = {
        "Baz Qux", "com.baz.qux", h(".local/share/Trash/files/Baz Qux.app/"), std::nullopt, std::nullopt};
    // With nothing else named like it, a trashed application is expected to give an empty set, not
    // even its bundle.
    EXPECT_EQ(find(trashed), Paths{});
    // The Trash of another data home, and the Trash of another mount.
    tree.file("data/Trash/files/Baz Qux.app/Contents/Info.plist", 1);
    const AppPathFinder::AppInfo inData = {
        "Baz Qux", "com.baz.qux", tree.path("data/Trash/files/Baz Qux.app"), std::nullopt, std::nullopt};
    // The fifth argument adds that data folder as a root. With it, the Trash inside is treated
    // like the home's and nothing is offered.
    const Locations withData({home, sys, home + "/Library/Caches", "", tree.path("data")});
    EXPECT_EQ(AppPathFinder(inData, withData, AppPathFinder::Sensitivity::enhanced, tables()).findPaths(),
              Paths{});
    // With the default roots the same folder is no data home, so the bundle is offered as an
    // ordinary path.
    EXPECT_EQ(find(inData), Paths{inData.path});
    // A per-user Trash on another mount, named with a uid suffix, which also gives an empty set.
    tree.file("usb/.Trash-1000/files/Baz Qux.app/Contents/Info.plist", 1);
    const AppPathFinder::AppInfo onMount = {
        "Baz Qux", "com.baz.qux", tree.path("usb/.Trash-1000/files/Baz Qux.app"), std::nullopt, std::nullopt};
    EXPECT_EQ(find(onMount), Paths{});

    // A folder outside the home named like the application, reachable only through links.
    tree.file("outside/Baz Qux Data/secret", 1);
    // A link from Documents whose target must not be walked, so the folder behind it is not
    // reported.
    tree.symlink("home/Documents/linked", tree.path("outside"));
    // A link in Caches whose own name matches: it is offered as the link path.
    tree.symlink("home/Library/Caches/bazqux-link", tree.path("outside"));
    // A matching link that points at nothing is not offered.
    tree.symlink("home/Library/Caches/com.baz.qux.dangling", tree.path("nowhere"));
    // A real leftover named by the identifier.
    tree.file("home/Library/Preferences/com.baz.qux.plist", 1);
    // A linked folder is offered as the link, and what lies behind it is not searched.
    EXPECT_EQ(find(trashed),
              (Paths{h(".local/share/Trash/files/Baz Qux.app"), h("Library/Caches/bazqux-link"),
                     h("Library/Preferences/com.baz.qux.plist")}));
}

TEST_F(AppPathFinderTest, NothingIsOfferedFromBehindALinkedFolder) {
    // A folder of "Application Support" that leads elsewhere, to a folder named like the application.
    tree.textFile("outside/com.acme.widget/data", "keep");
    tree.symlink("home/Library/Application Support/Shared", tree.path("outside"));
    // The real folder of the same name, which is offered.
    tree.folder("home/Library/Application Support/com.acme.widget");
    const auto widget = appAt("Acme Widget", "com.acme.widget");
    // Only the bundle and the real folder are expected; the one behind the link is not.
    EXPECT_EQ(find(widget), (Paths{widget.path, h("Library/Application Support/com.acme.widget")}));

    // The whole Library a link to a system folder: an application named like one of its entries is offered
    // only its bundle, not the system's folder, nor a container found there.
    tree.folder("etc/fonts/conf.d");
    tree.folder("etc/Caches/fonts");
    tree.folder("etc/Containers/fonts");
    tree.folder("linked/Documents");
    // The whole Library of this home is a link, so every Library root resolves into the etc
    // folder.
    tree.symlink("linked/Library", tree.path("etc"));
    const std::string linkedHome = tree.path("linked");
    // A Locations whose home and caches roots both lie behind that linked Library.
    const Locations linked({linkedHome, sys, linkedHome + "/Library/Caches", ""});
    const auto fonts = appAt("fonts", "fonts");
    // The tables are built for the linked home, so that the home standard paths point behind the
    // link as well.
    const AppPathFinder::Tables linkedTables{makeAppConditions(linkedHome),
                                             makeSkipConditions(linkedHome, sys)};
    // Enhanced sensitivity offers only the bundle; nothing reached through the linked Library
    // counts.
    EXPECT_EQ(AppPathFinder(fonts, linked, AppPathFinder::Sensitivity::enhanced, linkedTables).findPaths(),
              Paths{fonts.path});
    // Deep sensitivity gives the same set, so the stronger search does not reach through the link
    // either.
    EXPECT_EQ(AppPathFinder(fonts, linked, AppPathFinder::Sensitivity::deep, linkedTables).findPaths(),
              Paths{fonts.path});

    // A forced path inside a linked folder is not offered either.
    AppPathFinder::Tables forced = tables();
    // The fourth argument holds paths to include for this identifier, as ForcedIncludesAndExcludes
    // shows. The path here lies through the linked Shared folder, and it is still not offered.
    forced.appConditions.emplace_back(
        "com.acme.widget", std::vector<std::string>{}, std::vector<std::string>{},
        std::vector<std::string>{h("Library/Application Support/Shared/com.acme.widget")},
        std::vector<std::string>{});
    EXPECT_EQ(AppPathFinder(widget, locations(), AppPathFinder::Sensitivity::enhanced, forced).findPaths(),
              (Paths{widget.path, h("Library/Application Support/com.acme.widget")}));
}

TEST_F(AppPathFinderTest, ForcedIncludesAndExcludes) {
    // A bundle whose short folder name under Application Support differs from both its name and
    // its identifier.
    tree.file("sys/Applications/Visual Studio Code.app/Contents/Info.plist", 1);
    tree.file("home/Library/Application Support/Code/User/settings.json", 1);
    // A folder whose name only starts with the identifier and then continues the word; it is not
    // offered.
    tree.folder("home/Library/Caches/com.microsoft.VSCodeInsiders");
    // A folder whose name is the identifier plus a dot-separated suffix; it is offered.
    tree.folder("home/Library/Caches/com.microsoft.VSCode.ShipIt");
    const auto code = appAt("Visual Studio Code", "com.microsoft.VSCode");
    // Expected: the bundle, the short-named folder that the default tables tie to it, and the
    // suffixed cache folder.
    EXPECT_EQ(find(code),
              (Paths{sys + "/Applications/Visual Studio Code.app", h("Library/Application Support/Code"),
                     h("Library/Caches/com.microsoft.VSCode.ShipIt")}));

    // A cache folder named by the identifier, which the exclude path below removes.
    tree.file("home/Library/Caches/com.foo.bar/x", 1);
    // A log file named by the identifier, inside Logs.
    tree.file("home/Library/Logs/com.foo.bar.log", 1);
    AppPathFinder::Tables custom = tables();
    // The fourth argument forces Logs in and the fifth excludes the cache folder; the trailing
    // slash on the exclude still matches the folder.
    custom.appConditions.emplace_back("com.foo.bar", std::vector<std::string>{}, std::vector<std::string>{},
                                      std::vector<std::string>{h("Library/Logs")},
                                      std::vector<std::string>{h("Library/Caches/com.foo.bar/")});
    // Built with the custom tables directly, since find() always uses the default ones.
    const Paths found =
        AppPathFinder(fooBar(), locations(), AppPathFinder::Sensitivity::enhanced, custom).findPaths();
    // The forced Logs folder is a standard folder of the home Library: never offered.
    EXPECT_EQ(found, (Paths{sys + "/Applications/Foo Bar.app", h("Library/Logs/com.foo.bar.log")}));
}

TEST_F(AppPathFinderTest, EmptyAndRelativeRootsListNothing) {
    // A matching file in a folder that a relative path would reach from the tree root.
    tree.file("rel/foobar.txt", 1);
    // A fixed buffer for the working directory, restored below so that later tests do not run from
    // the tree root.
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // Changing into the tree root makes "rel" resolve to the real folder, so an empty result shows
    // that relative roots are ignored rather than missed.
    ASSERT_EQ(::chdir(tree.root().c_str()), 0);
    const Paths found =
        AppPathFinder(fooBar(), locations("rel"), AppPathFinder::Sensitivity::enhanced, tables()).findPaths();
    // Restored before the expectation, so a failed check cannot leave the process in the tree.
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_EQ(found, Paths{sys + "/Applications/Foo Bar.app"});

    // A copy of the default roots with every application search path removed.
    Locations none = locations();
    none.appSearch.paths.clear();
    // With no search paths, only the bundle comes back.
    EXPECT_EQ(AppPathFinder(fooBar(), none, AppPathFinder::Sensitivity::enhanced, tables()).findPaths(),
              Paths{sys + "/Applications/Foo Bar.app"});
}

TEST_F(AppPathFinderTest, AnotherInstalledApplicationIsNeverOffered) {
    // An application and, next, a nightly channel of it whose folders share a vendor folder and a
    // Caches entry.
    const auto firefox = appAt("Firefox", "org.mozilla.firefox");
    const auto nightly = appAt("Firefox Nightly", "org.mozilla.nightly");
    // Only the first bundle exists on disk; the nightly bundle is created just before it is passed
    // as installed.
    tree.folder("sys/Applications/Firefox.app");
    tree.file("home/Library/Application Support/Firefox/profiles.ini", 1);
    tree.file("home/Library/Application Support/Firefox Nightly/profiles.ini", 1);
    // A folder named after the main application inside the channel's own folder.
    tree.file("home/Library/Application Support/Firefox Nightly/Firefox Crash Reports/x", 1);
    tree.file("home/Library/Application Support/Mozilla/Firefox/x", 1);
    tree.file("home/Library/Application Support/Mozilla/Firefox Nightly/x", 1);
    tree.file("home/Library/Caches/Firefox Nightly/cache2", 1);
    tree.file("home/Library/Caches/Firefox Nightly/firefox-shared.db", 1);
    tree.file("home/Library/Preferences/org.mozilla.firefox.plist", 1);
    // A non-bundle folder beside the bundles, named after the application and holding a matching
    // file.
    const std::string tools = tree.folder("sys/Applications/Firefox Tools");
    tree.file("sys/Applications/Firefox Tools/firefox-notes.txt", 1);

    // Nightly not installed: the name rules offer its leftovers and the whole vendor folder.
    EXPECT_EQ(
        find(firefox),
        (Paths{firefox.path, tools, h("Library/Application Support/Firefox"),
               h("Library/Application Support/Firefox Nightly"), h("Library/Application Support/Mozilla"),
               h("Library/Caches/Firefox Nightly"), h("Library/Preferences/org.mozilla.firefox.plist")}));

    // Installed: neither its bundle nor anything in it or named after it, nor a folder holding a bundle (one
    // the list passed leaves out too) but for Firefox's own entries in it; of the shared vendor folder only
    // Firefox's own entry.
    tree.folder("sys/Applications/Firefox Nightly.app/Firefox Helper");
    // A bundle inside the tools folder, so the tools folder can no longer go whole and only its
    // matching file is offered.
    tree.folder("sys/Applications/Firefox Tools/Kit.app");
    // With the channel installed, its own folders drop out and the vendor folder is replaced by
    // the main application's entry inside it.
    EXPECT_EQ(findBeside(firefox, {firefox, nightly}),
              (Paths{firefox.path, tools + "/firefox-notes.txt", h("Library/Application Support/Firefox"),
                     h("Library/Application Support/Mozilla/Firefox"),
                     h("Library/Preferences/org.mozilla.firefox.plist")}));
    // Firefox installed beside it takes nothing from Nightly's own search, not even Nightly's entry named
    // after Firefox.
    EXPECT_EQ(findBeside(nightly, {firefox, nightly}),
              (Paths{nightly.path, h("Library/Application Support/Firefox Nightly"),
                     h("Library/Application Support/Mozilla/Firefox Nightly"),
                     h("Library/Caches/Firefox Nightly")}));
}

TEST_F(AppPathFinderTest, AFolderAChannelSharesGoesOnlyBesideAFolderOfTheChannelsOwn) {
    // A browser and its beta channel, whose data sits under one vendor folder.
    const auto brave = appAt("Brave Browser", "com.brave.Browser");
    const auto beta = appAt("Brave Browser Beta", "com.brave.Browser.beta");
    tree.file("home/Library/Application Support/BraveSoftware/Brave-Browser/Default/Preferences", 1);
    // With no channel installed, the vendor folder that holds the browser's profile goes whole.
    EXPECT_EQ(findBeside(brave, {}), (Paths{brave.path, h("Library/Application Support/BraveSoftware")}));
    // The channel keeps nothing of its own yet: Brave's folder, and the vendor's holding it, may be its too.
    EXPECT_EQ(findBeside(brave, {brave, beta}), Paths{brave.path});
    // Once the beta has its own folder, the browser's folder is clearly the browser's and is
    // offered alone.
    tree.folder("home/Library/Application Support/BraveSoftware/Brave-Browser-Beta");
    EXPECT_EQ(findBeside(brave, {brave, beta}),
              (Paths{brave.path, h("Library/Application Support/BraveSoftware/Brave-Browser")}));
}

TEST_F(AppPathFinderTest, AFolderFoundForAnEntryInsideGoesWholeOnlyWhenAllItHoldsIsThisApplications) {
    // The application's folder and a helper file named by the identifier are the only entries in
    // the vendor folder.
    tree.file("home/Library/Application Support/Vendor/Foo Bar/state.json", 1);
    tree.file("home/Library/Application Support/Vendor/com.foo.bar.helper.plist", 1);
    // Everything in the vendor folder is this application's, so the vendor folder goes whole.
    EXPECT_EQ(find(fooBar()), (Paths{fooBar().path, h("Library/Application Support/Vendor")}));

    // Something of another's beside its own.
    const std::string other = tree.file("home/Library/Application Support/Vendor/Other Tool", 1);
    EXPECT_EQ(find(fooBar()), (Paths{fooBar().path, h("Library/Application Support/Vendor/Foo Bar"),
                                     h("Library/Application Support/Vendor/com.foo.bar.helper.plist")}));
    // Removing it returns the vendor folder to its earlier contents for the last case.
    ASSERT_EQ(::unlink(other.c_str()), 0);

    // An entry of its own that cannot go whole (it holds another installed application's folder) keeps
    // the folder it lies in from going whole too.
    tree.folder("home/Library/Application Support/Vendor/Foo Bar/Zorblax");
    // With that application installed, the application's folder cannot go whole, and that in turn
    // stops the vendor folder going whole; only the helper file is offered.
    EXPECT_EQ(findBeside(fooBar(), {appAt("Zorblax", "com.acme.zorblax")}),
              (Paths{fooBar().path, h("Library/Application Support/Vendor/com.foo.bar.helper.plist")}));
}

TEST_F(AppPathFinderTest, AFolderHoldingWhatTheSkipTablesKeepNeverGoesWhole) {
    // The application's folder under Application Support, expected to go whole.
    tree.file("home/Library/Application Support/Foo Bar/state.json", 1);
    // A folder named like the application under Caches, which holds a password-manager entry that
    // the skip tables keep.
    tree.file("home/Library/Caches/Foo Bar/blob", 1);
    tree.file("home/Library/Caches/Foo Bar/NativeMessagingHosts/foobar-host.json", 1);
    // Because of this entry, nothing from the Caches folder is expected, not even the folder.
    tree.file("home/Library/Caches/Foo Bar/NativeMessagingHosts/com.apple.passwordmanager.json", 1);
    // The file manager's view settings, at any depth, go with the folder that holds them.
    tree.file("home/Library/Application Support/Foo Bar/.DS_Store", 1);
    tree.file("home/Library/Application Support/Foo Bar/Profiles/.DS_Store", 1);
    // Only the bundle and the Application Support folder are expected.
    EXPECT_EQ(find(fooBar()), (Paths{fooBar().path, h("Library/Application Support/Foo Bar")}));
}

// One family of real applications: the one removed, the others installed beside it, their files as they
// lay them out, and what the removed one offers with and without the others installed. Paths are relative
// to the fixture; bundles lie in "sys/Applications" unless their path says otherwise.
struct FamilyCase {
    // One application in a family case: its display name, its identifier and, optionally, its
    // bundle path relative to the tree.
    struct App {
        std::string name;
        std::string identifier;
        std::string bundle = {}; // default: "sys/Applications/<name>.app"
    };
    // The application passed to the finder in both runs.
    App removed;
    // Bundles written only after the first check, so that the second run sees them as installed.
    std::vector<App> installedBeside;
    // Tree-relative files, each created one byte long before either run.
    std::vector<std::string> files;
    // Expected set, relative to the tree and without the removed bundle, once the siblings are
    // installed.
    std::set<std::string> offeredBeside;
    // Expected set with only the removed application's bundle on disk.
    std::set<std::string> offeredAlone;
};

// Slack and Local, both Electron applications, each with the data folder every such application keeps.
std::vector<std::string> slackAndLocalFiles() {
    // The two applications' own leftovers; the shared Chromium-style entries are appended below.
    std::vector<std::string> files = {
        "home/Library/Application Support/Slack/storage/root-state.json",
        "home/Library/Caches/com.tinyspeck.slackmacgap/Cache.db",
        "home/Library/Caches/com.tinyspeck.slackmacgap.ShipIt/update.zip",
        "home/Library/Preferences/com.tinyspeck.slackmacgap.plist",
        "home/Library/Saved Application State/com.tinyspeck.slackmacgap.savedState/windows.plist",
        "home/Library/Application Support/Local/sites.json",
        "home/Library/Logs/local-lightning.log",
        "home/Library/Preferences/com.getflywheel.lightning.local.plist",
        "home/Library/Saved Application State/com.getflywheel.lightning.local.savedState/windows.plist"};
    // The loop variable is a std::string so that the concatenation below builds strings instead of
    // adding pointers. Each of the two data folders gets the same four entries, so neither entry
    // name alone identifies its owner.
    for (const std::string app : {"Slack", "Local"})
        for (const char* entry : {"Local Storage/leveldb/000003.log", "Local State",
                                  "Session Storage/000003.log", "Shared Dictionary/db"})
            files.push_back("home/Library/Application Support/" + app + "/" + entry);
    // Returned by value; each family row calls this afresh.
    return files;
}

// Files that every row for this password manager shares, laid out in group containers, containers,
// application scripts and preferences.
const std::vector<std::string> kOnePasswordFiles = {
    "home/Library/Group Containers/2BUA8C4S2C.com.1password/Library/Application "
    "Support/1Password/Data/1P.sqlite",
    "home/Library/Containers/com.1password.safari/Data/Library/Preferences/com.1password.safari.plist",
    "home/Library/Application Scripts/2BUA8C4S2C.com.1password.browser-support/native-host",
    "home/Library/Preferences/com.1password.1password.plist"};
// The four entries those files should give, at the level the finder reports them; group containers
// and containers go whole.
const std::set<std::string> kOnePasswordOwn = {
    "home/Library/Group Containers/2BUA8C4S2C.com.1password", "home/Library/Containers/com.1password.safari",
    "home/Library/Application Scripts/2BUA8C4S2C.com.1password.browser-support",
    "home/Library/Preferences/com.1password.1password.plist"};

// Takes its argument by value and appends the shared files, leaving the constant untouched.
std::vector<std::string> withOnePassword(std::vector<std::string> files) {
    files.insert(files.end(), kOnePasswordFiles.begin(), kOnePasswordFiles.end());
    return files;
}

// The same, for expected sets of paths.
std::set<std::string> withOnePasswordOwn(std::set<std::string> paths) {
    paths.insert(kOnePasswordOwn.begin(), kOnePasswordOwn.end());
    return paths;
}

// Files of a mail application and a drive application from one vendor. Their identifiers share a
// vendor prefix that is also written as a folder name.
const std::vector<std::string> kProtonFiles = {
    "home/Library/Application Support/Proton Mail/Local Storage/leveldb/000003.log",
    "home/Library/Application Support/Proton Mail/config.json",
    "home/Library/Logs/Proton Mail/main.log",
    "home/Library/Preferences/ch.protonmail.desktop.plist",
    "home/Library/Containers/ch.protonmail.drive/Data/Library/Preferences/ch.protonmail.drive.plist",
    "home/Library/Group Containers/2SB5Z68H26.ch.protonmail.protondrive/Library/Caches/sync.db",
    "home/Library/Preferences/ch.protonmail.drive.plist"};

// Firefox, Firefox Nightly and Firefox Developer Edition keep their profiles side by side in Firefox's
// folders.
std::vector<std::string> firefoxChannelFiles() {
    // Three profiles of three channels, each stored under the main application's folders. No
    // channel has a folder of its own.
    std::vector<std::string> files;
    for (const std::string profile :
         {"r8a2k1.default-release", "n3b7x0.default-nightly", "d9c4m5.dev-edition-default"}) {
        files.push_back("home/Library/Application Support/Firefox/Profiles/" + profile + "/places.sqlite");
        files.push_back("home/Library/Caches/Firefox/Profiles/" + profile + "/cache2/index");
    }
    files.push_back("home/Library/Application Support/Firefox/profiles.ini");
    // Each identifier also gets a preference file and a saved-state folder, which are that
    // channel's alone.
    for (const std::string identifier :
         {"org.mozilla.firefox", "org.mozilla.nightly", "org.mozilla.firefoxdeveloperedition"}) {
        files.push_back("home/Library/Preferences/" + identifier + ".plist");
        files.push_back("home/Library/Saved Application State/" + identifier + ".savedState/windows.plist");
    }
    // The families that use this list show the shared folders offered only when no other channel
    // is installed.
    return files;
}

// Every file-provider application keeps its domain in one shared folder, beside the system's own.
const std::vector<std::string> kFileProviderFiles = {
    "home/Library/Application Support/FileProvider/com.getdropbox.dropbox.fileprovider/db/meta.sqlite",
    "home/Library/Application Support/FileProvider/com.google.drivefs.fpext/db/meta.sqlite",
    "home/Library/Application Support/FileProvider/com.box.desktop.boxfileprovider/db/meta.sqlite",
    "home/Library/Application Support/FileProvider/com.microsoft.OneDrive.FileProvider/db/meta.sqlite",
    "home/Library/Application "
    "Support/FileProvider/com.apple.CloudDocs.iCloudDriveFileProvider/db/meta.sqlite",
    "home/Library/Application Support/Dropbox/instance1/config.dbx",
    "home/Library/Preferences/com.getdropbox.dropbox.plist",
    "home/Library/Preferences/com.google.drivefs.settings.plist",
    "home/Library/Preferences/com.box.desktop.plist",
    "home/Library/Application Support/OneDrive/settings/Personal/global.ini",
    "home/Library/Preferences/com.microsoft.OneDrive.plist"};

// The system marks localised folders with ".localized" and an empty ".localized" file inside.
const std::vector<std::string> kLocalizedFiles = {
    "home/Documents/.localized",
    "home/Desktop/.localized",
    "sys/Users/Shared/.localized",
    "home/Library/Group Containers/UBF8T346G9.Office/User Content.localized/Templates.localized/.localized",
    "home/Library/Group Containers/UBF8T346G9.Office/User "
    "Content.localized/Startup.localized/Word/addin.dotm",
    "home/Library/Containers/com.microsoft.Word/Data/Library/Preferences/com.microsoft.Word.plist",
    "sys/Library/Application Support/Logitech.localized/.localized",
    "sys/Library/Application Support/Logitech.localized/LogiOptionsPlus/settings.db",
    "home/Library/Preferences/com.logi.optionsplus.plist",
    "home/Library/Application Support/Local/sites.json",
    "home/Library/Logs/local-lightning.log",
    "home/Library/Preferences/com.getflywheel.lightning.local.plist"};

// Karabiner-Elements' settings application is named by its last identifier component, "Settings", which
// names the settings files of many others.
const std::vector<std::string> kSettingsFiles = {
    "home/Library/Preferences/org.pqrs.Karabiner-Elements.Settings.plist",
    "home/Library/Application Support/discord/settings.json",
    "home/Library/Application Support/discord/Local Storage/leveldb/000003.log",
    "home/Library/Caches/com.hnc.Discord/Cache.db",
    "home/Library/Preferences/com.hnc.Discord.plist",
    "home/Library/Group Containers/group.com.docker/settings.json",
    "home/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw",
    "home/Library/Preferences/com.docker.docker.plist"};

// The mail application's files beside a bridge product whose identifier writes the vendor word in
// lower case, the same as its folders.
const std::vector<std::string> kProtonMailAndBridgeFiles = {
    "home/Library/Application Support/Proton Mail/config.json",
    "home/Library/Logs/Proton Mail/main.log",
    "home/Library/Preferences/ch.protonmail.desktop.plist",
    "home/Library/Application Support/protonmail/bridge-v3/vault.enc",
    "home/Library/Caches/protonmail/bridge-v3/gluon/backend/store.db",
    "home/Library/Preferences/com.protonmail.bridge.plist"};

// The editor's bundle lies inside a folder of its own under Applications. A hub product from the
// same vendor keeps separate folders.
const std::vector<std::string> kUnityFiles = {
    "sys/Applications/Unity/PlaybackEngines/MacStandaloneSupport/ivy.xml",
    "home/Library/Logs/Unity/Editor.log", "home/Library/Preferences/com.unity3d.UnityEditor5.x.plist",
    "home/Library/Application Support/UnityHub/logs/info-log.json",
    "home/Library/Preferences/com.unity3d.unityhub.plist"};

// Names found inside a longer word of another's entry.
const std::vector<std::string> kInsideAWordFiles = {
    "home/Library/Containers/com.lukilabs.lukiapp/Data/Library/Application Support/store.db",
    "home/Library/Caches/com.lukilabs.lukiapp/Cache.db",
    "home/Library/Application Support/minecraft/saves/World1/level.dat",
    "home/Library/Application Support/minecraft/launcher_profiles.json",
    "home/Library/Application Support/iTerm2/version.txt",
    "home/Library/Preferences/com.googlecode.iterm2.plist",
    "home/Library/Saved Application State/com.googlecode.iterm2.savedState/windows.plist",
    "home/Library/Containers/pro.writer.mac/Data/Library/Preferences/pro.writer.mac.plist"};

// Built once on first call as a function-local static, and returned by reference to each caller.
const std::vector<FamilyCase>& realFamilies() {
    // Each row reads, in member order: the removed application, the installed siblings, the files,
    // the expected set beside the siblings, then the expected set alone. An empty bundle means the
    // default bundle path.
    static const std::vector<FamilyCase> families = {
        {{"Google Chrome", "com.google.Chrome"},
         {{"Google Chrome Canary", "com.google.Chrome.canary"},
          {"Google Drive", "com.google.drivefs"},
          {"Google Earth Pro", "com.Google.GoogleEarthPro"}},
         {"home/Library/Application Support/Google/Chrome/Default/Preferences",
          "home/Library/Application Support/Google/Chrome/Local State",
          "home/Library/Application Support/Google/Chrome Canary/Default/Preferences",
          "home/Library/Application Support/Google/DriveFS/1234/content_cache",
          "home/Library/Application Support/Google Earth/myplaces.kml",
          "home/Library/Caches/Google/Chrome/Default/Cache/data_0",
          "home/Library/Caches/Google/Chrome Canary/Default/Cache/data_0",
          "home/Library/Caches/Google Earth/dbCache.dat", "home/Library/Caches/com.google.Chrome/Cache.db",
          "home/Library/Caches/com.google.Chrome.canary/Cache.db",
          "home/Library/Preferences/com.google.Chrome.plist",
          "home/Library/Preferences/com.google.Chrome.canary.plist",
          "home/Library/Preferences/com.google.drivefs.settings.plist",
          "home/Library/Saved Application State/com.google.Chrome.savedState/windows.plist",
          "home/Library/Application Support/Google/GoogleUpdater/updater.log",
          "home/Library/Google/GoogleSoftwareUpdate/Stats/Keystone.stats",
          "sys/Library/Google/GoogleSoftwareUpdate/TicketStore/Keystone.ticketstore"},
         {"home/Library/Application Support/Google/Chrome", "home/Library/Caches/Google/Chrome",
          "home/Library/Caches/com.google.Chrome", "home/Library/Preferences/com.google.Chrome.plist",
          "home/Library/Saved Application State/com.google.Chrome.savedState"},
         {"home/Library/Application Support/Google", "home/Library/Application Support/Google Earth",
          "home/Library/Caches/Google", "home/Library/Caches/Google Earth", "home/Library/Google",
          "sys/Library/Google", "home/Library/Caches/com.google.Chrome",
          "home/Library/Caches/com.google.Chrome.canary", "home/Library/Preferences/com.google.Chrome.plist",
          "home/Library/Preferences/com.google.Chrome.canary.plist",
          "home/Library/Preferences/com.google.drivefs.settings.plist",
          "home/Library/Saved Application State/com.google.Chrome.savedState"}},
        {{"Google Chrome Canary", "com.google.Chrome.canary"},
         {{"Google Chrome", "com.google.Chrome"}},
         {"home/Library/Application Support/Google/Chrome/Default/Preferences",
          "home/Library/Application Support/Google/Chrome Canary/Default/Preferences",
          "home/Library/Caches/com.google.Chrome.canary/Cache.db",
          "home/Library/Preferences/com.google.Chrome.plist"},
         {"home/Library/Application Support/Google/Chrome Canary",
          "home/Library/Caches/com.google.Chrome.canary"},
         {"home/Library/Application Support/Google/Chrome Canary",
          "home/Library/Caches/com.google.Chrome.canary"}},
        {{"Brave Browser", "com.brave.Browser"},
         {{"Brave Browser Beta", "com.brave.Browser.beta"}},
         {"home/Library/Application Support/BraveSoftware/Brave-Browser/Default/Preferences",
          "home/Library/Application Support/BraveSoftware/Brave-Browser-Beta/Default/Preferences",
          "home/Library/Caches/BraveSoftware/Brave-Browser/Default/Cache/data_0",
          "home/Library/Caches/BraveSoftware/Brave-Browser-Beta/Default/Cache/data_0",
          "home/Library/Preferences/com.brave.Browser.plist",
          "home/Library/Preferences/com.brave.Browser.beta.plist"},
         {"home/Library/Application Support/BraveSoftware/Brave-Browser",
          "home/Library/Caches/BraveSoftware/Brave-Browser",
          "home/Library/Preferences/com.brave.Browser.plist"},
         {"home/Library/Application Support/BraveSoftware", "home/Library/Caches/BraveSoftware",
          "home/Library/Preferences/com.brave.Browser.plist",
          "home/Library/Preferences/com.brave.Browser.beta.plist"}},
        {{"Firefox Nightly", "org.mozilla.firefox.nightly"},
         {{"Firefox", "org.mozilla.firefox"}},
         {"home/Library/Application Support/Firefox/Profiles/abc.default-release/prefs.js",
          "home/Library/Application Support/Firefox Nightly/Profiles/xyz.default-nightly/prefs.js",
          "home/Library/Application Support/Mozilla/updates/0123/update.status",
          "home/Library/Caches/Firefox/Profiles/abc.default-release/cache2/index",
          "home/Library/Caches/Firefox Nightly/Profiles/xyz.default-nightly/cache2/index",
          "home/Library/Preferences/org.mozilla.firefox.plist",
          "home/Library/Preferences/org.mozilla.firefox.nightly.plist"},
         {"home/Library/Application Support/Firefox Nightly", "home/Library/Caches/Firefox Nightly",
          "home/Library/Preferences/org.mozilla.firefox.nightly.plist"},
         {"home/Library/Application Support/Firefox", "home/Library/Application Support/Firefox Nightly",
          "home/Library/Application Support/Mozilla", "home/Library/Caches/Firefox",
          "home/Library/Caches/Firefox Nightly", "home/Library/Preferences/org.mozilla.firefox.plist",
          "home/Library/Preferences/org.mozilla.firefox.nightly.plist"}},
        {{"Acme Helper", "com.acme.app.helper"},
         {{"Acme", "com.acme.app"}},
         {"home/Library/Preferences/com.acme.app.plist", "home/Library/Caches/com.acme.app/Cache.db",
          "home/Library/Application Support/com.acme.app/data.db",
          "home/Library/Preferences/com.acme.app.helper.plist", "home/Library/Caches/com.acme.app.helper/x"},
         {"home/Library/Preferences/com.acme.app.helper.plist", "home/Library/Caches/com.acme.app.helper"},
         {"home/Library/Preferences/com.acme.app.plist", "home/Library/Caches/com.acme.app",
          "home/Library/Application Support/com.acme.app",
          "home/Library/Preferences/com.acme.app.helper.plist", "home/Library/Caches/com.acme.app.helper"}},
        {{"Studio 5", "com.example.studio5"},
         {{"Studio", "com.example.studio"}},
         {"home/Library/Application Support/Studio/settings.json", "home/Library/Caches/Studio/x",
          "home/Library/Logs/Studio/studio.log", "home/Library/Application Support/Studio 5/settings.json"},
         {"home/Library/Application Support/Studio 5"},
         {"home/Library/Application Support/Studio", "home/Library/Caches/Studio", "home/Library/Logs/Studio",
          "home/Library/Application Support/Studio 5"}},
        // Versions of one application share its identifier: the one that stays keeps everything.
        {{"Blender 3.6", "org.blenderfoundation.blender"},
         {{"Blender 4.0", "org.blenderfoundation.blender"}},
         {"home/Library/Application Support/Blender/3.6/config/userpref.blend",
          "home/Library/Application Support/Blender/4.0/config/userpref.blend"},
         {},
         {"home/Library/Application Support/Blender"}},
        {{"Visual Studio Code", "com.microsoft.VSCode"},
         {{"Visual Studio Code", "com.microsoft.VSCode", "home/Applications/Visual Studio Code.app"}},
         {"home/Library/Application Support/Code/User/settings.json",
          "home/Library/Caches/com.microsoft.VSCode/Cache.db"},
         {},
         {"home/Library/Application Support/Code", "home/Library/Caches/com.microsoft.VSCode"}},
        // Another application's folder inside this one's keeps the whole from going.
        {{"Zorblax", "com.acme.zorblax"},
         {{"Zorblax Pro", "net.example.zorblaxpro"}},
         {"home/Library/Application Support/Zorblax/zorblax.db",
          "home/Library/Application Support/Zorblax/settings.json",
          "home/Library/Application Support/Zorblax/Zorblax Pro/license.dat"},
         {"home/Library/Application Support/Zorblax/zorblax.db"},
         {"home/Library/Application Support/Zorblax"}},
        // The system's own application, which the list leaves out, is as installed as any.
        {{"Notes", "com.acme.notes", "home/Applications/Notes.app"},
         {{"Notes", "com.apple.Notes"}},
         {"home/Library/Containers/com.acme.notes/Data/notes.db",
          "home/Library/Preferences/com.acme.notes.plist"},
         {"home/Library/Containers/com.acme.notes", "home/Library/Preferences/com.acme.notes.plist"},
         {"home/Library/Containers/com.acme.notes", "home/Library/Preferences/com.acme.notes.plist"}},
        {{"Chat", "com.acme.chat"},
         {{"Chatter", "com.acme.chatter"}},
         {"home/Library/Application Support/com.acme.chat/x",
          "home/Library/Application Support/com.acme.chatter/x",
          "home/Library/Preferences/com.acme.chat.plist", "home/Library/Preferences/com.acme.chatter.plist"},
         {"home/Library/Application Support/com.acme.chat", "home/Library/Preferences/com.acme.chat.plist"},
         {"home/Library/Application Support/com.acme.chat",
          "home/Library/Application Support/com.acme.chatter", "home/Library/Preferences/com.acme.chat.plist",
          "home/Library/Preferences/com.acme.chatter.plist"}}, // Every Chromium and Electron data folder
                                                               // holds "Local Storage" and "Local State": a
                                                               // word of another
        // application's name inside an entry does not make the entry that application's.
        {{"Slack", "com.tinyspeck.slackmacgap"},
         {{"Local", "com.getflywheel.lightning.local"}},
         slackAndLocalFiles(),
         {"home/Library/Application Support/Slack", "home/Library/Caches/com.tinyspeck.slackmacgap",
          "home/Library/Caches/com.tinyspeck.slackmacgap.ShipIt",
          "home/Library/Preferences/com.tinyspeck.slackmacgap.plist",
          "home/Library/Saved Application State/com.tinyspeck.slackmacgap.savedState"},
         {"home/Library/Application Support/Slack", "home/Library/Caches/com.tinyspeck.slackmacgap",
          "home/Library/Caches/com.tinyspeck.slackmacgap.ShipIt",
          "home/Library/Preferences/com.tinyspeck.slackmacgap.plist",
          "home/Library/Saved Application State/com.tinyspeck.slackmacgap.savedState"}},
        {{"Local", "com.getflywheel.lightning.local"},
         {{"Slack", "com.tinyspeck.slackmacgap"}},
         slackAndLocalFiles(),
         {"home/Library/Application Support/Local", "home/Library/Logs/local-lightning.log",
          "home/Library/Preferences/com.getflywheel.lightning.local.plist",
          "home/Library/Saved Application State/com.getflywheel.lightning.local.savedState"},
         {"home/Library/Application Support/Local", "home/Library/Application Support/Slack/Local State",
          "home/Library/Application Support/Slack/Local Storage", "home/Library/Logs/local-lightning.log",
          "home/Library/Preferences/com.getflywheel.lightning.local.plist",
          "home/Library/Saved Application State/com.getflywheel.lightning.local.savedState"}},
        // "1Password 7" without its number ties with "1Password": what carries 1Password's identifier, or its
        // vendor and name, stays 1Password's.
        {{"1Password", "com.1password.1password"},
         {{"1Password 7", "com.agilebits.onepassword7"}},
         withOnePassword(
             {"home/Library/Containers/com.agilebits.onepassword7/Data/Library/Preferences/x.plist",
              "home/Library/Group Containers/2BUA8C4S2C.com.agilebits/Library/Application "
              "Support/1Password/x"}),
         kOnePasswordOwn,
         kOnePasswordOwn},
        {{"1Password 7", "com.agilebits.onepassword7"},
         {{"1Password", "com.1password.1password"}},
         withOnePassword(
             {"home/Library/Containers/com.agilebits.onepassword7/Data/Library/Preferences/x.plist",
              "home/Library/Group Containers/2BUA8C4S2C.com.agilebits/Library/Application "
              "Support/1Password/x"}),
         {"home/Library/Containers/com.agilebits.onepassword7"},
         withOnePasswordOwn({"home/Library/Containers/com.agilebits.onepassword7"})},
        // 1Password's row names "waveboxapp": an include term never takes another application's folder, and
        // is no vendor word that withholds Wavebox its own.
        {{"1Password", "com.1password.1password"},
         {{"Wavebox", "com.bookry.wavebox"}},
         withOnePassword({"home/Library/Application Support/WaveboxApp/Default/Preferences",
                          "home/Library/Caches/WaveboxApp/Default/Cache/data_0",
                          "home/Library/Preferences/com.bookry.wavebox.plist"}),
         kOnePasswordOwn,
         withOnePasswordOwn(
             {"home/Library/Application Support/WaveboxApp", "home/Library/Caches/WaveboxApp"})},
        {{"Wavebox", "com.bookry.wavebox"},
         {{"1Password", "com.1password.1password"}},
         withOnePassword({"home/Library/Application Support/WaveboxApp/Default/Preferences",
                          "home/Library/Caches/WaveboxApp/Default/Cache/data_0",
                          "home/Library/Preferences/com.bookry.wavebox.plist"}),
         {"home/Library/Application Support/WaveboxApp", "home/Library/Caches/WaveboxApp",
          "home/Library/Preferences/com.bookry.wavebox.plist"},
         {"home/Library/Application Support/WaveboxApp", "home/Library/Caches/WaveboxApp",
          "home/Library/Preferences/com.bookry.wavebox.plist"}},
        // Proton Drive's identifier makes "protonmail" a vendor word: it is Proton Mail's own name.
        {{"Proton Mail", "ch.protonmail.desktop"},
         {{"Proton Drive", "ch.protonmail.drive"}},
         kProtonFiles,
         {"home/Library/Application Support/Proton Mail", "home/Library/Logs/Proton Mail",
          "home/Library/Preferences/ch.protonmail.desktop.plist"},
         {"home/Library/Application Support/Proton Mail", "home/Library/Logs/Proton Mail",
          "home/Library/Preferences/ch.protonmail.desktop.plist",
          "home/Library/Containers/ch.protonmail.drive",
          "home/Library/Group Containers/2SB5Z68H26.ch.protonmail.protondrive",
          "home/Library/Preferences/ch.protonmail.drive.plist"}},
        {{"Proton Drive", "ch.protonmail.drive"},
         {{"Proton Mail", "ch.protonmail.desktop"}},
         kProtonFiles,
         {"home/Library/Containers/ch.protonmail.drive",
          "home/Library/Group Containers/2SB5Z68H26.ch.protonmail.protondrive",
          "home/Library/Preferences/ch.protonmail.drive.plist"},
         {"home/Library/Containers/ch.protonmail.drive",
          "home/Library/Group Containers/2SB5Z68H26.ch.protonmail.protondrive",
          "home/Library/Preferences/ch.protonmail.drive.plist"}},
        // Firefox's channels keep their profiles in Firefox's folders, with no folder of their own beside
        // them: those folders are not Firefox's alone while a channel stays.
        {{"Firefox", "org.mozilla.firefox"},
         {{"Firefox Nightly", "org.mozilla.nightly"},
          {"Firefox Developer Edition", "org.mozilla.firefoxdeveloperedition"}},
         firefoxChannelFiles(),
         {"home/Library/Preferences/org.mozilla.firefox.plist",
          "home/Library/Saved Application State/org.mozilla.firefox.savedState"},
         {"home/Library/Application Support/Firefox", "home/Library/Caches/Firefox",
          "home/Library/Preferences/org.mozilla.firefox.plist",
          "home/Library/Preferences/org.mozilla.firefoxdeveloperedition.plist",
          "home/Library/Saved Application State/org.mozilla.firefox.savedState",
          "home/Library/Saved Application State/org.mozilla.firefoxdeveloperedition.savedState"}},
        {{"Firefox Nightly", "org.mozilla.nightly"},
         {{"Firefox", "org.mozilla.firefox"},
          {"Firefox Developer Edition", "org.mozilla.firefoxdeveloperedition"}},
         firefoxChannelFiles(),
         {"home/Library/Preferences/org.mozilla.nightly.plist",
          "home/Library/Saved Application State/org.mozilla.nightly.savedState"},
         {"home/Library/Preferences/org.mozilla.nightly.plist",
          "home/Library/Saved Application State/org.mozilla.nightly.savedState"}},
        {{"Firefox Developer Edition", "org.mozilla.firefoxdeveloperedition"},
         {{"Firefox", "org.mozilla.firefox"}, {"Firefox Nightly", "org.mozilla.nightly"}},
         firefoxChannelFiles(),
         {"home/Library/Preferences/org.mozilla.firefoxdeveloperedition.plist",
          "home/Library/Saved Application State/org.mozilla.firefoxdeveloperedition.savedState"},
         {"home/Library/Preferences/org.mozilla.firefoxdeveloperedition.plist",
          "home/Library/Saved Application State/org.mozilla.firefoxdeveloperedition.savedState"}},
        // A folder reported for one entry inside it goes whole only when all it holds is this application's.
        {{"Dropbox", "com.getdropbox.dropbox"},
         {{"Google Drive", "com.google.drivefs"},
          {"Box", "com.box.desktop"},
          {"OneDrive", "com.microsoft.OneDrive"}},
         kFileProviderFiles,
         {"home/Library/Application Support/FileProvider/com.getdropbox.dropbox.fileprovider",
          "home/Library/Application Support/Dropbox",
          "home/Library/Preferences/com.getdropbox.dropbox.plist"},
         {"home/Library/Application Support/FileProvider/com.getdropbox.dropbox.fileprovider",
          "home/Library/Application Support/Dropbox",
          "home/Library/Preferences/com.getdropbox.dropbox.plist"}},
        {{"Google Drive", "com.google.drivefs"},
         {{"Dropbox", "com.getdropbox.dropbox"},
          {"Box", "com.box.desktop"},
          {"OneDrive", "com.microsoft.OneDrive"}},
         kFileProviderFiles,
         {"home/Library/Application Support/FileProvider/com.google.drivefs.fpext",
          "home/Library/Preferences/com.google.drivefs.settings.plist"},
         {"home/Library/Application Support/FileProvider/com.google.drivefs.fpext",
          "home/Library/Preferences/com.google.drivefs.settings.plist"}},
        {{"Box", "com.box.desktop"},
         {{"Dropbox", "com.getdropbox.dropbox"},
          {"Google Drive", "com.google.drivefs"},
          {"OneDrive", "com.microsoft.OneDrive"}},
         kFileProviderFiles,
         {"home/Library/Application Support/FileProvider/com.box.desktop.boxfileprovider",
          "home/Library/Preferences/com.box.desktop.plist"},
         {"home/Library/Application Support/FileProvider/com.box.desktop.boxfileprovider",
          "home/Library/Preferences/com.box.desktop.plist"}},
        {{"OneDrive", "com.microsoft.OneDrive"},
         {{"Dropbox", "com.getdropbox.dropbox"},
          {"Google Drive", "com.google.drivefs"},
          {"Box", "com.box.desktop"}},
         kFileProviderFiles,
         {"home/Library/Application Support/FileProvider/com.microsoft.OneDrive.FileProvider",
          "home/Library/Application Support/OneDrive",
          "home/Library/Preferences/com.microsoft.OneDrive.plist"},
         {"home/Library/Application Support/FileProvider/com.microsoft.OneDrive.FileProvider",
          "home/Library/Application Support/OneDrive",
          "home/Library/Preferences/com.microsoft.OneDrive.plist"}},
        // ".localized" is no part of a name, and its marker file is no application's.
        {{"Local", "com.getflywheel.lightning.local"},
         {{"Microsoft Word", "com.microsoft.Word"},
          {"Logi Options+", "com.logi.optionsplus", "sys/Applications/logioptionsplus.app"}},
         kLocalizedFiles,
         {"home/Library/Application Support/Local", "home/Library/Logs/local-lightning.log",
          "home/Library/Preferences/com.getflywheel.lightning.local.plist"},
         {"home/Library/Application Support/Local", "home/Library/Logs/local-lightning.log",
          "home/Library/Preferences/com.getflywheel.lightning.local.plist"}},
        {{"Logi Options+", "com.logi.optionsplus", "sys/Applications/logioptionsplus.app"},
         {{"Local", "com.getflywheel.lightning.local"}},
         kLocalizedFiles,
         {"sys/Library/Application Support/Logitech.localized",
          "home/Library/Preferences/com.logi.optionsplus.plist"},
         {"sys/Library/Application Support/Logitech.localized",
          "home/Library/Preferences/com.logi.optionsplus.plist"}},
        // A component of another's identifier ("Settings") names nobody inside this application's folder.
        {{"Discord", "com.hnc.Discord"},
         {{"Karabiner-Elements", "org.pqrs.Karabiner-Elements.Settings"}},
         kSettingsFiles,
         {"home/Library/Application Support/discord", "home/Library/Caches/com.hnc.Discord",
          "home/Library/Preferences/com.hnc.Discord.plist"},
         {"home/Library/Application Support/discord", "home/Library/Caches/com.hnc.Discord",
          "home/Library/Preferences/com.hnc.Discord.plist"}},
        {{"Docker", "com.docker.docker"},
         {{"Karabiner-Elements", "org.pqrs.Karabiner-Elements.Settings"}},
         kSettingsFiles,
         {"home/Library/Group Containers/group.com.docker", "home/Library/Containers/com.docker.docker",
          "home/Library/Preferences/com.docker.docker.plist"},
         {"home/Library/Group Containers/group.com.docker", "home/Library/Containers/com.docker.docker",
          "home/Library/Preferences/com.docker.docker.plist"}},
        // A channel is the name and a release word: "Bridge" and "Hub" make other products. The vendor's
        // folder, written as the identifier writes it, stays the vendor's.
        {{"Proton Mail", "ch.protonmail.desktop"},
         {{"Proton Mail Bridge", "com.protonmail.bridge"}},
         kProtonMailAndBridgeFiles,
         {"home/Library/Application Support/Proton Mail", "home/Library/Logs/Proton Mail",
          "home/Library/Preferences/ch.protonmail.desktop.plist"},
         {"home/Library/Application Support/Proton Mail", "home/Library/Logs/Proton Mail",
          "home/Library/Preferences/ch.protonmail.desktop.plist",
          "home/Library/Application Support/protonmail", "home/Library/Caches/protonmail",
          "home/Library/Preferences/com.protonmail.bridge.plist"}},
        {{"Unity", "com.unity3d.UnityEditor5.x", "sys/Applications/Unity/Unity.app"},
         {{"Unity Hub", "com.unity3d.unityhub"}},
         kUnityFiles,
         {"sys/Applications/Unity", "home/Library/Logs/Unity",
          "home/Library/Preferences/com.unity3d.UnityEditor5.x.plist"},
         {"sys/Applications/Unity", "home/Library/Logs/Unity",
          "home/Library/Preferences/com.unity3d.UnityEditor5.x.plist",
          "home/Library/Application Support/UnityHub",
          "home/Library/Preferences/com.unity3d.unityhub.plist"}},
        // The exact name wins over a sibling's name without its version.
        {{"Studio", "com.example.studio"},
         {{"Studio 5", "com.example.studio5"}},
         {"home/Library/Application Support/Studio/settings.json", "home/Library/Caches/Studio/x",
          "home/Library/Logs/Studio/studio.log", "home/Library/Application Support/Studio 5/settings.json"},
         {"home/Library/Application Support/Studio", "home/Library/Caches/Studio",
          "home/Library/Logs/Studio"},
         {"home/Library/Application Support/Studio", "home/Library/Caches/Studio", "home/Library/Logs/Studio",
          "home/Library/Application Support/Studio 5"}},
        // A name matches only where it begins a word of the entry's name.
        {{"Craft", "com.lukilabs.lukiapp"},
         {{"Minecraft", "com.mojang.minecraftlauncher"}},
         kInsideAWordFiles,
         {"home/Library/Containers/com.lukilabs.lukiapp", "home/Library/Caches/com.lukilabs.lukiapp"},
         {"home/Library/Containers/com.lukilabs.lukiapp", "home/Library/Caches/com.lukilabs.lukiapp"}},
        {{"iTerm2", "com.googlecode.iterm2", "sys/Applications/iTerm.app"},
         {{"iA Writer", "pro.writer.mac"}},
         kInsideAWordFiles,
         {"home/Library/Application Support/iTerm2", "home/Library/Preferences/com.googlecode.iterm2.plist",
          "home/Library/Saved Application State/com.googlecode.iterm2.savedState"},
         {"home/Library/Application Support/iTerm2", "home/Library/Preferences/com.googlecode.iterm2.plist",
          "home/Library/Saved Application State/com.googlecode.iterm2.savedState"}},
    };
    // The same vector on every call; the test iterates it by reference.
    return families;
}

// Runs every family in a fresh tree: first with only the removed bundle written, then with every
// sibling's bundle written, checking both sets.
TEST(AppPathFinderFamilies, EachApplicationOffersOnlyItsOwnBesideItsInstalledFamily) {
    for (const FamilyCase& family : realFamilies()) {
        // Declared inside the loop, so each family's tree is removed before the next one starts.
        test::FixtureTree tree;
        const std::string home = tree.folder("home");
        const std::string sys = tree.folder("sys");
        // The home Applications folder must exist, because the fetcher below scans it next to the
        // system one.
        tree.folder("home/Applications");
        // Maps an App to its tree-relative bundle path, defaulting to the system Applications
        // folder.
        auto bundleOf = [](const FamilyCase::App& app) {
            return app.bundle.empty() ? "sys/Applications/" + app.name + ".app" : app.bundle;
        };
        // Writes a real Info.plist so the fetcher reads each bundle's name and identifier from
        // disk, as it would on a real system.
        auto lay = [&](const FamilyCase::App& app) {
            tree.textFile(bundleOf(app) + "/Contents/Info.plist",
                          test::infoPlistText(app.identifier, app.name));
        };
        // Only the removed application is laid out before the first run.
        lay(family.removed);
        // One-byte files are enough, since the expected sets depend on paths, names and ownership,
        // not on content.
        for (const std::string& file : family.files)
            tree.file(file, 1);
        // Each call fetches the installed list afresh, so the second run sees the siblings written
        // in between.
        auto find = [&] {
            // As the window runs it: with the list it shows, which leaves out the system's applications.
            std::vector<AppSearchInfo> listed;
            // Fetches with the "en" language list and copies each entry's name, identifier and
            // path into a search entry, leaving the two optional fields empty.
            for (const InstalledApp& app :
                 AppInfoFetcher({sys + "/Applications", home + "/Applications"}, {"en"}).fetchInstalledApps())
                listed.push_back({app.appName, app.bundleIdentifier, app.path, std::nullopt, std::nullopt});
            // The removed application is described from the row itself rather than from the
            // fetched list, with its absolute bundle path.
            const AppSearchInfo removed = {family.removed.name, family.removed.identifier,
                                           tree.path(bundleOf(family.removed)), std::nullopt, std::nullopt};
            // Built with the same roots and tables as the fixture, with the fetched list braced
            // into Surroundings.
            const Paths found =
                AppPathFinder(removed, Locations({home, sys, home + "/Library/Caches", ""}),
                              AppPathFinder::Sensitivity::enhanced,
                              {makeAppConditions(home), makeSkipConditions(home, sys)}, {listed})
                    .findPaths();
            // Results are converted back to tree-relative form so that they can be compared with
            // the rows.
            std::set<std::string> relative;
            for (const std::string& path : found)
                if (path != removed.path)
                    relative.insert(path.substr(tree.root().size() + 1));
            return relative;
        };
        // Streaming the name and the phase into the failure message shows which row and which run
        // failed.
        EXPECT_EQ(find(), family.offeredAlone) << family.removed.name << " alone";
        // Siblings are written only now, so the first expectation saw none of them.
        for (const FamilyCase::App& app : family.installedBeside)
            lay(app);
        EXPECT_EQ(find(), family.offeredBeside) << family.removed.name << " beside its family";
    }
}

// A temporary folder shared like /tmp, searched for `user`.
class SharedTemporaryFolderTest : public AppPathFinderTest {
protected:
    // The base SetUp runs first so the usual roots exist. Then a temporary folder is added holding
    // one entry named by the identifier and one named like the application.
    void SetUp() override {
        AppPathFinderTest::SetUp();
        temporary = tree.folder("tmp");
        tree.file("tmp/com.foo.bar.lock", 1);
        tree.folder("tmp/foobar-mine");
        // Mode 01777 makes it world-writable with the sticky bit, so anyone may create entries,
        // but only each entry's owner may rename or delete it.
        ASSERT_EQ(::chmod(temporary.c_str(), 01777), 0);
    }
    // The first member of Surroundings is braced empty and the second is `user`. The temporary
    // folder is passed as the fourth root.
    Paths findAs(uid_t user) const {
        return AppPathFinder(fooBar(), locations(temporary), AppPathFinder::Sensitivity::enhanced, tables(),
                             {{}, user})
            .findPaths();
    }
    // The bundle and both temporary entries: everything this fixture lays out for the application.
    Paths own() const { return {fooBar().path, temporary + "/com.foo.bar.lock", temporary + "/foobar-mine"}; }

    // Absolute path of the sticky temporary folder, set in SetUp.
    std::string temporary;
};

TEST_F(SharedTemporaryFolderTest, OnlyTheUsersOwnEntriesAreOffered) {
    // The entries belong to the user running the test, so a search for that user offers them.
    EXPECT_EQ(findAs(::getuid()), own());
    // Searched for another user, the same entries are not theirs.
    EXPECT_EQ(findAs(::getuid() + 1), Paths{fooBar().path});
    // A folder only its owner writes to: the name rules decide, yet another user's entries are still not
    // offered; the administrator's count as the system's, as installers leave them.
    ASSERT_EQ(::chmod(temporary.c_str(), 0755), 0);
    // When run as root the entries belong to uid 0 and count as the system's, so they are offered
    // even to another user; otherwise they stay someone else's.
    EXPECT_EQ(findAs(::getuid() + 1), test::runsAsRoot() ? own() : Paths{fooBar().path});
}

TEST_F(SharedTemporaryFolderTest, AnotherUsersEntryIsNotOffered) {
    // lchown to another uid needs root.
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    // A matching entry created next to the fixture's own, then handed to another user.
    const std::string theirs = tree.file("tmp/foobar-theirs", 1);
    // lchown changes the entry's own owner rather than following a link; here the entry is a plain
    // file.
    ASSERT_EQ(::lchown(theirs.c_str(), test::kOtherUser, test::kOtherUser), 0);
    // The search for the current user still offers exactly its own entries.
    EXPECT_EQ(findAs(::getuid()), own());
}

TEST_F(AppPathFinderTest, AFolderOthersMayWriteToNeverGoesWhole) {
    const auto zorblax = appAt("Zorblax", "com.acme.zorblax");
    tree.folder("sys/Applications/Zorblax.app");
    // A vendor folder under the system Caches whose entries are all named after the application.
    const std::string shared = tree.folder("sys/Library/Caches/acme");
    tree.file("sys/Library/Caches/acme/zorblax-prefs.v", 1);
    tree.file("sys/Library/Caches/acme/zorblax-telemetry.db", 1);
    // Sticky and world-writable, so its entries could come from anyone, and the folder may not go
    // whole.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    // Each matching file is offered separately instead of the folder.
    EXPECT_EQ(find(zorblax),
              (Paths{zorblax.path, shared + "/zorblax-prefs.v", shared + "/zorblax-telemetry.db"}));
    // Only its owner writes to it: the vendor folder goes whole again.
    ASSERT_EQ(::chmod(shared.c_str(), 0755), 0);
    // Mode 0755: only its owner could have filled it, so the vendor folder is offered whole.
    EXPECT_EQ(find(zorblax), (Paths{zorblax.path, shared}));
}

TEST_F(AppPathFinderTest, NothingOfAnotherUserIsOffered) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    // Hands one tree-relative path to the other user. An ASSERT inside a void lambda stops only
    // the lambda, not the test.
    auto theirs = [&](const std::string& relative) {
        const std::string path = tree.path(relative);
        ASSERT_EQ(::lchown(path.c_str(), test::kOtherUser, test::kOtherUser), 0);
    };
    const auto zorblax = appAt("Zorblax", "com.acme.zorblax");
    tree.folder("sys/Applications/Zorblax.app");
    const std::string shared = tree.folder("sys/Library/Caches/acme");
    tree.file("sys/Library/Caches/acme/zorblax-prefs.v", 1);
    // A non-matching file in the shared folder, handed to the other user.
    tree.file("sys/Library/Caches/acme/mallory-notes.txt", 1);
    // A subfolder and its file, both handed to the other user.
    tree.file("sys/Library/Caches/acme/otherapp/db", 1);
    // A file whose name matches but which another user owns; it is not offered.
    tree.file("sys/Library/Caches/acme/zorblax-mallory.v", 1);
    for (const char* entry :
         {"sys/Library/Caches/acme/mallory-notes.txt", "sys/Library/Caches/acme/otherapp",
          "sys/Library/Caches/acme/otherapp/db", "sys/Library/Caches/acme/zorblax-mallory.v"})
        theirs(entry);
    // A sticky, world-writable shared folder, as in the previous test.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    // A folder of the user's own that holds another user's entry, deep down: only this application's own
    // entries in it, never the other user's.
    tree.file("home/Library/Caches/com.acme.zorblax/Cache.db", 1);
    tree.file("home/Library/Caches/com.acme.zorblax/zorblax-index", 1);
    // A deep file owned by another user, which keeps the cache folder from going whole.
    tree.file("home/Library/Caches/com.acme.zorblax/shared/their.db", 1);
    theirs("home/Library/Caches/com.acme.zorblax/shared/their.db");
    tree.file("home/Library/Preferences/com.acme.zorblax.plist", 1);
    // A preference file named by the identifier but owned by another user; it is not offered.
    theirs("home/Library/Preferences/com.acme.zorblax.plist");

    // Expected: the bundle, the one matching file of the user's own in the shared folder, and the
    // matching file inside the cache folder.
    EXPECT_EQ(find(zorblax), (Paths{zorblax.path, shared + "/zorblax-prefs.v",
                                    h("Library/Caches/com.acme.zorblax/zorblax-index")}));
}

TEST_F(AppPathFinderTest, AFolderClosedToTheUserGoesWholeOnlyWhereOnlyTheAdministratorCouldFillIt) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    const auto zorblax = appAt("Zorblax", "com.acme.zorblax");
    tree.folder("sys/Applications/Zorblax.app");
    // A folder the walk cannot open after the mode change, inside a folder named after the
    // application.
    const std::string daemon = tree.folder("sys/Library/Application Support/Zorblax/daemon");
    tree.file("sys/Library/Application Support/Zorblax/daemon/state", 1);
    // A cache subfolder that will be owned by root with a group other than root's own.
    const std::string cache = tree.folder("sys/Library/Caches/com.acme.zorblax/spool");
    tree.file("sys/Library/Caches/com.acme.zorblax/zorblax.db", 1);
    // Mode 0 shuts the daemon folder for everyone who lacks privileges.
    test::ScopedMode closedDaemon(daemon, 0);
    // The administrator's, but a group other than the administrator's own may fill it.
    ASSERT_EQ(::chown(cache.c_str(), 0, test::kSharedGroup), 0);
    // Mode 0070 grants the group everything and the owner nothing.
    test::ScopedMode closedButShared(cache, 0070);
    // Permission bits bind root too in the child, so neither folder can be looked into there.
    const int status = test::exitStatusWithoutPrivileges([&] {
        // The application's folder under system Application Support goes whole, because only the
        // administrator could fill the closed folder inside. The cache folder does not go whole,
        // and only its matching file is offered.
        const Paths expected{zorblax.path, sys + "/Library/Application Support/Zorblax",
                             sys + "/Library/Caches/com.acme.zorblax/zorblax.db"};
        return find(zorblax) == expected ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(AppPathFinderTest, AMountInsideAFindKeepsItFromGoingWhole) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToBindMount;
    const auto zorblax = appAt("Zorblax", "com.acme.zorblax");
    tree.folder("sys/Applications/Zorblax.app");
    tree.file("elsewhere/the-users-photos.jpg", 1);
    // A matching file inside a folder named by the identifier, which would otherwise go whole.
    tree.file("home/Library/Caches/com.acme.zorblax/zorblax.db", 1);
    // The same file system bound there keeps its device number: only the mount's own mark tells it.
    test::ScopedBindMount bound(tree.path("elsewhere"),
                                tree.folder("home/Library/Caches/com.acme.zorblax/mnt"));
    // Containers without mount permission fail the bind even as root, so the test skips.
    if (bound.error() != 0)
        GTEST_SKIP() << test::kNeedsRootToBindMount;
    // The cache folder no longer goes whole; only its own database file is offered.
    EXPECT_EQ(find(zorblax), (Paths{zorblax.path, h("Library/Caches/com.acme.zorblax/zorblax.db")}));
}

TEST_F(AppPathFinderTest, TheWalkNeverEntersAnotherMount) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToBindMount;
    const auto zorblax = appAt("Zorblax", "com.acme.zorblax");
    tree.folder("sys/Applications/Zorblax.app");
    // A matching folder among the user's documents.
    tree.file("home/Documents/Zorblax Projects/plan.txt", 1);
    // The user's documents bound inside the application's folder: found there, they would start ticked.
    test::ScopedBindMount bound(h("Documents"), tree.folder("home/Library/Application Support/Zorblax/docs"));
    if (bound.error() != 0)
        GTEST_SKIP() << test::kNeedsRootToBindMount;
    // Found only where they really lie, among the documents.
    EXPECT_EQ(find(zorblax), (Paths{zorblax.path, h("Documents/Zorblax Projects")}));
}

TEST_F(AppPathFinderTest, TheHomeTheWorkingDirectoryAndTheProgramsFolderAreNeverOffered) {
    const auto zorblax = appAt("Zorblax", "com.acme.zorblax");
    tree.folder("sys/Applications/Zorblax.app");
    // A temporary root holding a decoy folder with a nested subfolder.
    const std::string temporary = tree.folder("tmp");
    tree.folder("tmp/ZorblaxVictim/sub");
    tree.file("tmp/zorblax.lock", 1);
    // A program file inside a folder named by the identifier.
    tree.file("home/Library/Caches/com.acme.zorblax/bin/zelvanexal", 1);
    tree.file("home/Library/Logs/Zorblax/zorblax.log", 1);
    AppPathFinder::Surroundings surroundings;
    // The two running-program places lie inside the decoy folder and inside the cache folder.
    // Neither folder holding them may be offered.
    surroundings.runningProgram = {temporary + "/ZorblaxVictim/sub",
                                   h("Library/Caches/com.acme.zorblax/bin")};
    // Expected: the bundle, the matching temporary file and the logs folder; both folders that
    // hold a running-program place are withheld.
    EXPECT_EQ(AppPathFinder(zorblax, locations(temporary), AppPathFinder::Sensitivity::enhanced, tables(),
                            surroundings)
                  .findPaths(),
              (Paths{zorblax.path, temporary + "/zorblax.lock", h("Library/Logs/Zorblax")}));
    // The home is one too, and so is a folder that holds it.
    const std::string innerHome = tree.folder("tmp/ZorblaxUsers/guest");
    tree.folder("tmp/ZorblaxUsers/guest/Library/Preferences");
    // The same temporary root, with the nested folder as home.
    const Locations inside({innerHome, sys, innerHome + "/Library/Caches", temporary});
    // The folder holding the home is withheld as well, and the old home's Logs entry is no longer
    // under any root.
    EXPECT_EQ(AppPathFinder(zorblax, inside, AppPathFinder::Sensitivity::enhanced, tables(), surroundings)
                  .findPaths(),
              (Paths{zorblax.path, temporary + "/zorblax.lock"}));
}

TEST_F(AppPathFinderTest, TheChosenBundleIsNeverOfferedWhileItHoldsTheProgramOrItsWorkingDirectory) {
    const auto zorblax = appAt("Zorblax", "com.acme.zorblax");
    // The program's folder inside the bundle.
    const std::string contents = tree.folder("sys/Applications/Zorblax.app/Contents/MacOS");
    // Two runs: the program's folder as the first running-program place, then as the second.
    for (const RunningProgramPlaces& places :
         {RunningProgramPlaces{contents, ""}, RunningProgramPlaces{"", contents}}) {
        AppPathFinder::Surroundings surroundings;
        surroundings.runningProgram = places;
        // In either run the bundle itself is withheld, and nothing else is offered.
        EXPECT_EQ(
            AppPathFinder(zorblax, locations(), AppPathFinder::Sensitivity::enhanced, tables(), surroundings)
                .findPaths(),
            Paths{});
    }
}

TEST_F(AppPathFinderTest, NothingIsOfferedFromAFolderAGroupOrAnAclLetsOthersWriteToButTheOwnersGroupMay) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    const auto zorblax = appAt("Zorblax", "com.acme.zorblax");
    tree.folder("sys/Applications/Zorblax.app");
    // A group's folder: its members may rename their own files over any name in it, so nothing in it goes.
    const std::string team = tree.folder("home/Library/Logs/Zorblax");
    tree.file("home/Library/Logs/Zorblax/zorblax.log", 1);
    tree.file("home/Library/Logs/Zorblax/notes.txt", 1);
    ASSERT_EQ(::chown(team.c_str(), 0, test::kSharedGroup), 0);
    // Mode 02775: group-writable, with new entries inheriting the group. Members of the shared
    // group may rename their own files over these names.
    ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
    // A private folder that an ACL lets another person write to is shared just as well.
    const std::string granted = tree.folder("home/Library/Application Support/Zorblax");
    tree.file("home/Library/Application Support/Zorblax/zorblax.db", 1);
    ASSERT_EQ(::chmod(granted.c_str(), 0700), 0);
    // grantWritingThroughAcl returns an errno value; any non-zero value means the file system
    // keeps no ACLs, so the test skips.
    if (const int error = test::grantWritingThroughAcl(granted, test::kOtherPerson))
        GTEST_SKIP() << "the file system keeps no ACLs: " << std::strerror(error);
    // Under the mask 002, the owner's own group (root's, here) may write: that is still the owner's alone.
    const std::string personal = tree.folder("home/Library/Caches/Zorblax");
    tree.file("home/Library/Caches/Zorblax/cache.db", 1);
    // Group-writable, but the group is root's own, so the folder still counts as the owner's
    // alone.
    ASSERT_EQ(::chmod(personal.c_str(), 0775), 0);
    // Only the cache folder is offered with the bundle; neither the group's folder nor the
    // ACL-granted folder gives anything.
    EXPECT_EQ(find(zorblax), (Paths{zorblax.path, h("Library/Caches/Zorblax")}));
}

TEST_F(AppPathFinderTest, NothingIsOfferedBelowAFolderAnotherPersonMayRenameEntriesIn) {
    const auto zorblax = appAt("Zorblax", "com.acme.zorblax");
    tree.folder("sys/Applications/Zorblax.app");
    tree.file("home/Library/Caches/Zorblax/cache.db", 1);
    tree.file("home/Library/Logs/Zorblax/zorblax.log", 1);
    // Runs a default search with the given people, so only that description changes between the
    // runs.
    const auto findWith = [&](const People& people) {
        return AppPathFinder(zorblax, locations(), AppPathFinder::Sensitivity::enhanced, tables(),
                             surroundings(people))
            .findPaths();
    };
    // The bundle plus both matching folders.
    const Paths everything{zorblax.path, h("Library/Caches/Zorblax"), h("Library/Logs/Zorblax")};
    // A home made under the mask 002, its group the user's alone: everything as before.
    const test::ScopedMode groupHome(home, 02775);
    const test::ScopedMode groupCaches(h("Library/Caches/Zorblax"), 02775);
    // No other account has the runner's group as its primary group, so the group-writable folders
    // are still the user's own.
    EXPECT_EQ(findWith(test::peopleWithTheRunnersGroup(false)), everything);
    // Another account has that group as its primary: neither the home nor a folder in it is the user's
    // alone. The bundle lies in the machine's applications folder, which is the machine's.
    EXPECT_EQ(findWith(test::peopleWithTheRunnersGroup(true)), Paths{zorblax.path});
    // A user's applications folder gets no such exception.
    const auto inHome = AppPathFinder::AppInfo{"Zorblax", "com.acme.zorblax", h("Applications/Zorblax.app"),
                                               std::nullopt, std::nullopt};
    tree.folder("home/Applications/Zorblax.app");
    // Under the same people this bundle is withheld as well, and the result is empty.
    EXPECT_EQ(AppPathFinder(inHome, locations(), AppPathFinder::Sensitivity::enhanced, tables(),
                            surroundings(test::peopleWithTheRunnersGroup(true)))
                  .findPaths(),
              Paths{});
}

TEST_F(AppPathFinderTest, WhereAnyoneMayWriteOnlyTheSearchingUsersOwnEntriesAreOffered) {
    if (!test::runsAsRoot())
        GTEST_SKIP() << test::kNeedsRootToChangeOwners;
    // Searched for another user than root, whose entries are then no longer the searching user's own.
    const auto zorblax = appAt("Zorblax", "com.acme.zorblax");
    tree.folder("sys/Applications/Zorblax.app");
    // A folder whose name matches the application.
    const std::string open = tree.folder("home/Library/Caches/Zorblax");
    // Created and then handed to the other person with the folder.
    const std::string mine = tree.file("home/Library/Caches/Zorblax/zorblax-mine.db", 1);
    // Stays owned by root, which runs the test.
    tree.file("home/Library/Caches/Zorblax/zorblax-root.db", 1);
    // Ownership goes to the other person before the mode change below.
    for (const std::string& path : {open, mine})
        ASSERT_EQ(::lchown(path.c_str(), test::kOtherPerson, test::kOtherPerson), 0);
    // Sticky and world-writable: each entry's owner decides which entries are offered.
    ASSERT_EQ(::chmod(open.c_str(), 01777), 0);
    AppPathFinder::Surroundings surroundings;
    // The search runs for the other person, not for root.
    surroundings.user = test::kOtherPerson;
    // Only the bundle and the other person's own file are expected; root's file and the shared
    // folder are not.
    EXPECT_EQ(
        AppPathFinder(zorblax, locations(), AppPathFinder::Sensitivity::enhanced, tables(), surroundings)
            .findPaths(),
        (Paths{zorblax.path, mine}));
}

TEST_F(AppPathFinderTest, AsynchronousCompletionArrivesThroughTheMainQueue) {
    // Clears anything left on the main queue by earlier tests, so that a stray callback cannot be
    // counted.
    MainQueue::drainPending();
    tree.file("home/Library/Preferences/com.foo.bar.plist", 1);
    int calls = 0;
    Paths delivered;
    // The test thread drains the main queue, so a delivery through it must land on this thread.
    const auto mainThread = std::this_thread::get_id();
    // The finder is a temporary; the callback must still arrive after the statement ends.
    AppPathFinder(fooBar(), locations(), AppPathFinder::Sensitivity::enhanced, tables())
        .findPathsAsync([&](Paths found) {
            // Counts deliveries so that a repeated call is caught by the final check.
            ++calls;
            delivered = std::move(found);
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
    // Waits at most kPatience, draining every 5 ms, instead of blocking forever if the callback
    // never comes.
    const auto deadline = std::chrono::steady_clock::now() + test::kPatience;
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        MainQueue::drainPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more drain after the loop, to catch any second delivery queued just after the first.
    MainQueue::drainPending();
    EXPECT_EQ(calls, 1);
    // The delivered set must match what a synchronous find returns for these files.
    EXPECT_EQ(delivered,
              (Paths{sys + "/Applications/Foo Bar.app", h("Library/Preferences/com.foo.bar.plist")}));
}

} // namespace
} // namespace zn
