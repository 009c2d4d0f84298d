/*
 * Decides whether a folder or file name belongs to one application. AppNameForms normalizes the
 * app's name, bundle identifier, file name, entitlements and team into comparable forms, and
 * AppMatcher keeps only those long enough to mean something. matches tests an entry's worded key
 * against them in tiers that widen with the sensitivity, after the app's own condition rows have
 * had their say. longestFormIn reports how long a match was, so a caller can weigh competing
 * claims.
 */
#include "Logic/Scanning/AppMatcher.h"

#include "Logic/Scanning/StringNormalization.h"
#include "Platform/core/Files/PathText.h"

namespace zn {

namespace {

// The length is counted in characters, not bytes, so accented names are not cut short.
std::optional<std::string> longEnough(const std::string& form) {
    if (characterCount(form) >= kMinimumFormLength)
        return form;
    return std::nullopt;
}

std::optional<std::string> longEnough(const std::optional<std::string>& form) {
    return form ? longEnough(*form) : std::nullopt;
}

bool contains(std::string_view key, const std::optional<std::string>& form) {
    return form && key.find(*form) != std::string_view::npos;
}

bool containsAny(std::string_view key, const std::vector<std::string>& terms) {
    for (const std::string& term : terms)
        if (key.find(term) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

// "Foo.app" gives "Foo".
std::string bundleFileName(std::string_view bundlePath) {
    std::string name = PathText::lastPathComponent(bundlePath);
    for (std::size_t at = name.find(".app"); at != std::string::npos; at = name.find(".app", at))
        name.erase(at, 4);
    return name;
}

// The ".localized" suffix is stripped for files and folders alike. After that, a folder keeps its
// dots, so "com.foo.bar" stays whole, while a file loses only its last extension, so
// "com.foo.bar.plist" gives "com.foo.bar".
std::string_view entryStem(std::string_view name, bool isDirectory) {
    constexpr std::string_view kLocalized = ".localized";
    if (name.ends_with(kLocalized))
        return name.substr(0, name.size() - kLocalized.size());
    if (isDirectory)
        return name;
    const std::string extension = PathText::pathExtension(name);
    if (extension.empty())
        return name;
    return name.substr(0, name.size() - extension.size() - 1);
}

WordedKey entryWords(std::string_view name, bool isDirectory) {
    return WordedKey(entryStem(name, isDirectory));
}

AppNameForms::AppNameForms(const AppSearchInfo& app)
    : normalizedBundleID(normalizedForMatching(app.bundleIdentifier)),
      bundleLastTwo(bundleLastTwoComponents(app.bundleIdentifier)),
      normalizedAppName(normalizedForMatching(app.appName)), appNameLettersOnly(lettersOnly(app.appName)),
      pathComponentName(normalizedForMatching(bundleFileName(app.path))),
      companyName(bundleCompanyName(app.bundleIdentifier)) {
    if (auto base = baseBundleIdentifier(app.bundleIdentifier))
        baseBundleID = normalizedForMatching(*base);
    std::string stripped = normalizedForMatching(strippingTrailingVersion(app.appName));
    // The stripped name is kept only when it differs from the full name, so the same text is never
    // tested twice.
    if (!stripped.empty() && stripped != normalizedAppName)
        strippedAppName = std::move(stripped);
    for (const std::string& entitlement : app.entitlements.value_or(std::vector<std::string>{})) {
        std::string normalized = normalizedForMatching(entitlement);
        // An empty form would be found inside every key, so it is dropped.
        if (!normalized.empty())
            normalizedEntitlements.push_back(std::move(normalized));
    }
    if (app.teamIdentifier)
        normalizedTeamID = normalizedForMatching(*app.teamIdentifier);
}

AppMatcher::AppMatcher(const AppSearchInfo& app, MatchSensitivity sensitivity,
                       const std::vector<AppCondition>& conditions)
    : forms_(app), sensitivity_(sensitivity), name_(longEnough(forms_.normalizedAppName)),
      pathName_(longEnough(forms_.pathComponentName)), bundleID_(longEnough(forms_.normalizedBundleID)),
      letters_(longEnough(forms_.appNameLettersOnly)), lastTwo_(longEnough(forms_.bundleLastTwo)),
      base_(longEnough(forms_.baseBundleID)), stripped_(longEnough(forms_.strippedAppName)),
      company_(longEnough(forms_.companyName)), team_(longEnough(forms_.normalizedTeamID)) {
    // Only rows for exactly this bundle identifier are kept, and a row with an empty identifier is
    // never selected.
    for (const AppCondition& row : conditions)
        if (!row.bundleID.empty() && row.bundleID == forms_.normalizedBundleID)
            selected_.push_back(row);

    // Each form is stored with its length and whether it is a name, which must begin a word. The
    // forms mirror the tiers of matches: any sensitivity but strict adds the last two components,
    // the base identifier and the stripped name, and deep also adds the company and the team.
    auto reach = [&](const std::optional<std::string>& form, bool isName) {
        if (form)
            reach_.push_back({characterCount(*form), *form, isName});
    };
    for (const std::string& entitlement : forms_.normalizedEntitlements)
        reach(entitlement, false);
    for (const auto* form : {&name_, &pathName_, &letters_})
        reach(*form, true);
    reach(bundleID_, false);
    if (sensitivity_ != MatchSensitivity::strict) {
        reach(lastTwo_, false);
        reach(base_, false);
        reach(stripped_, true);
    }
    if (sensitivity_ == MatchSensitivity::deep)
        for (const auto* form : {&company_, &team_})
            reach(*form, false);
}

// Works by containment even under strict sensitivity. The result is 0 when no form is found. When
// several forms are found, the longest one's character count wins.
std::size_t AppMatcher::longestFormIn(const WordedKey& entry) const {
    const std::string& key = entry.key();
    std::size_t longest = 0;
    for (const Reach& reach : reach_)
        if (reach.length > longest && key.find(reach.form) != std::string::npos &&
            (!reach.isName || entry.beginsAWordWith(reach.form)))
            longest = reach.length;
    return longest;
}

bool AppMatcher::matches(const WordedKey& entry) const {
    const std::string& key = entry.key();
    const bool strict = sensitivity_ == MatchSensitivity::strict;
    // The words are looked at only once the letters are there: most entries hold no name at all.
    auto nameTest = [&](const std::optional<std::string>& form) {
        // Under strict, the whole key must equal the form. Otherwise the form must appear in the
        // key and begin one of its words.
        return form &&
               (strict ? key == *form : key.find(*form) != std::string::npos && entry.beginsAWordWith(*form));
    };

    // The rows are read in order, and the first row whose terms appear decides: within a row, an
    // exclude term beats an include term.
    for (const AppCondition& row : selected_) {
        if (containsAny(key, row.excludeTerms))
            return false;
        if (containsAny(key, row.includeTerms))
            return true;
    }
    for (const std::string& entitlement : forms_.normalizedEntitlements)
        if (strict ? key == entitlement : key.find(entitlement) != std::string_view::npos)
            return true;
    // The bundle identifier counts wherever it appears in the key, with no word boundary needed.
    if (nameTest(name_) || nameTest(pathName_) || contains(key, bundleID_) || nameTest(letters_))
        return true;
    if (strict)
        return false;
    if (contains(key, lastTwo_) || contains(key, base_) || nameTest(stripped_))
        return true;
    // At enhanced sensitivity the company and team forms are never consulted; only the remaining
    // tier reaches them.
    if (sensitivity_ == MatchSensitivity::enhanced)
        return false;
    return contains(key, company_) || contains(key, team_);
}

} // namespace zn
