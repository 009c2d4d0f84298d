#include "Platform/core/Removal/GroupFile.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

namespace zn {

namespace {

// The line's group, or none where the library's parser refuses it. A name beginning with "+" or "-" (a
// compat entry, which that parser reads too) may leave out its id, which then reads as 0.
std::optional<AccountGroup> groupOfLine(std::string_view line) {
    line = line.substr(0, line.find('\0')); // the parser reads a C string
    const std::size_t nameEnd = std::min(line.size(), line.find(':'));
    AccountGroup group{0, {}, std::string(line.substr(0, nameEnd))};
    const bool compatEntry = !group.name.empty() && (group.name[0] == '+' || group.name[0] == '-');
    if (compatEntry && nameEnd + 1 >= line.size())
        return group;
    const std::size_t passwordEnd = std::min(line.size(), line.find(':', std::min(line.size(), nameEnd + 1)));
    const std::size_t idStart = std::min(line.size(), passwordEnd + 1);
    if (compatEntry && idStart == line.size())
        return std::nullopt;
    // strtoul as the parser calls it: blanks and a sign before the digits, a colon or the end after them,
    // and nothing past an id's 32 bits (a negative number wraps past them).
    const std::string rest(line.substr(idStart));
    char* end = nullptr;
    const unsigned long long value = std::strtoull(rest.c_str(), &end, 10);
    if ((end == rest.c_str() && !compatEntry) || value > 0xffffffffULL)
        return std::nullopt;
    if (*end != ':' && *end != '\0')
        return std::nullopt;
    group.gid = end == rest.c_str() ? 0 : static_cast<gid_t>(value);
    std::string_view members =
        *end == ':' ? std::string_view(rest).substr(static_cast<std::size_t>(end - rest.c_str()) + 1) : "";
    while (!members.empty()) {
        while (!members.empty() && std::isspace(static_cast<unsigned char>(members.front())))
            members.remove_prefix(1);
        const std::size_t comma = std::min(members.size(), members.find(','));
        if (comma > 0)
            group.memberNames.emplace_back(members.substr(0, comma));
        members.remove_prefix(std::min(members.size(), comma + 1));
    }
    return group;
}

} // namespace

std::vector<AccountGroup> groupsAsALoginReadsThem(const std::string& path) {
    std::vector<AccountGroup> groups;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);)
        if (auto group = groupOfLine(line))
            groups.push_back(std::move(*group));
    return groups;
}

} // namespace zn
