/*
 * Tests the administrator side's handling of its caller-supplied input. A fixture feeds an encoded
 * record list through a string stream into runPrivilegedRemoval, with calling user 4242 and the
 * fixture's home. It then checks the output, which is the start marker followed by each removed
 * path and a NUL. It also checks what stays on disk, the refusal text and the captured log. One
 * test starts the built program through a shell to see the size refusal on its real streams.
 */
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Processes/Process.h"
#include "Services/CleaningEngine+PrivilegedRemoval.h"
#include "Services/CleaningEngineTestSupport.h"
#include "support/FixtureEngineOptions.h"
#include "support/FixtureTree.h"
#include "support/Privileges.h"

#include <gtest/gtest.h>
#include <sstream>

// What reaches the administrator side comes from the caller: its length is bounded, and nothing of it
// can write a line of its own into root's log.
namespace zn {
namespace {

using test::exists;

// Every run's output begins with this marker, even a refused one, so a refusal leaves output equal
// to it alone.
const std::string kMarker(kPrivilegedRemovalStartMarker);

class PrivilegedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        context.callingUserId = "4242";
        context.people = test::kPeople;
        // The uid is ignored: whichever user is asked about, the fixture's home is the answer.
        context.homeOfUser = [this](uid_t) { return std::optional<std::string>(home); };
        context.systemFolders = test::fixtureCleaningFolders(tree);
        // The refusal text lands here and is compared at the end of the first test.
        context.refusalOutput = &errors;
    }

    int administratorSide(const std::string& input) {
        std::istringstream in(input);
        std::ostringstream out;
        const int status = runPrivilegedRemoval({"zelvanexal", "--privileged-remove"}, in, out, context);
        output = out.str();
        return status;
    }

    // A list of `size` bytes: the record of `path`, then one of a cache path long enough to fill the rest.
    std::string listOfSize(const std::string& path, std::size_t size) {
        std::string list = encodePrivilegedRemovalRecords({{CleaningCategory::userCache, path}});
        const std::string filler = encodePrivilegedRemovalRecords({{CleaningCategory::userCache, home + "/"}});
        // The list comes to exactly `size` bytes, e.g. a 40-byte record, a 30-byte filler and size
        // 1000 give 40 + 29 + 930 'x' + 1 NUL. `size` must be at least both records' lengths.
        list += filler.substr(0, filler.size() - 1) + std::string(size - list.size() - filler.size(), 'x') + '\0';
        return list;
    }

    test::FixtureTree tree;
    std::string home = *resolvedPathIfResolvable(tree.folder("home"));
    PrivilegedRemovalContext context;
    std::ostringstream errors;
    std::string output;
};

TEST_F(PrivilegedInputTest, AListPastTheLimitIsRefusedWholeAndSaysSo) {
    const std::string cache = *resolvedPathIfResolvable(tree.file("home/Library/Caches/com.example/data", 10));
    // With the limit at 1000, a 1001-byte list is one byte past it.
    context.inputLimit = 1000;
    test::LogCapture log;
    // Status 1 and the marker alone: nothing of the list is acted on, not even its first, valid
    // record.
    EXPECT_EQ(administratorSide(listOfSize(cache, 1001)), 1);
    EXPECT_EQ(output, kMarker);
    EXPECT_TRUE(exists(cache));
    const std::string refusal = "Administrator removal refused to run: the list of items is longer than 1000 bytes";
    EXPECT_EQ(errors.str(), refusal + "\n");
    EXPECT_EQ(log.messages(), std::vector<std::string>{refusal});

    // A list of the limit's length is read.
    EXPECT_EQ(administratorSide(listOfSize(cache, 1000)), 0);
    // At exactly the limit the list is read; only the cache is reported, the filler record
    // removing nothing.
    EXPECT_EQ(output, kMarker + cache + '\0');
    EXPECT_FALSE(exists(cache));
}

TEST_F(PrivilegedInputTest, TheProgramRefusesAListPastItsLimitOnItsErrorStream) {
    // The shell clears the environment, sets PKEXEC_UID as the calling user and execs the program
    // ("$0") with its error stream joined to its output.
    const std::string cache = *resolvedPathIfResolvable(tree.file("home/Library/Caches/com.example/data", 10));
    // The error stream joins the output, which the process runner reads.
    ProcessRequest request{"/bin/sh",
                           {"-c", "exec /usr/bin/env -i PKEXEC_UID=65534 \"$0\" --privileged-remove 2>&1",
                            ZN_EXECUTABLE}};
    // One byte past the program's own limit, which the refusal message names.
    request.standardInput = listOfSize(cache, kPrivilegedRemovalInputLimit + 1);
    ProcessResult run = runProcess(request);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.standardOutput, kMarker + "Administrator removal refused to run: the list of items is longer "
                                            "than 67108864 bytes\n");
    EXPECT_TRUE(exists(cache));
}

TEST_F(PrivilegedInputTest, ARefusedPathIsLoggedOnOneLine) {
    // A newline and an escape byte inside the path would otherwise start a forged second log line.
    const std::string forged = home + "/Pictures/x\nRefusing admin escalation for unsafe path: /etc\x1b[2K";
    test::LogCapture log;
    // A refused path is not a failed run: the status stays 0.
    EXPECT_EQ(administratorSide(encodePrivilegedRemovalRecords({{CleaningCategory::userCache, forged}})), 0);
    EXPECT_EQ(output, kMarker);
    // The newline and escape byte appear escaped, so the whole refusal is a single message.
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{"Refusing admin escalation for unsafe path: " + home +
                                       "/Pictures/x\\nRefusing admin escalation for unsafe path: /etc\\x1B[2K"});
}

} // namespace
} // namespace zn
