/*
 * Builds a user's folder list: the eight usual names under the standardized home, then each
 * absolute folder that folderOfLine parses from the user-dirs.dirs file in the config home.
 * currentConfigHomeVariable supplies the configHome that callers pass in.
 */
#include "Platform/core/Files/UserFolders.h"

#include "Platform/core/Files/PathText.h"

#include <cstdlib>
#include <fstream>

namespace zn {

namespace {

// The value of one "XDG_NAME_DIR=..." line as xdg-user-dirs writes it: in double quotes, "$HOME/…" or an
// absolute path, a backslash escaping the next character. None for a comment or anything else.
std::optional<std::string> folderOfLine(const std::string& line, const std::string& home) {
    // Leading blanks are allowed, and any line not starting with XDG_ (comments included) gives
    // none.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 4, "XDG_") != 0)
        return std::nullopt;
    const std::size_t equals = line.find('=', start);
    if (equals == std::string::npos || !line.substr(start, equals - start).ends_with("_DIR") ||
        line.size() < equals + 2 || line[equals + 1] != '"')
        return std::nullopt;
    std::string value;
    std::size_t at = equals + 2;
    // Copies up to the closing quote, dropping each backslash and keeping the character after it,
    // so a\"b gives a"b.
    for (; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size())
            ++at;
        value.push_back(line[at]);
    }
    // A missing closing quote, or a backslash as the line's last character, ends the loop at the
    // line's end and gives none.
    if (at == line.size())
        return std::nullopt;
    // With home "/home/u", "$HOME/Music" becomes "/home/u/Music" because substr(5) drops "$HOME".
    // A result that is still relative is refused below.
    if (value == "$HOME" || value.starts_with("$HOME/"))
        value = home + value.substr(5);
    if (value.empty() || value.front() != '/')
        return std::nullopt;
    return PathText::standardizingPath(value, home);
}

} // namespace

const std::optional<std::string>& currentConfigHomeVariable() {
    // Computed on the first call only, so later changes to the environment are not seen. An unset
    // or relative value gives none.
    static const std::optional<std::string> value = []() -> std::optional<std::string> {
        const char* variable = std::getenv("XDG_CONFIG_HOME");
        if (!variable || variable[0] != '/')
            return std::nullopt;
        return std::string(variable);
    }();
    return value;
}

std::vector<std::string> userFolders(const std::string& home, const std::optional<std::string>& configHome) {
    const std::string standardHome = PathText::standardizingPath(home, "");
    std::vector<std::string> folders;
    for (const char* usual : {"Desktop", "Documents", "Downloads", "Music", "Pictures", "Public", "Templates",
                              "Videos"})
        folders.push_back(PathText::appendingPathComponent(standardHome, usual));
    // A missing or unreadable file yields no lines, which leaves only the usual folders.
    std::ifstream file((configHome ? *configHome : standardHome + "/.config") + "/user-dirs.dirs");
    for (std::string line; std::getline(file, line);)
        if (auto folder = folderOfLine(line, standardHome);
            folder && !PathText::isSameOrInside(standardHome, *folder))
            folders.push_back(std::move(*folder));
    return folders;
}

} // namespace zn
