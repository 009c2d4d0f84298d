/*
 * Tests SystemAdminRunner by putting shell scripts in the fixture tree under the names osascript
 * and pkexec. Each script writes its arguments to args.txt and then exits, prints or kills itself
 * as a case requires. With osascript present the runner takes the AppleScript form. Without it, it
 * starts the program itself through pkexec and feeds the removal list on standard input. Each
 * outcome is read for status, errorText, and whether the program started. It also carries its own
 * exit status or signal and what it reported. A start marker separates pkexec's endings from the
 * program's.
 */
#include "Logic/Removal/PrivilegedRemovalRecords.h"
#include "Platform/core/Processes/AdminRunner.h"
#include "support/FixtureTree.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace zn {
namespace {

using namespace std::string_literals;
using Status = AdminRunOutcome::Status;
using Form = AdminRunner::Form;

// The file is read in binary, so NUL bytes and newlines in input.bin compare exactly.
std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// lstat does not follow links, so the path counts as existing even when it is a dangling link.
bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Each fake tool writes its arguments, one per line, to args.txt and then behaves as told.
std::string recordingTool(test::FixtureTree& tree, const std::string& name, const std::string& behaviour) {
    // The redirect rewrites args.txt on every run, so it holds only the last call's arguments, one
    // per line.
    return tree.executable("bin/" + name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                              tree.path("args.txt") + "'\n" + behaviour + "\n");
}

// The first text is the AppleScript handed to osascript. The second is the shell command it wraps.
const AdminCommand kCommand{
    "do shell script \"/usr/bin/xargs -0 /bin/rm -rf -- < '/t/list'\" with administrator "
    "privileges",
    "/usr/bin/xargs -0 /bin/rm -rf -- < '/t/list'"};

// A std::string copy of the marker, so the tests can cut its last character with substr.
const std::string kMarker(kPrivilegedRemovalStartMarker);

TEST(SystemAdminRunner, UsesOsascriptWhenItExists) {
    test::FixtureTree tree;
    // The pkexec path does not exist, so only osascript is there and the AppleScript form is
    // chosen.
    AdminRunnerTools tools{recordingTool(tree, "osascript", "exit 0"), tree.path("bin/no-pkexec"), "/bin/sh",
                           tree.path("bin/program")};
    EXPECT_EQ(SystemAdminRunner(tools).form(), Form::appleScript);
    EXPECT_TRUE(SystemAdminRunner(tools).isAvailable());
    AdminRunOutcome outcome = SystemAdminRunner(tools).run(kCommand);
    EXPECT_EQ(outcome.status, Status::succeeded);
    // osascript gets "-e" and then the script as one argument.
    EXPECT_EQ(contentsOf(tree.path("args.txt")), "-e\n" + kCommand.appleScript + "\n");

    // An error line with -128 is read as the user cancelling. errorText is that line without its
    // newline.
    tree.executable("bin/osascript",
                    "#!/bin/sh\necho '0:80: execution error: User canceled. (-128)' >&2\nexit 1\n");
    outcome = SystemAdminRunner(tools).run(kCommand);
    EXPECT_EQ(outcome.status, Status::cancelled);
    EXPECT_EQ(outcome.errorText, "0:80: execution error: User canceled. (-128)");

    // Any other error text is a plain failure.
    tree.executable("bin/osascript", "#!/bin/sh\necho '0:80: execution error: rm: busy (1)' >&2\nexit 1\n");
    outcome = SystemAdminRunner(tools).run(kCommand);
    EXPECT_EQ(outcome.status, Status::failed);
    EXPECT_EQ(outcome.errorText, "0:80: execution error: rm: busy (1)");
}

TEST(SystemAdminRunner, WithoutOsascriptItStartsThisProgramThroughPkexecWithTheListOnItsInput) {
    test::FixtureTree tree;
    const std::string program = tree.executable("bin/program", "#!/bin/sh\nexit 0\n");
    // The fake pkexec keeps what it was given and answers as our program would.
    const std::string pkexec = recordingTool(tree, "pkexec",
                                             "cat > '" + tree.path("input.bin") + "'\nprintf '" +
                                                 kMarker.substr(0, kMarker.size() - 1) + "\\n'\nexit 0");
    // The osascript path is missing, so the runner falls back to pkexec.
    AdminRunnerTools tools{tree.path("bin/no-osascript"), pkexec, "/bin/sh", program};
    SystemAdminRunner runner(tools);
    EXPECT_EQ(runner.form(), Form::privilegedProgram);

    // The input holds label and path pairs, each ended by a NUL. The s literal keeps the embedded
    // NULs. Spaces, a quote and a newline must all come through byte for byte.
    const std::string input = "User Cache\0/a b/it's\0Large Files\0/c\nd\0"s;
    EXPECT_EQ(runner.runPrivilegedRemoval(input).status, Status::succeeded);
    // pkexec gets just the program path and --privileged-remove. The list travels only on standard
    // input.
    EXPECT_EQ(contentsOf(tree.path("args.txt")), program + "\n--privileged-remove\n");
    EXPECT_EQ(contentsOf(tree.path("input.bin")), input);

    // No shell command ever runs as administrator here: the AppleScript form needs osascript.
    std::remove(tree.path("args.txt").c_str());
    // With args.txt removed, its absence afterwards shows that run() started no tool in this form.
    AdminRunOutcome outcome = runner.run(kCommand);
    EXPECT_EQ(outcome.status, Status::failed);
    EXPECT_EQ(outcome.errorText, "No administrator runner: " + tools.osascript + " does not exist");
    EXPECT_FALSE(exists(tree.path("args.txt")));
}

TEST(SystemAdminRunner, ACancelIsPkexecsDismissalBeforeOurProgramStarted) {
    test::FixtureTree tree;
    const std::string markerLine = "printf '" + kMarker.substr(0, kMarker.size() - 1) + "\\n'";
    struct Case {
        std::string behaviour;
        Status status;
        std::string text;
        // Empty until the program has written its start marker.
        std::optional<int> exitStatus = std::nullopt; // of our program, once it started
    };
    // Before the marker, 126 means pkexec's dialog was dismissed and 127 means not authorized. Any
    // other exit is pkexec's own failure, even 0.
    const std::vector<Case> cases{
        {"exit 126", Status::cancelled, "User canceled. (-128)"},
        {"exit 127", Status::failed, "Not authorized (pkexec exit status 127)"},
        {"exit 0", Status::failed, "pkexec exited with status 0"}, // our program never said it started
        {"exit 1", Status::failed, "pkexec exited with status 1"},
        {"kill -9 $$", Status::failed, "pkexec was killed by signal 9"},
        // Our program started: its statuses are its own, 126 included, and never a cancel.
        {markerLine + "\nexit 126", Status::failed, "The administrator removal exited with status 126", 126},
        {markerLine + "\nexit 1", Status::failed, "The administrator removal exited with status 1", 1},
        {markerLine + "\nexit 0", Status::succeeded, "", 0},
    };
    const std::string program = tree.executable("bin/program", "#!/bin/sh\nexit 0\n");
    for (const Case& expected : cases) {
        // A new pkexec script per case, since each case needs its own behaviour.
        AdminRunnerTools tools{tree.path("bin/no-osascript"),
                               recordingTool(tree, "pkexec", expected.behaviour), "/bin/sh", program};
        AdminRunOutcome outcome = SystemAdminRunner(tools).runPrivilegedRemoval("input");
        EXPECT_EQ(outcome.status, expected.status) << expected.behaviour;
        EXPECT_EQ(outcome.errorText, expected.text) << expected.behaviour;
        // Only a side that wrote its start marker began, and only its own ending is told.
        EXPECT_EQ(outcome.started, expected.exitStatus.has_value()) << expected.behaviour;
        EXPECT_EQ(outcome.exitStatus, expected.exitStatus) << expected.behaviour;
    }
}

TEST(SystemAdminRunner, OurProgramKilledPartWayHasReportedWhatItSaidBeforeTheKill) {
    test::FixtureTree tree;
    // After the marker come "/a" and "/b", each ended by a NUL, and "/c" with no ending NUL.
    const std::string report = tree.textFile("report.bin", kMarker + "/a" + '\0' + "/b" + '\0' + "/c");
    AdminRunnerTools tools{tree.path("bin/no-osascript"),
                           recordingTool(tree, "pkexec", "cat '" + report + "'\nkill -9 $$"), "/bin/sh",
                           tree.executable("bin/program", "#!/bin/sh\n")};
    const AdminRunOutcome outcome = SystemAdminRunner(tools).runPrivilegedRemoval("input");
    EXPECT_EQ(outcome.errorText, "The administrator removal was killed by signal 9");
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(outcome.exitStatus, std::nullopt);
    // The kill is reported as signal 9, with no exit status.
    EXPECT_EQ(outcome.terminatingSignal, 9);
    // "/c" has no closing NUL, so it is not counted as removed.
    EXPECT_EQ(decodePrivilegedRemovalReport(outcome.report).removed,
              (std::set<std::string>{"/a", "/b"})); // not "/c", cut short
}

TEST(SystemAdminRunner, NoRunnerIsAFailure) {
    test::FixtureTree tree;
    // Neither tool exists, so no form is available.
    AdminRunnerTools tools{tree.path("bin/osascript"), tree.path("bin/pkexec"), "/bin/sh",
                           tree.executable("bin/program", "#!/bin/sh\n")};
    EXPECT_FALSE(SystemAdminRunner(tools).isAvailable());
    AdminRunOutcome outcome = SystemAdminRunner(tools).runPrivilegedRemoval("");
    EXPECT_EQ(outcome.status, Status::failed);
    EXPECT_EQ(outcome.errorText,
              "No administrator runner: neither " + tools.osascript + " nor " + tools.pkexec + " exists");

    tools.pkexec = recordingTool(tree, "pkexec", "exit 0");
    EXPECT_TRUE(SystemAdminRunner(tools).isAvailable());
    // Now pkexec exists but the program path does not. The run fails before pkexec starts, and
    // args.txt never appears.
    tools.program = tree.path("bin/gone");
    outcome = SystemAdminRunner(tools).runPrivilegedRemoval("");
    EXPECT_EQ(outcome.errorText, "Cannot find this program to run it as administrator");
    EXPECT_FALSE(exists(tree.path("args.txt")));
}

TEST(SystemAdminRunner, ThisProgramIsFoundByDefault) {
    // currentProgramPath must give an absolute path ending in this test binary's name.
    const std::string self = currentProgramPath();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(self.front(), '/');
    EXPECT_TRUE(self.ends_with("/zn_core_tests")) << self;
}

} // namespace
} // namespace zn
