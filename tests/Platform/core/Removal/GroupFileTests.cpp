#include "Platform/core/Removal/GroupFile.h"
#include "support/FixtureTree.h"

#include <algorithm>
#include <dlfcn.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <random>

namespace zn {
namespace {

// The C library's own parser of a group file's line, which its files source uses for a login.
using ParseGroupLine = int (*)(char* line, struct group* result, void* buffer, size_t size, int* errnop);

// Random lines of the characters that matter to the parser, read by both: every line the library takes
// gives the same id and members, and no other line gives a group.
TEST(GroupFile, EveryLineIsReadAsTheCLibrarysOwnParserReadsIt) {
    const auto parse = reinterpret_cast<ParseGroupLine>(::dlsym(RTLD_DEFAULT, "_nss_files_parse_grent"));
    if (!parse)
        GTEST_SKIP() << "this C library does not export its group line parser";
    std::mt19937 random(59);
    const std::string alphabet = "ab:::,, \t\v#+-0912\rx";
    std::vector<std::string> lines;
    for (int index = 0; index < 20000; ++index) {
        std::string line;
        for (std::size_t length = random() % 40; length > 0; --length)
            line += alphabet[random() % alphabet.size()];
        lines.push_back(line);
    }
    lines.insert(lines.end(), {"#old-project:x:4321:b", "a:x:4294967296:", "a:x:-0:b", "+", "-x:", "+a:x::b"});
    std::string file;
    std::vector<AccountGroup> parsed;
    for (const std::string& line : lines) {
        file += line + "\n";
        std::vector<char> text(line.begin(), line.end());
        text.push_back('\0');
        char buffer[4096];
        struct group entry {};
        int error = 0;
        if (parse(text.data(), &entry, buffer, sizeof buffer, &error) > 0)
            parsed.push_back(groupOf(entry));
    }
    test::FixtureTree tree;
    const auto read = groupsAsALoginReadsThem(tree.textFile("group", file));
    ASSERT_EQ(read.size(), parsed.size());
    for (std::size_t index = 0; index < read.size(); ++index) {
        EXPECT_EQ(read[index].name, parsed[index].name);
        EXPECT_EQ(read[index].gid, parsed[index].gid) << read[index].name;
        EXPECT_EQ(read[index].memberNames, parsed[index].memberNames) << read[index].name;
    }
    // The commented line, which a login reads as a group.
    EXPECT_TRUE(std::any_of(read.begin(), read.end(), [](const AccountGroup& group) {
        return group.name == "#old-project" && group.gid == 4321 && group.memberNames == std::vector<std::string>{"b"};
    }));
}

} // namespace
} // namespace zn
