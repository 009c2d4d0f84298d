/*
 * Runs the built program as a separate process under a shell, with a fixture home and no display.
 * For each command-line command it checks the exact text, the status, the loaded libraries,
 * processor time and memory. runProgram is the path for almost every test: it builds one shell
 * line, forks, waits with wait4 to collect resource use, and reads back the captured output files.
 * A few tests call the CLI functions in-process to check formatting and argument extraction
 * directly. Scans work on files the fixture creates, and the listing tests feed the program
 * malformed or oversized Info.plist files.
 */
#include "CommandLine/CLI.h"
#include "Platform/core/Text/Utf8.h"
#include "support/BinaryPropertyList.h"
#include "support/FixtureTree.h"
#include "support/ScopedOpenFileLimit.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zn {
namespace {

// The twelve category names in the order the program prints them, shared by the help text, the
// error list and the empty-home scan.
const std::string kCategories =
    "System Cleanup, App Leftovers, Mac-managed Space, Privacy Sweep, Mail Downloads, "
    "Trash, Large Files, AI Apps, Xcode Cleanup, Homebrew Cache, Node.js Cache, "
    "Docker Cleanup";

// What one run left: its captured standard output and error, and its exit status. The status is -1
// when the program did not exit normally or could not be waited for.
struct Outcome {
    std::string out;
    std::string err;
    int status = -1;
    double cpuSeconds = 0;          // of the shell and the program it ran, whatever else the machine runs
    long peakResidentKilobytes = 0; // the largest of the shell and the program it ran
};

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// User plus system time, with tv_usec in microseconds, so 250,000 adds 0.25 s.
double cpuSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Wraps text in single quotes for sh, where nothing inside is special. Each quote inside becomes
// '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// Starts the real program in the fixture, with a fixture home, no data home of its own and no display. The
// X11 platform is asked for explicitly, so any Qt application object would fail to start: the command line
// must work before one exists.
Outcome runProgram(test::FixtureTree& tree, const std::vector<std::string>& args,
                   const std::string& environment = "", const std::string& standardOutput = "") {
    // env applies -u before its assignments, so the environment string may still set DISPLAY. HOME
    // is assigned after it and so always points at the fixture home.
    std::string command = "cd " + quoted(tree.root()) +
                          " && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME QT_QPA_PLATFORM=xcb " +
                          environment + " HOME=" + quoted(tree.folder("home")) + " " + quoted(ZN_EXECUTABLE);
    for (const auto& arg : args)
        command += " " + quoted(arg);
    // Standard output goes to the fixture's out file unless another target is given, as /dev/full
    // is below.
    command += " >" + quoted(standardOutput.empty() ? tree.path("out") : standardOutput) + " 2>" +
               quoted(tree.path("err"));
    const pid_t shell = ::fork();
    // In the child, exec replaces the test with the shell. If exec fails, _exit leaves at once
    // with 127, so the child's copy of the test runs no exit handlers.
    if (shell == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int raw = 0;
    rusage usage{};
    // The shell's usage takes in that of the program it waited for.
    const bool waited = shell > 0 && ::wait4(shell, &raw, 0, &usage) == shell;
    // A failed fork, a failed wait or a death by signal all report status -1, and usage stays zero
    // when wait4 did not fill it; ru_maxrss is in kilobytes on Linux.
    return {slurp(tree.path("out")), slurp(tree.path("err")),
            waited && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, cpuSeconds(usage), usage.ru_maxrss};
}

TEST(CLI, HelpAndVersion) {
    test::FixtureTree tree;
    const std::string usage = "Zelva Nexal CLI\n\nUsage: zelvanexal <command> [options]\n\nCommands:\n"
                              "  scan                    Scan all categories\n"
                              "  scan --category <name>  Scan a specific category\n"
                              "  scan --json             Output as JSON\n"
                              "  disk-info               Show disk usage\n"
                              "  list                    List installed apps\n"
                              "  version                 Show version\n"
                              "  help                    Show this help\n\nCategories:\n  " +
                              kCategories + "\n";
    // All three help spellings print the same usage to standard output, with status 0.
    for (const char* word : {"help", "--help", "-h"}) {
        Outcome outcome = runProgram(tree, {word});
        EXPECT_EQ(outcome.out, usage);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
    // Words after version are ignored.
    Outcome version = runProgram(tree, {"version", "ignored"});
    EXPECT_EQ(version.out, "Zelva Nexal 2.0.0\n");
    EXPECT_EQ(version.status, 0);

    // Not a command word: the windowed program, which says why it cannot start without a display.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"SCAN"}, {"scna"}, {}}) {
        // Command words match case-sensitively, so SCAN, scna and no word at all each start the
        // windowed program, which fails without a display.
        Outcome windowed = runProgram(tree, words);
        EXPECT_EQ(windowed.out, "");
        EXPECT_EQ(windowed.err, "zelvanexal: cannot open a window: no display; try 'zelvanexal help'\n");
        EXPECT_EQ(windowed.status, 1);
    }
    // A display that is named but cannot be reached ends the same way, not with an abort.
    Outcome unreachable = runProgram(tree, {}, "DISPLAY=:4711");
    EXPECT_EQ(unreachable.out, "");
    // Compared by its ending, so whatever was written to standard error earlier does not matter.
    EXPECT_TRUE(unreachable.err.ends_with(
        "zelvanexal: cannot open a window: the display could not be opened; try 'zelvanexal help'\n"))
        << unreachable.err;
    EXPECT_EQ(unreachable.status, 1);
}

// The dynamic loader names every shared object it loads, the window module and what it needs included.
TEST(CLI, CommandsLoadNoQtLibrary) {
    test::FixtureTree tree;
    tree.file("home/.local/share/Trash/files/old.bin", 2048);
    for (const auto& args : {std::vector<std::string>{"version"}, std::vector<std::string>{"scan", "--json"},
                             std::vector<std::string>{"help"}}) {
        // LD_DEBUG=files makes the glibc loader report each shared object it opens on standard
        // error.
        Outcome outcome = runProgram(tree, args, "LD_DEBUG=files");
        EXPECT_EQ(outcome.status, 0) << args.front();
        // Without the libc line, the absence checks below would pass for lack of any loader
        // output.
        EXPECT_NE(outcome.err.find("file=libc.so.6"), std::string::npos) << "the loader said nothing";
        EXPECT_EQ(outcome.err.find("libQt6"), std::string::npos) << args.front();
        EXPECT_EQ(outcome.err.find("zelvanexal-window"), std::string::npos) << args.front();
    }
    // The window does load it.
    Outcome window = runProgram(tree, {}, "LD_DEBUG=files");
    EXPECT_NE(window.err.find("zelvanexal-window.so"), std::string::npos);
    EXPECT_NE(window.err.find("libQt6Widgets"), std::string::npos);
    // The windowed run still fails for want of a display, but only after loading the window module
    // and Qt Widgets.
    EXPECT_NE(window.status, 0);
}

TEST(CLI, ScanOneCategoryAsJsonAndTable) {
    test::FixtureTree tree;
    tree.file("home/.local/share/Trash/files/old.bin", 2048);
    tree.file("home/.Trash/not-the-desktops.bin", 4096); // no Linux program fills it

    // Only the fixture home's XDG trash counts: 1 item, 2048 bytes; home/.Trash is not read.
    Outcome json = runProgram(tree, {"scan", "--category", "trash", "--json"});
    EXPECT_EQ(json.out, "[\n    {\"category\": \"Trash\", \"items\": 1, \"bytes\": 2048}\n]\n");
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(json.status, 0);

    // Category names match regardless of case, and a stray extra word is ignored; 2048 bytes show
    // as 2 KB.
    Outcome table = runProgram(tree, {"scan", "--category", "TRASH", "extra"});
    EXPECT_EQ(table.out, "Category                Items     Size\n"
                         "----------------------  -----     --------\n"
                         "Trash                   1         2 KB\n"
                         "----------------------  -----     --------\n"
                         "Total                   1         2 KB\n");
    EXPECT_EQ(table.status, 0);

    // Only the word after the first "--category" counts.
    Outcome twice = runProgram(tree, {"scan", "--category", "trash", "--category", "Large Files", "--json"});
    EXPECT_EQ(twice.out, json.out);

    // The Trash is where $XDG_DATA_HOME says, when that is an absolute path.
    tree.file("data/Trash/files/elsewhere.bin", 3072);
    // With XDG_DATA_HOME set to an absolute path, only its Trash counts: one file of 3072 bytes,
    // not the home's 2048.
    Outcome moved = runProgram(tree, {"scan", "--category", "trash", "--json"},
                               "XDG_DATA_HOME=" + quoted(tree.path("data")));
    EXPECT_EQ(moved.out, "[\n    {\"category\": \"Trash\", \"items\": 1, \"bytes\": 3072}\n]\n");
    // A relative one is ignored, even where it would name a Trash.
    Outcome relative = runProgram(tree, {"scan", "--category", "trash", "--json"}, "XDG_DATA_HOME=data");
    // Following the XDG base directory rules, a relative value falls back to the default under the
    // home.
    EXPECT_EQ(relative.out, json.out);
}

TEST(CLI, ScanOfAnEmptyHomeHasTwelveRows) {
    test::FixtureTree tree;
    Outcome outcome = runProgram(tree, {"scan", "--json"});
    EXPECT_EQ(outcome.status, 0);
    const auto rows = nlohmann::json::parse(outcome.out);
    // An empty home still yields one row per category, twelve in all, in kCategories order.
    ASSERT_EQ(rows.size(), 12u) << outcome.out;

    std::string names;
    for (const auto& row : rows)
        names += (names.empty() ? "" : ", ") + row["category"].get<std::string>();
    EXPECT_EQ(names, kCategories);
    // The other five also read system folders, the volume or tools installed on this machine.
    const std::set<std::string> readOnlyTheHome{"App Leftovers", "Privacy Sweep", "Mail Downloads", "Trash",
                                                "Large Files",   "AI Apps",       "Xcode Cleanup"};
    for (const auto& row : rows) {
        if (readOnlyTheHome.contains(row["category"].get<std::string>())) {
            EXPECT_EQ(row["items"], 0) << row.dump();
            EXPECT_EQ(row["bytes"], 0) << row.dump();
        }
    }
}

TEST(CLI, PrivacySweepAndMacManagedSpaceOfAFixtureHome) {
    test::FixtureTree tree;
    tree.file("home/Library/Safari/History.db", 700);
    tree.file("home/Library/Application Support/Google/Chrome/Default/History", 300);
    tree.file("home/Library/Application Support/Google/Chrome/Default/Sessions/Session_1", 1000); // too small
    tree.file("home/Library/Caches/Google/Chrome/Default/Cache/data_0", 5000);
    tree.file("home/Library/Application Support/Firefox/Profiles/abcd1234.default-release/places.sqlite",
              800);

    // Four files count and one is left out: 700 + 300 + 5000 + 800 = 6800 bytes.
    Outcome privacy = runProgram(tree, {"scan", "--category", "privacy sweep", "--json"});
    EXPECT_EQ(privacy.out, "[\n    {\"category\": \"Privacy Sweep\", \"items\": 4, \"bytes\": 6800}\n]\n");
    EXPECT_EQ(privacy.err, "");
    EXPECT_EQ(privacy.status, 0);

    // Skipped where either snapshot tool exists, since this category could then find real data;
    // without them it reports nothing.
    if (std::system("test -e /usr/bin/tmutil || test -e /usr/sbin/diskutil") == 0)
        GTEST_SKIP() << "this machine has the snapshot tools";
    Outcome managed = runProgram(tree, {"scan", "--category", "Mac-managed Space", "--json"});
    EXPECT_EQ(managed.out, "[\n    {\"category\": \"Mac-managed Space\", \"items\": 0, \"bytes\": 0}\n]\n");
    EXPECT_EQ(managed.err, "");
    EXPECT_EQ(managed.status, 0);
}

TEST(CLI, UnknownCategoriesAndCommands) {
    test::FixtureTree tree;
    // The word after --category is taken as the name even when it is another option, so --json is
    // reported as unknown and the list of names goes to standard output.
    Outcome missing = runProgram(tree, {"scan", "--category", "--json"});
    EXPECT_EQ(missing.err, "Error: Unknown category: --json\n");
    EXPECT_EQ(missing.out, "Available: " + kCategories + "\n");
    EXPECT_EQ(missing.status, 1);

    // Matching ignores case and spaces but keeps punctuation: the dot is required here, while
    // MAC-MANAGEDSPACE below still finds Mac-managed Space.
    Outcome noDot = runProgram(tree, {"scan", "--category", "node js cache", "--json"});
    EXPECT_EQ(noDot.err, "Error: Unknown category: node js cache\n");
    EXPECT_EQ(noDot.status, 1);
    Outcome withDot = runProgram(tree, {"scan", "--category", "node.js cache", "--json"});
    EXPECT_EQ(withDot.status, 0);
    EXPECT_EQ(withDot.out.rfind("[\n    {\"category\": \"Node.js Cache\", \"items\": ", 0), 0u);

    // Neither name is in the category list, so both runs fail.
    Outcome display = runProgram(tree, {"scan", "--category", "Mac Cleanup"});
    EXPECT_EQ(display.status, 1);
    Outcome quick = runProgram(tree, {"scan", "--category", "Quick Clean"});
    EXPECT_EQ(quick.status, 1);
    Outcome spaced = runProgram(tree, {"scan", "--category", "MAC-MANAGEDSPACE", "--json"});
    EXPECT_EQ(spaced.status, 0);
    EXPECT_NE(spaced.out.find("Mac-managed Space"), std::string::npos);

    // scan with no options scans every category and succeeds.
    Outcome unknown = runProgram(tree, {"scan"});
    EXPECT_EQ(unknown.status, 0);
    // CLI::run takes the words after the program name, as main passes them; an unknown word fails
    // with status 1.
    EXPECT_EQ(CLI::run({"frobnicate"}, {std::cout, std::cerr}), 1);
}

TEST(CLI, DiskInfoHasFourLinesOnLinux) {
    test::FixtureTree tree;
    Outcome outcome = runProgram(tree, {"disk-info"});
    EXPECT_EQ(outcome.status, 0);
    // Only the shape is checked, as the sizes belong to the machine running the test.
    EXPECT_TRUE(
        std::regex_match(outcome.out, std::regex("Disk Usage:\n  Total:     [^\n]+\n  Used:      [^\n]+\n"
                                                 "  Free:      [^\n]+\n")))
        << outcome.out;
}

TEST(CLI, ListWithoutApplications) {
    test::FixtureTree tree;
    // The program also reads /Applications, so a machine that has it would list more than the
    // empty fixture home.
    if (std::system("test -e /Applications") == 0)
        GTEST_SKIP() << "this machine has /Applications";
    Outcome outcome = runProgram(tree, {"list"});
    EXPECT_EQ(outcome.out, "Installed Apps (0):\n");
    EXPECT_EQ(outcome.status, 0);
}

// An Info.plist naming `identifier`, with one more key whose array uses `shared` `uses` times.
std::string infoPlistSharing(const std::string& identifier, const std::string& shared, std::size_t uses) {
    // Object 0 is the dictionary pairing objects 1 and 3 with 2 and 4. It maps the identifier key
    // to its value, and the document-types key to object 4, an array that refers `uses` times to
    // object 5, the shared one.
    return test::binaryPropertyList(
        {test::binaryDictionaryObject({{1, 2}, {3, 4}}), test::binaryStringObject("CFBundleIdentifier"),
         test::binaryStringObject(identifier), test::binaryStringObject("CFBundleDocumentTypes"),
         test::binaryArrayObject(std::vector<std::uint32_t>(uses, 5)), shared});
}

// The identifier that `list` shows for the application `name`.
std::string listedIdentifier(const std::string& listing, const std::string& name) {
    std::smatch row;
    // The row is two spaces, the name padded with spaces, two single-word columns and the
    // identifier. The name goes into the pattern unescaped, so callers escape any regex
    // characters.
    if (!std::regex_search(listing, row, std::regex("\n  " + name + " +[^ \n]+ [^ \n]+ +([^\n]*)\n")))
        return "(not listed)";
    return row[1];
}

TEST(CLI, ListReadsPastHostileInfoPlists) {
    test::FixtureTree tree;
    // 25,001 levels deep through shared objects under a dictionary that names the bundle, in 2.2 MB.
    std::vector<std::string> nested = test::chainsThroughSharedObjects(100, 250);
    const auto chains = static_cast<std::uint32_t>(nested.size());
    nested.push_back(nested.front());
    // The chain's first object was copied to the end, at index chains, and object 0 becomes the
    // naming dictionary. Indices chains + 1 to chains + 3 hold the three strings pushed next, and
    // the document-types key leads to the copied start of the chain.
    nested.front() = test::binaryDictionaryObject({{chains + 1, chains + 2}, {chains + 3, chains}});
    for (const char* text : {"CFBundleIdentifier", "com.example.nested", "CFBundleDocumentTypes"})
        nested.push_back(test::binaryStringObject(text));
    // A 2,000,000-byte data object that nothing refers to, at index chains + 4.
    nested.push_back(test::binaryDataObject(2'000'000));
    tree.textFile("home/Applications/Nested.app/Contents/Info.plist", test::binaryPropertyList(nested));
    // A million uses of one string, in 4 MB.
    tree.textFile("home/Applications/Wide.app/Contents/Info.plist",
                  infoPlistSharing("com.example.wide", test::binaryStringObject("x"), 1'000'000));
    // 99,000 uses of one 4 KB string, data object or UTF-16 string, 400 KB each: read, they took 0.4 to
    // 0.8 GB apiece.
    tree.textFile(
        "home/Applications/Shared.app/Contents/Info.plist",
        infoPlistSharing("com.example.shared", test::binaryStringObject(std::string(4'096, 's')), 99'000));
    // Like Shared, 99,000 four-byte references make 400 KB, here pointing at 4,096 bytes of data.
    // Expanded, 99,000 × 4,096 is about 0.4 GB, and the UTF-16 string below, at two bytes a
    // character, about 0.8 GB.
    tree.textFile("home/Applications/SharedData.app/Contents/Info.plist",
                  infoPlistSharing("com.example.data", test::binaryDataObject(4'096), 99'000));
    tree.textFile("home/Applications/SharedUnicode.app/Contents/Info.plist",
                  infoPlistSharing("com.example.unicode",
                                   test::binaryUtf16StringObject(std::u16string(4'096, u'\u00E9')), 99'000));
    // A plain XML list that must still be read, showing the listing carries on past the refused
    // ones.
    tree.textFile(
        "home/Applications/Notes.app/Contents/Info.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
        "<string>com.example.notes</string><key>CFBundleName</key><string>Notes</string></dict></plist>");

    Outcome outcome = runProgram(tree, {"list"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(listedIdentifier(outcome.out, "Notes"), "com.example.notes") << outcome.out;
    // Each hostile list is refused whole: its application is listed under its file name alone.
    for (const char* refused : {"Nested", "Wide", "Shared", "SharedData", "SharedUnicode"})
        EXPECT_EQ(listedIdentifier(outcome.out, refused), refused) << outcome.out;
    // Refused unread: a fraction of a second of processor time and little memory, even built with the
    // address checker.
    EXPECT_LT(outcome.cpuSeconds, 3.0);
    // ru_maxrss is in kilobytes, so the bound is 300 MB.
    EXPECT_LT(outcome.peakResidentKilobytes, 300 * 1024);
}

TEST(CLI, ListReadsPastInfoPlistsHoldingANulOrAFloodOfReferences) {
    using namespace std::string_literals;
    test::FixtureTree tree;
    const auto info = [&](const std::string& bundle, const std::string& bytes) {
        tree.textFile("home/Applications/" + bundle + ".app/Contents/Info.plist", bytes);
    };
    const auto binaryName = [](const std::string& key, const std::string& value) {
        // A one-pair dictionary, with object 1 as the key and object 2 as the value.
        return test::binaryPropertyList({test::binaryDictionaryObject({{1, 2}}), key, value});
    };
    const std::string xmlHead = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    // Each of the first three ended the program on libplist's own assertion (exit 134).
    info("Unicode",
         binaryName(test::binaryStringObject("CFBundleName"), test::binaryUtf16StringObject(u"App\0"s)));
    // Here the NUL sits in the key. The s suffix makes each literal keep its embedded NUL instead
    // of stopping at it.
    info("Key",
         binaryName(test::binaryUtf16StringObject(u"CFBundleName\0"s), test::binaryStringObject("App")));
    // Here the NUL is a raw byte inside the XML text.
    info("Raw", xmlHead + "<key>CFBundleName</key><string>App\0</string></dict></plist>"s);
    // 800,000 references in one string of 4 MB: read, it took most of a minute.
    std::string flood = xmlHead + "<key>CFBundleIdentifier</key><string>com.example.flood</string>"
                                  "<key>CFBundleName</key><string>";
    // 800,000 × 5 bytes of &amp; make the 4 MB string.
    for (int i = 0; i < 800'000; ++i)
        flood += "&amp;";
    info("Flood", flood + "</string></dict></plist>");
    info("Notes", xmlHead + "<key>CFBundleIdentifier</key><string>com.example.notes</string></dict></plist>");

    Outcome outcome = runProgram(tree, {"list"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(listedIdentifier(outcome.out, "Notes"), "com.example.notes") << outcome.out;
    // Each is listed under its bundle name alone, while the program still exits 0.
    for (const char* refused : {"Unicode", "Key", "Raw", "Flood"})
        EXPECT_EQ(listedIdentifier(outcome.out, refused), refused) << outcome.out;
}

TEST(CLI, ListShowsEachApplicationOnOneLineWhateverItsNamesHold) {
    test::FixtureTree tree;
    const auto named = [&](const std::string& bundle, const std::string& name,
                           const std::string& identifier) {
        tree.textFile("home/Applications/" + bundle + ".app/Contents/Info.plist",
                      test::binaryPropertyList({test::binaryDictionaryObject({{1, 2}, {3, 4}}),
                                                test::binaryStringObject("CFBundleName"),
                                                test::binaryStringObject(name),
                                                test::binaryStringObject("CFBundleIdentifier"),
                                                test::binaryStringObject(identifier)}));
    };
    // Each application tries one way a name could break the one-line listing: line breaks,
    // terminal escapes, bidirectional controls and bytes that are not UTF-8.
    named("Break", "Two\nLines\r", "com.example.break\n  Fake row");
    named("Escape", "\x1B[2JClear", "com.example.escape\x1B]0;title\x07");
    named("Reversed", "abc\u202Edef\u2066", "com.example.\u202Ereversed");
    named("Invalid", "Invalid\xC0\x8A", "com.example.\xFF\xFE\x9B");

    const Outcome outcome = runProgram(tree, {"list"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::smatch header;
    ASSERT_TRUE(std::regex_search(outcome.out, header, std::regex("^Installed Apps \\(([0-9]+)\\):\n")));
    // One line for the header plus one per listed application, so no name may add a line.
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), std::stol(header[1]) + 1)
        << outcome.out;
    EXPECT_EQ(outcome.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(outcome.out.find('\r'), std::string::npos);
    for (const char* control : {"\u202E", "\u2066"})
        EXPECT_EQ(outcome.out.find(control), std::string::npos) << control;
    EXPECT_TRUE(isValidUtf8(outcome.out));
    // Marked as the window marks them, the name still padded to 35 characters.
    const auto row = [](const std::string& name, const std::string& identifier) {
        return std::regex("\n  " + name + " +[^ \n]+ [^ \n]+ +" + identifier + "\n");
    };
    // Two⏎Lines⏎ is ten characters, though each ⏎ takes three bytes. 25 spaces bring it to 35, and
    // one more separates the column, hence 26.
    EXPECT_TRUE(std::regex_search(outcome.out, std::regex("\n  Two\u23CELines\u23CE {26}[^ ]")))
        << outcome.out;
    // Newline and carriage return both become U+23CE. Escape, BEL, bidirectional controls and
    // invalid bytes become U+FFFD.
    EXPECT_TRUE(
        std::regex_search(outcome.out, row("Two\u23CELines\u23CE", "com\\.example\\.break\u23CE  Fake row")));
    EXPECT_TRUE(std::regex_search(outcome.out,
                                  row("\uFFFD\\[2JClear", "com\\.example\\.escape\uFFFD\\]0;title\uFFFD")));
    EXPECT_TRUE(std::regex_search(outcome.out, row("abc\uFFFDdef\uFFFD", "com\\.example\\.\uFFFDreversed")));
    EXPECT_TRUE(std::regex_search(outcome.out, row("Invalid(\uFFFD)+", "com\\.example\\.(\uFFFD)+")));
}

// Output that cannot be written ends the command with status 1 and says why, as the GNU tools do.
TEST(CLI, AFailedWriteToStandardOutputIsAnError) {
    // Writes to /dev/full fail with ENOSPC, which the program must report.
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "this system has no /dev/full";
    test::FixtureTree tree;
    using Words = std::vector<std::string>;
    for (const Words& words : {Words{"scan"}, Words{"scan", "--json"}, Words{"disk-info"}, Words{"list"},
                               Words{"version"}, Words{"help"}, Words{"scan", "--category", "nothing"}}) {
        // Every command is checked, the category error included; that one's list of names goes to
        // standard output and so meets the same failure.
        const Outcome outcome = runProgram(tree, words, "", "/dev/full");
        EXPECT_EQ(outcome.status, 1) << words.back();
        EXPECT_TRUE(outcome.err.ends_with("zelvanexal: write error: No space left on device\n"))
            << outcome.err;
    }
}

TEST(CLI, OutputFormats) {
    // 123456 shows as 12345 in its row and in the total. Größe€ is six characters but ten bytes,
    // yet takes the same 24-character column as Trash; 2,500,000,000 bytes show as 2.5 GB.
    std::vector<CLI::ScanRow> rows{{"Trash", 123456, 2'500'000'000}, {"Größe€", 0, 0}};
    // An empty list still prints the brackets on their own lines, with an empty line between them.
    EXPECT_EQ(CLI::jsonText({}), "[\n\n]\n");
    EXPECT_EQ(CLI::jsonText(rows),
              "[\n    {\"category\": \"Trash\", \"items\": 123456, \"bytes\": 2500000000},\n"
              "    {\"category\": \"Größe€\", \"items\": 0, \"bytes\": 0}\n]\n");
    // Counts are cut to five characters; padding counts characters, not bytes.
    EXPECT_EQ(CLI::tableText(rows), "Category                Items     Size\n"
                                    "----------------------  -----     --------\n"
                                    "Trash                   12345     2.5 GB\n"
                                    "Größe€                  0         Zero KB\n"
                                    "----------------------  -----     --------\n"
                                    "Total                   12345     2.5 GB\n");
    // A flag with nothing after it gives no value; with repeats, the first wins.
    EXPECT_EQ(CLI::extractValue("--category", {"--json", "--category"}), std::nullopt);
    EXPECT_EQ(CLI::extractValue("--category", {"--category", "a", "--category", "b"}), "a");
    EXPECT_EQ(CLI::extractValue("--category", {}), std::nullopt);
}

// The program raises a desktop session's soft limit of open files (1024) as it starts, so a cache folder
// nested far deeper than that is sized all the same.
TEST(CLI, SizesATreeDeeperThanADesktopSessionsOpenFileLimit) {
    test::FixtureTree tree;
    // With one open folder held per level, 1500 nested folders need more than 1024 descriptors.
    tree.file(tree.nestedFolders("home/Library/Caches/com.deep.cache", 1500) + "/leaf.bin", 4096);
    // Lowers this process's soft limit; fork and exec pass it on to the shell and the program.
    test::ScopedOpenFileLimit desktop(1024); // which the program inherits
    // Skipped if the limit could not be set, or if the hard limit leaves the program too little
    // room to raise it.
    if (!desktop.applied() || test::openFileLimits().rlim_max < 3000)
        GTEST_SKIP() << "the hard limit of open files here leaves no room for a tree 1,500 levels deep";
    const Outcome outcome = runProgram(tree, {"scan", "--category", "App Leftovers", "--json"});
    // The single 4096-byte leaf under the deep cache folder is counted as App Leftovers.
    EXPECT_EQ(outcome.out, "[\n    {\"category\": \"App Leftovers\", \"items\": 1, \"bytes\": 4096}\n]\n");
    EXPECT_EQ(outcome.status, 0);
}

} // namespace
} // namespace zn
