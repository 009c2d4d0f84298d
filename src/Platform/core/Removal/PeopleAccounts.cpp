#include "Platform/core/Removal/PeopleAccounts.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace zn {

namespace {

// The shadow tools read login.defs with fgets into 1024 bytes: a longer line comes as pieces of 1023
// bytes, each taken as a line of its own.
constexpr std::size_t kLinePiece = 1023;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A number as the shadow tools take it: strtoul with base 0 on the whole value (blanks before it and a
// "+" included), then cut to the id's width, as they do when they store it. A minus sign, which later
// versions of the tools refuse, gives nothing: negated, it would make every account the system's.
template <typename Id> std::optional<Id> parsedId(const std::string& text) {
    if (text.empty() || text.find('-') != std::string::npos)
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 0);
    if (errno == ERANGE || *end != '\0' || end == text.c_str())
        return std::nullopt;
    return static_cast<Id>(value);
}

// One line of login.defs split as the shadow tools split it: white space of any kind goes from its end;
// then a name ending at the first blank or tab, and its value after any blanks, tabs and opening quotes, up
// to a closing quote. A line without a value, or a comment, gives nothing.
std::optional<std::pair<std::string, std::string>> definition(std::string line) {
    line.resize(std::min(line.size(), line.find('\0')));
    while (!line.empty() && isSpace(line.back()))
        line.pop_back();
    const std::size_t start = std::min(line.size(), line.find_first_not_of(" \t"));
    if (start == line.size() || line[start] == '#')
        return std::nullopt;
    const std::size_t end = std::min(line.size(), line.find_first_of(" \t", start));
    if (end == line.size())
        return std::nullopt;
    const std::size_t value = std::min(line.size(), line.find_first_not_of(" \"\t", end + 1));
    const std::size_t valueEnd = std::min(line.size(), line.find('"', value));
    return std::pair(line.substr(start, end - start), line.substr(value, valueEnd - value));
}

// The file's lines as the shadow tools get them: up to a newline, or a piece of kLinePiece bytes.
std::vector<std::string> linePieces(const std::string& text) {
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t newline = text.find('\n', at);
        const std::size_t lineEnd = newline == std::string::npos ? text.size() : newline + 1;
        const std::size_t pieceEnd = std::min(lineEnd, at + kLinePiece);
        pieces.push_back(text.substr(at, pieceEnd - at));
        at = pieceEnd;
    }
    return pieces;
}

} // namespace

People People::fromLoginDefinitions(const std::string& loginDefinitions) {
    // The last line of a name decides, and a value that is no number leaves the default.
    std::optional<std::string> firstUid;
    std::optional<std::string> firstGid;
    std::ifstream file(loginDefinitions, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    for (const std::string& line : linePieces(text)) {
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
    // Asked only where the lists leave it open: it costs a look-up by id.
    std::optional<std::optional<std::string>> personal;
    const auto callersOwnName = [&]() -> const std::optional<std::string>& {
        if (!personal)
            personal = nameOfCallersPersonalGroup(group);
        return *personal;
    };
    if (const auto* members = membership->membersOf(group)) {
        for (const uid_t member : members->uids)
            if (own(member))
                return true;
        for (const std::string& name : members->unknownNames)
            if (name != callersOwnName())
                return true;
    }
    if (group < people_.firstPersonGid || membership->isComplete())
        return false;
    return !callersOwnName();
}

std::optional<std::string> OtherPeople::nameOfCallersPersonalGroup(gid_t group) const {
    const auto caller = people_.accounts->accountWithId(caller_);
    if (!caller || caller->primaryGroup != group || caller->name.empty())
        return std::nullopt;
    const auto listsOnlyTheCaller = [&](const AccountGroup& entry) {
        return std::all_of(entry.memberNames.begin(), entry.memberNames.end(),
                           [&](const std::string& member) { return member == caller->name; });
    };
    const auto asked = people_.accounts->groupWithId(group);
    if (!asked || asked->name != caller->name || !listsOnlyTheCaller(*asked))
        return std::nullopt;
    // A login merges every source: a group of that id that another source holds gives its members too.
    const auto everywhere = people_.accounts->groupsWithIdInEverySource(group);
    if (!everywhere || !std::all_of(everywhere->begin(), everywhere->end(), listsOnlyTheCaller))
        return std::nullopt;
    return caller->name;
}

} // namespace zn
