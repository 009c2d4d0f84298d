/*
 * Tests of ScanEngine::scanBrewCache. The scan offers the default ~/Library/Caches/Homebrew folder
 * plus any folder that a brew program in the fixture's system folders prints for `--cache`. Shell
 * scripts stand in for brew. The tests check which answers become items, how sizes add up, and
 * which warnings and info lines the scan logs. FakeBrew keeps one script in place, so each loop
 * turn changes only the text it prints.
 */
#include "Services/ScanEngine.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/LogCapture.h"
#include "support/ResultQueries.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace zn {
namespace {

using test::FixtureTree;
using test::pathsOf;

// The info line logged whenever no answer was accepted. That includes cases where brew ran but its
// answer was refused or blank.
constexpr const char* kNotFound =
    "Homebrew not found at standard paths; scanning default cache location only";

// A fake `brew` that prints whatever the test last wrote into its answer file.
struct FakeBrew {
    FixtureTree& tree;
    std::string answerFile;

    // The script cats the answer file by absolute path, so rewriting that file changes the next
    // answer without touching the executable. The file starts empty.
    FakeBrew(FixtureTree& tree, const std::string& place) : tree(tree), answerFile(tree.path("brew-answer")) {
        tree.textFile("brew-answer", "");
        tree.executable(place, "#!/bin/sh\ncat '" + answerFile + "'\n");
    }
    void answers(const std::string& text) { tree.textFile("brew-answer", text); }
};

// Both places hold a brew. The /usr/local one answers the default home folder and adds nothing.
// The /opt one answers its own Caches, which becomes the second item: 4000 + 6000 = 10000.
TEST(ScanEngineHomebrew, OptPlaceIsAskedAndItsAnswerIsASecondItem) {
    FixtureTree tree;
    tree.file("home/Library/Caches/Homebrew/downloads/bottle.tar.gz", 4000);
    tree.file("system/opt/homebrew/Library/Caches/Homebrew/downloads/other.tar.gz", 6000);
    // The script prints only when its first argument is --cache, so the engine must pass exactly
    // that.
    tree.executable("system/opt/homebrew/bin/brew", "#!/bin/sh\n[ \"$1\" = --cache ] && echo '" +
                                                        tree.path("system/opt/homebrew/Library/Caches") +
                                                        "'\nexit 3\n");
    tree.executable("system/usr/local/bin/brew",
                    "#!/bin/sh\necho '" + tree.path("home/Library/Caches/Homebrew") + "'\n");
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));
    test::LogCapture log;

    CategoryResult result = engine.scanBrewCache();
    EXPECT_EQ(result.category, CleaningCategory::brewCache);
    EXPECT_EQ(pathsOf(result), (std::vector<std::string>{tree.path("home/Library/Caches/Homebrew"),
                                                         tree.path("system/opt/homebrew/Library/Caches")}));
    EXPECT_EQ(result.totalSize, 10'000);
    for (const auto& item : result.items) {
        EXPECT_EQ(item.name, "Coding tool downloads");
        EXPECT_TRUE(item.isSelected);
        EXPECT_FALSE(item.lastModified);
    }
    EXPECT_TRUE(log.entries().empty()); // the exit status is not examined
}

TEST(ScanEngineHomebrew, VariablesOfHomebrewAreRemovedOthersStay) {
    FixtureTree tree;
    tree.file("system/usr/local/Homebrew/Library/Caches/x", 2000);
    // The script prints "/" only when HOMEBREW_X is set. The scan keeps no "/" and logs no
    // refusal, so the upper-case variable did not reach brew, while the lower-case one did.
    tree.executable("system/usr/local/bin/brew",
                    "#!/bin/sh\n[ -n \"$HOMEBREW_X\" ] && echo /\necho \"$homebrew_x\"\n");
    ::setenv("HOMEBREW_X", "set", 1);
    ::setenv("homebrew_x", tree.path("system/usr/local/Homebrew/Library/Caches").c_str(), 1);
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));
    test::LogCapture log;

    CategoryResult result = engine.scanBrewCache();
    ::unsetenv("HOMEBREW_X");
    ::unsetenv("homebrew_x");
    EXPECT_EQ(pathsOf(result),
              (std::vector<std::string>{tree.path("system/usr/local/Homebrew/Library/Caches")}));
    EXPECT_TRUE(log.entries().empty());
}

TEST(ScanEngineHomebrew, AnswersOutsideTheCacheRootsAreRefused) {
    FixtureTree tree;
    tree.file("home/Library/Caches/Homebrew/a", 1000);
    tree.file("home/Library/Caches/HomebrewOld/b", 1000);
    tree.file("system/opt/homebrew/Library/Caches/c", 1000);
    // Inside a root as text, but the home folder, or the user's documents, once the link is followed.
    tree.symlink("home/Library/Caches/Homebrew/home-link", tree.path("home"));
    tree.file("home/Documents/letter.odt", 1000);
    tree.symlink("home/Library/Caches/Homebrew/documents-link", tree.path("home/Documents"));
    FakeBrew brew(tree, "system/usr/local/bin/brew");
    ScanEngineOptions options = test::fixtureEngineOptions(tree);
    // The program runs from inside a root: that root is not a cache to empty.
    options.runningProgram.workingDirectory = tree.folder("system/usr/local/Homebrew/Library/Caches/work");
    ScanEngine engine(tree.path("home"), options);
    const std::string root = tree.path("system/opt/homebrew/Library/Caches");

    // Each answer is wrong in a different way: a sibling folder, a ".." path that climbs out, the
    // home folder, "/", "/tmp", the parent Caches folder, a relative path, links to the home
    // folder and to Documents, and the working root.
    for (const std::string& answer :
         {tree.path("home/Library/Caches/HomebrewOld"), root + "/../../../..", tree.path("home"),
          std::string("/"), std::string("/tmp"), tree.path("home/Library/Caches"),
          std::string("Library/Caches/Homebrew"), tree.path("home/Library/Caches/Homebrew/home-link"),
          tree.path("home/Library/Caches/Homebrew/documents-link"),
          tree.path("system/usr/local/Homebrew/Library/Caches")}) {
        // The leading blanks and the newline are trimmed: the warning quotes the answer without
        // them.
        brew.answers("  " + answer + "\n");
        test::LogCapture log;
        CategoryResult result = engine.scanBrewCache();
        EXPECT_EQ(pathsOf(result), (std::vector<std::string>{tree.path("home/Library/Caches/Homebrew")}))
            << answer;
        auto entries = log.entries();
        // One warning with its reason, then the not-found line, both from the same source.
        ASSERT_EQ(entries.size(), 2u) << answer;
        EXPECT_TRUE(entries[0].message.starts_with("Refusing suspicious brew cache path: " + answer + " "))
            << entries[0].message;
        EXPECT_EQ(entries[0].level, LogLevel::warning);
        EXPECT_EQ(entries[1].message, kNotFound);
        EXPECT_EQ(entries[1].level, LogLevel::info);
        for (const auto& entry : entries)
            EXPECT_EQ(entry.source, "scanBrewCache()");
    }
}

TEST(ScanEngineHomebrew, AcceptedAnswersInsideTheDefaultAddNoSecondCount) {
    FixtureTree tree;
    tree.file("home/Library/Caches/Homebrew/downloads/a", 3000);
    FakeBrew brew(tree, "system/opt/homebrew/bin/brew");
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));
    const std::vector<std::string> defaultOnly{tree.path("home/Library/Caches/Homebrew")};

    // Each answer is the default folder or a path inside it, written as an absolute path, with ~,
    // with a trailing slash, or with a trailing newline.
    for (const std::string& answer :
         {tree.path("home/Library/Caches/Homebrew") + "\n", std::string("~/Library/Caches/Homebrew/"),
          tree.path("home/Library/Caches/Homebrew/downloads"),
          std::string("~/Library/Caches/Homebrew/downloads")}) {
        brew.answers(answer);
        test::LogCapture log;
        CategoryResult result = engine.scanBrewCache();
        EXPECT_EQ(pathsOf(result), defaultOnly) << answer;
        // Accepted but neither listed nor counted twice: the size stays 3000 and nothing is
        // logged.
        EXPECT_EQ(result.totalSize, 3000) << answer;
        EXPECT_TRUE(log.entries().empty()) << answer;
    }
}

TEST(ScanEngineHomebrew, WithoutAnAnswerOnlyTheDefaultFolder) {
    FixtureTree tree;
    tree.file("home/Library/Caches/Homebrew/a", 3000);
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));
    {
        test::LogCapture log;
        EXPECT_EQ(engine.scanBrewCache().totalSize, 3000);
        // With no brew at all, only the default folder and the not-found line.
        EXPECT_EQ(log.messages(), std::vector<std::string>{kNotFound});
    }

    // Present but not executable: it exists, so it is run, and cannot start.
    const std::string brew = tree.file("system/opt/homebrew/bin/brew", 10);
    {
        test::LogCapture log;
        EXPECT_EQ(engine.scanBrewCache().totalSize, 3000);
        auto entries = log.entries();
        ASSERT_EQ(entries.size(), 2u);
        // The failed start is a warning naming the path and the system's reason, followed by the
        // not-found line.
        EXPECT_EQ(entries[0].message, "Failed to run " + brew + " --cache: Permission denied");
        EXPECT_EQ(entries[0].level, LogLevel::warning);
        EXPECT_EQ(entries[1].message, kNotFound);
    }

    // Output of only blanks, or of raw high bytes, counts as no answer. No warning is logged, only
    // the not-found line.
    for (const std::string script :
         {"#!/bin/sh\nprintf ' \\n\\t\\n'\n", "#!/bin/sh\nprintf '\\377\\376\\n'\n"}) {
        tree.executable("system/opt/homebrew/bin/brew", script);
        test::LogCapture log;
        EXPECT_EQ(engine.scanBrewCache().items.size(), 1u);
        EXPECT_EQ(log.messages(), std::vector<std::string>{kNotFound});
    }
}

} // namespace
} // namespace zn
