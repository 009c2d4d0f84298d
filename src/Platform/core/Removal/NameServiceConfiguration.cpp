#include "Platform/core/Removal/NameServiceConfiguration.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

namespace zn {

namespace {

// The C library's own test, in the C locale.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != (word[i] | 0x20))
            return false;
    return true;
}

bool isAnyOf(std::string_view word, std::initializer_list<std::string_view> known, bool ignoringCase) {
    for (const std::string_view candidate : known)
        if (ignoringCase ? equalsIgnoringCase(word, candidate) : word == candidate)
            return true;
    return false;
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void skip() { ++at_; }
    void skipSpaces() {
        while (isSpace(peek()))
            skip();
    }
    // Characters up to the end or one that `stops` is true of.
    template <typename Stops> std::string_view word(Stops stops) {
        const std::size_t start = at_;
        while (peek() != '\0' && !stops(peek()))
            skip();
        return text_.substr(start, at_ - start);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// One "[STATUS=action ...]" block, the cursor on its "[": false where the library would refuse the line.
bool skipActions(Cursor& cursor) {
    const auto endsWord = [](char c) { return isSpace(c) || c == '=' || c == ']'; };
    cursor.skip();
    cursor.skipSpaces();
    do {
        if (cursor.peek() == '!')
            cursor.skip();
        if (!isAnyOf(cursor.word(endsWord), {"SUCCESS", "UNAVAIL", "NOTFOUND", "TRYAGAIN"}, true))
            return false;
        cursor.skipSpaces();
        if (cursor.peek() != '=')
            return false;
        cursor.skip();
        cursor.skipSpaces();
        if (!isAnyOf(cursor.word(endsWord), {"RETURN", "CONTINUE", "MERGE"}, true))
            return false;
        cursor.skipSpaces();
    } while (cursor.peek() != ']');
    cursor.skip();
    return true;
}

// Reads the sources of one database's line, after its name: false when the library would refuse the line.
// `listsAll` tells whether each source enumerates every entry it holds.
bool readSources(Cursor cursor, bool& listsAll) {
    listsAll = true;
    for (;;) {
        cursor.skipSpaces();
        if (cursor.peek() == '\0')
            return true;
        const std::string_view source = cursor.word([](char c) { return isSpace(c) || c == '['; });
        if (source.empty())
            return false;
        if (!isAnyOf(source, {"files", "compat", "systemd", "db", "altfiles", "extrausers"}, false))
            listsAll = false;
        cursor.skipSpaces();
        if (cursor.peek() == '[' && !skipActions(cursor))
            return false;
    }
}

} // namespace

bool nameServiceListsEveryAccount(const std::string& configuration) {
    // The databases that say who has an account and who is in a group; the last line of each counts.
    static constexpr std::array<std::string_view, 3> kAccountDatabases = {"passwd", "group", "initgroups"};
    std::array<bool, 3> listed = {true, true, true};
    std::istringstream lines(configuration);
    for (std::string line; std::getline(lines, line);) {
        Cursor cursor(std::string_view(line).substr(0, line.find('#')));
        cursor.skipSpaces();
        const std::string_view database = cursor.word([](char c) { return isSpace(c) || c == ':'; });
        // Lines of other names (sudoers, automount) are the business of other programs.
        if (cursor.peek() == '\0' ||
            !isAnyOf(database,
                     {"aliases", "ethers", "group", "gshadow", "hosts", "initgroups", "netgroup", "networks",
                      "passwd", "protocols", "publickey", "rpc", "services", "shadow"},
                     false))
            continue;
        while (isSpace(cursor.peek()) || cursor.peek() == ':')
            cursor.skip();
        bool listsAll = true;
        if (!readSources(cursor, listsAll))
            return false;
        for (std::size_t i = 0; i < kAccountDatabases.size(); ++i)
            if (database == kAccountDatabases[i])
                listed[i] = listsAll;
    }
    return std::all_of(listed.begin(), listed.end(), [](bool all) { return all; });
}

} // namespace zn
