/*
 * Checks how the Node package cache scan finds the download caches of npm, Yarn and pnpm: each
 * tool's default folder under home, plus any folder the tool itself names when run. The tools are
 * fake shell scripts placed in the fixture's system bin folders or under an nvm versions folder,
 * where the engine finds them through locateExecutable. Answers that fail, are blank, repeat a
 * default or lie inside one are dropped quietly. Answers that would reach home, the user's own
 * folders, system temporary places or the folders the program runs from are refused with a warning
 * naming the tool and the path. Items come in manager order, selected and without dates.
 */
#include "Services/ScanEngine.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/LogCapture.h"
#include "support/ResultQueries.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zn {
namespace {

using test::FixtureTree;
using test::pathsOf;

std::string printing(const std::string& text, int status = 0) {
    // The script prints text exactly as given, adding no newline of its own, and then exits with
    // status; printf '%s' keeps backslashes and percent signs in text from being read as
    // formatting.
    return "#!/bin/sh\nprintf '%s' '" + text + "'\nexit " + std::to_string(status) + "\n";
}

TEST(ScanEngineNode, NothingInstalledNothingOffered) {
    FixtureTree tree;
    // An empty home and no tools installed.
    ScanEngine engine(tree.folder("home"), test::fixtureEngineOptions(tree));
    test::LogCapture log;
    CategoryResult result = engine.scanNodeCache();
    EXPECT_EQ(result.category, CleaningCategory::nodeCache);
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.totalSize, 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST(ScanEngineNode, DefaultFoldersAndToolAnswersInManagerOrder) {
    FixtureTree tree;
    tree.file("home/.npm/_cacache/index", 1000);
    tree.file("home/Library/Caches/Yarn/v6/pkg", 2000);
    tree.file("home/Library/pnpm/store/v3/files", 3000);
    // pnpm's store outside home: 3000 + 1000 bytes that only the tool's answer brings in.
    tree.file("elsewhere/pnpm-store/v3/files/00/blob", 3000);
    tree.file("elsewhere/pnpm-store/v3/index/00/entry", 1000);
    tree.folder("home/.nvm/versions/node/v16.20.0/bin");
    // Yarn answers with its own default folder, which must not be listed twice.
    tree.executable("home/.nvm/versions/node/v18.19.0/bin/yarn",
                    printing(tree.path("home/Library/Caches/Yarn")));
    // npm answers with "~" for the home folder: the same as its default.
    tree.executable("system/usr/local/bin/npm", printing("~/.npm\n"));
    // pnpm is installed twice with the same answer; its folder is still listed once.
    tree.executable("system/usr/local/bin/pnpm", printing(tree.path("elsewhere/pnpm-store/v3") + "\n"));
    tree.executable("system/opt/homebrew/bin/pnpm", printing(tree.path("elsewhere/pnpm-store/v3") + "\n"));
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));
    test::LogCapture log;

    CategoryResult result = engine.scanNodeCache();
    // Defaults in manager order, then the folder only pnpm's answer named.
    EXPECT_EQ(pathsOf(result), (std::vector<std::string>{
                                   tree.path("home/.npm"), tree.path("home/Library/Caches/Yarn"),
                                   tree.path("home/Library/pnpm/store"), tree.path("elsewhere/pnpm-store/v3")}));
    std::vector<std::string> names;
    for (const auto& item : result.items) {
        names.push_back(item.name);
        // Cache items start selected and carry no modification date.
        EXPECT_TRUE(item.isSelected);
        EXPECT_FALSE(item.lastModified);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"npm downloads", "Yarn downloads", "pnpm downloaded packages",
                                               "pnpm downloaded packages"}));
    // 1000 + 2000 + 3000 + (3000 + 1000) = 10,000: each folder sized once.
    EXPECT_EQ(result.totalSize, 10'000);
    EXPECT_TRUE(log.entries().empty());
}

TEST(ScanEngineNode, LocatesToolsInOrderAndOnlyExecutableFiles) {
    FixtureTree tree;
    const std::string opt = tree.path("system/opt/homebrew/bin");
    const std::string local = tree.path("system/usr/local/bin");
    const std::string nvm = tree.path("home/.nvm/versions/node");
    tree.file("system/opt/homebrew/bin/yarn", 100); // not executable
    tree.folder("system/opt/homebrew/bin/pnpm");    // a folder, not a tool
    const std::string localYarn = tree.executable("system/usr/local/bin/yarn", printing(""));
    const std::string optNpm = tree.executable("system/opt/homebrew/bin/npm", printing(""));
    tree.executable("system/usr/local/bin/npm", printing(""));
    const std::string nvmPnpm = tree.executable("home/.nvm/versions/node/v20.1.0/bin/pnpm", printing(""));
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));

    // yarn in opt is not executable, so the search moves on to local.
    EXPECT_EQ(engine.locateExecutable("yarn", {opt, local, nvm}), localYarn);
    // npm is executable in both; the first folder in the list wins.
    EXPECT_EQ(engine.locateExecutable("npm", {opt, local, nvm}), optNpm);
    // pnpm in opt is a folder and there is none in local; given the nvm versions folder, the
    // search reaches pnpm in a version's bin folder.
    EXPECT_EQ(engine.locateExecutable("pnpm", {opt, local, nvm}), nvmPnpm);
    // Without the nvm folder, nothing executable named pnpm is found.
    EXPECT_EQ(engine.locateExecutable("pnpm", {opt, local}), std::nullopt);
    // A tool found nowhere, and a search folder that does not exist, give nullopt rather than an
    // error.
    EXPECT_EQ(engine.locateExecutable("bun", {opt, local, nvm, tree.path("missing/.nvm/versions/node")}),
              std::nullopt);
}

TEST(ScanEngineNode, FailedOrBlankAnswersLeaveTheDefaultAlone) {
    FixtureTree tree;
    tree.file("home/.npm/_cacache/index", 1000);
    tree.file("elsewhere/cache/x", 5000);
    const std::string npm = tree.path("system/usr/local/bin/npm");
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));

    // Two answers to ignore: a real folder printed by a tool that exits with status 1, and
    // whitespace only; neither logs anything.
    for (const std::string& script : {printing(tree.path("elsewhere/cache"), 1), printing(" \n\t \n")}) {
        // The same engine runs each time; the script is rewritten before each scan.
        tree.executable("system/usr/local/bin/npm", script);
        test::LogCapture log;
        EXPECT_EQ(pathsOf(engine.scanNodeCache()), std::vector<std::string>{tree.path("home/.npm")});
        EXPECT_TRUE(log.entries().empty());
    }
}

TEST(ScanEngineNode, AnswersThatWouldWipeMoreThanACacheAreRefused) {
    FixtureTree tree;
    tree.file("home/.npm/_cacache/index", 1000);
    tree.file("home/.cache/other/x", 9000);
    tree.file("home/Library/Caches/App/x", 9000);
    tree.file("home/Documents/letter", 9000);
    // A link that resolves to the home folder itself.
    tree.symlink("home/cache-link", tree.path("home/Documents/.."));
    tree.textFile("npm-answer", "");
    // npm prints whatever npm-answer holds, so each loop pass changes the answer by rewriting that
    // file, not the script.
    tree.executable("system/opt/homebrew/bin/npm", "#!/bin/sh\ncat '" + tree.path("npm-answer") + "'\n");
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));

    // Each answer reaches too far: the root, home in several spellings, the fixture root, Library
    // and its Caches, broad cache and temporary folders, a link to home, a relative path, and a
    // tilde followed by a user name.
    for (const std::string& answer :
         {std::string("/"), tree.path("home"), std::string("~/"), tree.path(""), tree.path("home/Library"),
          std::string("~/.cache"), std::string("/tmp"), std::string("/private/var/tmp/"), std::string("/var"),
          tree.path("home/Library/Caches"), tree.path("home/cache-link"), std::string("npm-cache"),
          std::string("~zoe/.npm")}) {
        tree.textFile("npm-answer", answer + "\n");
        test::LogCapture log;
        CategoryResult result = engine.scanNodeCache();
        // The refused answer does not drop npm's default folder.
        EXPECT_EQ(pathsOf(result), std::vector<std::string>{tree.path("home/.npm")}) << answer;
        auto entries = log.entries();
        // Exactly one warning per scan, from scanNodeCache(), whose message starts with the answer
        // as the tool gave it, then a space.
        ASSERT_EQ(entries.size(), 1u) << answer;
        EXPECT_TRUE(entries[0].message.starts_with("Refusing suspicious npm cache path: " + answer + " "))
            << entries[0].message;
        EXPECT_EQ(entries[0].level, LogLevel::warning);
        EXPECT_EQ(entries[0].source, "scanNodeCache()");
    }
}

TEST(ScanEngineNode, AnswersNamingTheUsersOwnFoldersOrWhereTheProgramRunsAreRefused) {
    FixtureTree tree;
    for (const char* file :
         {"home/Documents/yarn-cache/x", "home/Desktop/notes.txt", "home/Downloads/setup.iso",
          "work/build.log", "opt/zelvanexal/bin/zelvanexal", "storage/ana-documents/thesis.pdf"})
        tree.file(file, 9000);
    // A link inside Caches that leads to Documents, so its place alone looks harmless.
    tree.symlink("home/Library/Caches/yarn-link", tree.path("home/Documents"));
    // A home whose Documents lies elsewhere: the folder holding it is refused too.
    tree.symlink("ana/Documents", tree.path("storage/ana-documents"));
    ScanEngineOptions options = test::fixtureEngineOptions(tree);
    // Two folders the program runs from; an answer equal to one, or holding one as the folder
    // above its bin does, is refused.
    options.runningProgram = {tree.path("work"), tree.path("opt/zelvanexal/bin")};
    ScanEngine engine(tree.path("home"), options);
    // A second engine on another home whose Documents is a link, so storage, which holds the
    // link's target, is a folder that home must protect.
    ScanEngine anasEngine(tree.path("ana"), options);

    const std::vector<std::pair<ScanEngine*, std::string>> answers{
        {&engine, "~/Documents"},
        {&engine, tree.path("home/Documents/")},
        {&engine, "~/Documents/yarn-cache"},
        {&engine, "~/Desktop"},
        {&engine, "~/Downloads"},
        {&engine, tree.path("home/Library/Caches/yarn-link")},
        {&engine, tree.path("work")},
        {&engine, tree.path("opt/zelvanexal")},
        {&anasEngine, tree.path("storage")}};
    // Each tool is tried alone, and its fake answers each path in turn.
    for (const std::string tool : {"npm", "yarn", "pnpm"}) {
        const std::string fake = "system/usr/local/bin/" + tool;
        for (const auto& [scanner, answer] : answers) {
            tree.executable(fake, printing(answer + "\n"));
            test::LogCapture log;
            // Nothing is offered, because no default cache folder exists in this home.
            EXPECT_TRUE(scanner->scanNodeCache().items.empty()) << tool << " " << answer;
            // One message, the refusal of this answer; no other tool is installed to add more.
            ASSERT_EQ(log.messages().size(), 1u);
            EXPECT_TRUE(log.messages()[0].starts_with("Refusing suspicious " + tool + " cache path: " + answer +
                                                      " "))
                << log.messages()[0];
        }
        // Removing the fake before the next tool keeps each pass to one refusal; a leftover script
        // would log its own refusal as well.
        std::filesystem::remove(tree.path(fake));
    }
}

TEST(ScanEngineNode, FoldersInsideAnotherItemAreCountedOnce) {
    FixtureTree tree;
    tree.file("home/.npm/_cacache/index", 500);
    tree.file("home/.npm/custom/_cacache/index", 500);
    tree.file("home/Library/pnpm/store/v3/files", 3000);
    tree.file("elsewhere/caches/Yarn/x", 500);
    // Library/Caches is a link to elsewhere/caches, so Yarn's default and its answer name the same
    // folder by two paths.
    tree.symlink("home/Library/Caches", tree.path("elsewhere/caches"));
    // npm names a folder inside its default, and Yarn its default folder under the name the link leads
    // to. pnpm names a folder holding its default, which is a place the categories clean: refused.
    tree.executable("system/usr/local/bin/npm", printing("~/.npm/custom"));
    tree.executable("system/usr/local/bin/pnpm", printing(tree.path("home/Library/pnpm")));
    tree.executable("system/usr/local/bin/yarn", printing(tree.path("elsewhere/caches/Yarn")));
    ScanEngine engine(tree.path("home"), test::fixtureEngineOptions(tree));
    test::LogCapture log;

    CategoryResult result = engine.scanNodeCache();
    // Yarn's item keeps the default path under home, not the path the tool named.
    EXPECT_EQ(pathsOf(result),
              (std::vector<std::string>{tree.path("home/.npm"), tree.path("home/Library/Caches/Yarn"),
                                        tree.path("home/Library/pnpm/store")}));
    // 500 + 500 for .npm with its custom folder inside, 500 for Yarn and 3000 for pnpm's store:
    // 4500, nothing counted twice.
    EXPECT_EQ(result.totalSize, 4500);
    // The refusal names both the answer and the default folder it holds.
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Refusing suspicious pnpm cache path: " +
                                                       tree.path("home/Library/pnpm") + " is or holds " +
                                                       tree.path("home/Library/pnpm/store") +
                                                       ", a folder the categories clean from"});
}

} // namespace
} // namespace zn
