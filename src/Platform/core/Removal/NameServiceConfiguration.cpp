/*
 * Parses nsswitch.conf text into one line of sources per database, once for each of four
 * combinations of two parsing differences, and answers questions across all of the readings.
 * readingOf splits the text into lines and skips names outside the library's databases. It hands
 * the rest to readSources, which records each source and, through readActions, whether a failure
 * status set to RETURN comes before a later source. A line that fails to parse voids the whole
 * reading, and each query gives false or none when any reading is void.
 * nameServiceListsEveryAccount needs every reading to pass listsEveryEntry for passwd, group and
 * initgroups, while groupSourcesOfALogin merges the sources that all readings name.
 */
#include "Platform/core/Removal/NameServiceConfiguration.h"

#include <algorithm>
#include <fstream>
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

// The databases the library knows; a line of any other name is another program's business.
bool isDatabaseOfTheLibrary(std::string_view name) {
    return isAnyOf(name,
                   {"aliases", "ethers", "group", "group_compat", "gshadow", "hosts", "initgroups", "netgroup",
                    "networks", "passwd", "passwd_compat", "protocols", "publickey", "rpc", "services", "shadow",
                    "shadow_compat"},
                   false);
}

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    // Past the end, peek gives '\0', which every loop here takes as the end; a NUL byte inside the
    // text also ends it for the cursor.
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
// `mayStop` is set where a status other than SUCCESS returns.
bool readActions(Cursor& cursor, bool& mayStop) {
    // '=' and ']' end a word even without blanks, so "[NOTFOUND=return]" reads as NOTFOUND, then
    // return.
    const auto endsWord = [](char c) { return isSpace(c) || c == '=' || c == ']'; };
    cursor.skip();
    cursor.skipSpaces();
    // An empty block "[]" still reads a status here: the word is empty, matches no status, and the
    // line is refused.
    do {
        const bool negated = cursor.peek() == '!';
        if (negated)
            cursor.skip();
        const std::string_view status = cursor.word(endsWord);
        if (!isAnyOf(status, {"SUCCESS", "UNAVAIL", "NOTFOUND", "TRYAGAIN"}, true))
            return false;
        cursor.skipSpaces();
        if (cursor.peek() != '=')
            return false;
        cursor.skip();
        cursor.skipSpaces();
        const std::string_view action = cursor.word(endsWord);
        if (!isAnyOf(action, {"RETURN", "CONTINUE", "MERGE"}, true))
            return false;
        // "!SUCCESS" and every named status but SUCCESS are statuses an enumeration meets at a source's end.
        const bool failureStatus = negated || !equalsIgnoringCase(status, "SUCCESS");
        // "[NOTFOUND=return]" and "[!SUCCESS=return]" set mayStop; "[SUCCESS=return]" and
        // "[NOTFOUND=continue]" do not.
        if (failureStatus && equalsIgnoringCase(action, "RETURN"))
            mayStop = true;
        cursor.skipSpaces();
    } while (cursor.peek() != ']');
    cursor.skip();
    return true;
}

// Reads the sources of one database's line, after its name: none when the library would refuse the line.
std::optional<NameServiceLine> readSources(Cursor cursor) {
    NameServiceLine line;
    // The actions read after the latest source, e.g. in "files [NOTFOUND=return]" at the end of a
    // line, which leave enumerationMayStop false.
    bool stopsAfterThis = false;
    for (;;) {
        cursor.skipSpaces();
        if (cursor.peek() == '\0')
            return line;
        // A source ends at a blank or '[', so "files[NOTFOUND=return]" reads like "files
        // [NOTFOUND=return]".
        const std::string_view source = cursor.word([](char c) { return isSpace(c) || c == '['; });
        // An empty source means the cursor sits on '[': a block with no source before it, or a
        // second block straight after another.
        if (source.empty())
            return std::nullopt;
        // An action that may end the listing counts only before another source.
        line.enumerationMayStop = line.enumerationMayStop || stopsAfterThis;
        stopsAfterThis = false;
        line.sources.emplace_back(source);
        cursor.skipSpaces();
        if (cursor.peek() == '[' && !readActions(cursor, stopsAfterThis))
            return std::nullopt;
    }
}

// One reading: `cutAtHash` as libraries before 2.36 cut a line at "#", `keepsUnendedLastLine` as libraries
// before 2.34 keep a last line without its newline.
std::optional<NameServiceReading> readingOf(const std::string& configuration, bool cutAtHash,
                                            bool keepsUnendedLastLine) {
    NameServiceReading reading;
    for (std::size_t at = 0; at < configuration.size();) {
        const std::size_t newline = configuration.find('\n', at);
        // Without keepsUnendedLastLine, the text after the last newline is dropped.
        if (newline == std::string::npos && !keepsUnendedLastLine)
            break;
        const std::size_t end = newline == std::string::npos ? configuration.size() : newline;
        std::string_view text = std::string_view(configuration).substr(at, end - at);
        // For an unended last line this goes one past the size, which ends the loop.
        at = end + 1;
        if (cutAtHash)
            text = text.substr(0, text.find('#'));
        Cursor cursor(text);
        cursor.skipSpaces();
        const std::string_view database = cursor.word([](char c) { return isSpace(c) || c == ':'; });
        // A blank line, a line holding only a name such as "passwd", and any other database name
        // are all skipped; "passwd:" alone gives a line with no sources.
        if (cursor.peek() == '\0' || !isDatabaseOfTheLibrary(database))
            continue;
        // Takes the colon and any blanks or further colons around it, so "passwd:files" and
        // "passwd : files" read alike.
        while (isSpace(cursor.peek()) || cursor.peek() == ':')
            cursor.skip();
        auto line = readSources(cursor);
        if (!line)
            return std::nullopt;
        // A later line of the same database replaces an earlier one.
        reading.lines[std::string(database)] = std::move(*line);
    }
    return reading;
}

// Sources that list every entry they hold, compat aside.
bool listsEverything(const std::string& source) {
    return isAnyOf(source, {"files", "systemd", "db", "altfiles", "extrausers"}, false);
}

bool listsEveryEntry(const NameServiceReading& reading, const std::string& database, bool compatAddsEntries) {
    // An absent line falls back as lineOf decides, so a file without a passwd line counts as
    // "files".
    const NameServiceLine line = reading.lineOf(database);
    if (line.enumerationMayStop)
        return false;
    for (const std::string& source : line.sources) {
        if (listsEverything(source))
            continue;
        // Any other source, such as "sss" or "ldap", fails the whole check.
        if (source != "compat")
            return false;
        // compat lists the file, and through its "+" and "-" entries what its own line names.
        const std::string compatDatabase = (database == "passwd" ? "passwd" : "group") + std::string("_compat");
        // The inner call passes false, so a compat source inside a compat line counts as listing
        // everything, and the recursion stops after one level.
        if (compatAddsEntries && !listsEveryEntry(reading, compatDatabase, false))
            return false;
    }
    return true;
}

} // namespace

NameServiceLine NameServiceReading::lineOf(const std::string& database) const {
    if (const auto found = lines.find(database); found != lines.end())
        return found->second;
    // initgroups takes the group line, which itself falls back to "files" when absent.
    if (database == "initgroups")
        return lineOf("group");
    if (database == "passwd_compat" || database == "group_compat" || database == "shadow_compat")
        return {{"nis"}};
    return {{"files"}};
}

std::vector<std::optional<NameServiceReading>> nameServiceReadings(const std::string& configuration) {
    std::vector<std::optional<NameServiceReading>> readings;
    // Four readings, in order: uncut without the unended last line, uncut with it, cut at '#'
    // without it, cut with it.
    for (const bool cutAtHash : {false, true})
        for (const bool keepsUnendedLastLine : {false, true})
            readings.push_back(readingOf(configuration, cutAtHash, keepsUnendedLastLine));
    return readings;
}

bool holdsCompatEntries(const std::string& path) {
    // A file that cannot be opened yields no line and so gives false.
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        // Leading blanks are skipped, so "  +@admins" counts as a compat entry, while a blank line
        // does not.
        const std::size_t first = line.find_first_not_of(" \t\v\f\r");
        if (first != std::string::npos && (line[first] == '+' || line[first] == '-'))
            return true;
    }
    return false;
}

bool nameServiceListsEveryAccount(const std::string& configuration, CompatEntries compat) {
    // One refused reading, or one database failing in any reading, is enough for false.
    for (const auto& reading : nameServiceReadings(configuration))
        if (!reading || !listsEveryEntry(*reading, "passwd", compat.inPasswd) ||
            !listsEveryEntry(*reading, "group", compat.inGroup) ||
            !listsEveryEntry(*reading, "initgroups", compat.inGroup))
            return false;
    return true;
}

std::optional<std::vector<std::string>> groupSourcesOfALogin(const std::string& configuration,
                                                             bool groupFileHoldsCompatEntries) {
    std::vector<std::string> sources;
    // Keeps each source once, in the order first met across readings and databases.
    const auto add = [&](const std::vector<std::string>& named) {
        for (const std::string& source : named)
            if (std::find(sources.begin(), sources.end(), source) == sources.end())
                sources.push_back(source);
    };
    for (const auto& reading : nameServiceReadings(configuration)) {
        if (!reading)
            return std::nullopt;
        for (const char* database : {"group", "initgroups"}) {
            const NameServiceLine line = reading->lineOf(database);
            add(line.sources);
            // The search for "compat" is case-sensitive; group_compat adds its sources only where
            // the group file holds "+" or "-" entries.
            if (groupFileHoldsCompatEntries &&
                std::find(line.sources.begin(), line.sources.end(), "compat") != line.sources.end())
                add(reading->lineOf("group_compat").sources);
        }
    }
    return sources;
}

} // namespace zn
