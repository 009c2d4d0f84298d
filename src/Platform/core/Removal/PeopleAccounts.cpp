#include "Platform/core/Removal/PeopleAccounts.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace zn {

namespace {

// A number as the shadow tools take it: all of the text, as strtoul reads it with base 0.
template <typename Id> std::optional<Id> parsedId(const std::string& text) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || value >= static_cast<unsigned long long>(static_cast<Id>(-1)))
        return std::nullopt;
    return static_cast<Id>(value);
}

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// One line of login.defs split as the shadow tools split it: a name ending at the first blank or tab,
// then its value after any blanks, tabs and opening quotes, up to a closing quote. Trailing white space of
// any kind goes first. A line without a value, or a comment, gives nothing.
std::optional<std::pair<std::string, std::string>> definition(std::string line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    std::size_t start = 0;
    while (start < line.size() && isSpaceOrTab(line[start]))
        ++start;
    if (start == line.size() || line[start] == '#')
        return std::nullopt;
    std::size_t end = start;
    while (end < line.size() && !isSpaceOrTab(line[end]))
        ++end;
    if (end == line.size())
        return std::nullopt;
    std::size_t value = end + 1;
    while (value < line.size() && (isSpaceOrTab(line[value]) || line[value] == '"'))
        ++value;
    const std::size_t valueEnd = line.find('"', value);
    return std::pair(
        line.substr(start, end - start),
        line.substr(value, valueEnd == std::string::npos ? std::string::npos : valueEnd - value));
}

} // namespace

People People::fromLoginDefinitions(const std::string& loginDefinitions) {
    // The last line of a name decides, and a value that is no number leaves the default.
    std::optional<std::string> firstUid;
    std::optional<std::string> firstGid;
    std::ifstream file(loginDefinitions);
    for (std::string line; std::getline(file, line);) {
        const auto parsed = definition(line);
        if (parsed && parsed->first == "UID_MIN")
            firstUid = parsed->second;
        else if (parsed && parsed->first == "GID_MIN")
            firstGid = parsed->second;
    }
    People people;
    if (const auto uid = firstUid ? parsedId<uid_t>(*firstUid) : std::nullopt)
        people.firstPersonUid = *uid;
    if (const auto gid = firstGid ? parsedId<gid_t>(*firstGid) : std::nullopt)
        people.firstPersonGid = *gid;
    return people;
}

bool OtherPeople::shareGroup(gid_t group) const {
    const auto membership = people_.accounts ? people_.accounts->membership() : nullptr;
    if (!membership)
        return true;
    if (const auto* members = membership->membersOf(group)) {
        if (members->namesUnknownAccount)
            return true;
        for (const uid_t member : members->uids)
            if (own(member))
                return true;
    }
    return group >= people_.firstPersonGid && !membership->isComplete();
}

} // namespace zn
