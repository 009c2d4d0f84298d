/*
 * Lists the application bundles under a set of roots and the name, identifier and size to show for
 * each. fetchEveryBundle walks every root and loads each ".app" package through loadAppInfo,
 * without entering any package. loadAppInfo takes the identifier from Info.plist and the name from
 * the bundle's own translation first, then from Info.plist, and falls back to the file name for
 * both. fetchInstalledApps then keeps the first bundle of each identifier that is not protected,
 * measures its size and sorts by name.
 */
#include "Logic/Scanning/AppInfoFetcher.h"

#include "Logic/Scanning/ApplicationBundle.h"
#include "Models/CleanableItem.h"
#include "Platform/core/Files/HomeDirectory.h"
#include "Platform/core/Files/PackageFolder.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/PropertyLists/PropertyList.h"
#include "Platform/core/PropertyLists/StringsFile.h"
#include "Platform/core/Files/TreeWalk.h"
#include "Platform/core/Text/Utf8.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace zn {

namespace {

// Names and identifiers come from files anyone can write; no real one comes near this length, and one of
// megabytes would stall every screen and search that shows or matches it.
constexpr std::size_t kMaxBundleTextLength = 300;

// The operating system's own applications: never offered for removal. Compared exactly.
const std::unordered_set<std::string>& protectedBundleIDs() {
    // A function-local static, so the set is built once, on the first call.
    static const std::unordered_set<std::string> ids{"com.apple.Safari",     "com.apple.finder",
                                                     "com.apple.AppStore",   "com.apple.systempreferences",
                                                     "com.apple.Terminal",   "com.apple.ActivityMonitor",
                                                     "com.apple.dt.Xcode",   "com.apple.mail",
                                                     "com.apple.iCal",       "com.apple.AddressBook",
                                                     "com.apple.Preview",    "com.apple.TextEdit",
                                                     "com.apple.calculator", "com.apple.MobileSMS",
                                                     "com.apple.FaceTime",   "com.apple.Music",
                                                     "com.apple.TV",         "com.apple.Podcasts",
                                                     "com.apple.News",       "com.apple.Maps",
                                                     "com.apple.Photos",     "com.apple.Notes",
                                                     "com.apple.reminders",  "com.apple.Stocks",
                                                     "com.apple.Home",       "com.apple.weather",
                                                     "com.apple.clock",      "com.apple.Passwords"};
    return ids;
}

// "Foo.app" gives "Foo" and "a.b.c" gives "a.b"; a name whose only dot leads, such as ".hidden",
// stays whole.
std::string withoutExtension(const std::string& name) {
    auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The full locale comes before its bare language, as in "en_US" then "en", so a regional
// translation is preferred when a bundle ships one.
std::vector<std::string> localeLanguages() {
    const icu::Locale& locale = icu::Locale::getDefault();
    std::vector<std::string> languages;
    std::string full = locale.getBaseName();
    if (!full.empty())
        languages.push_back(full);
    std::string language = locale.getLanguage();
    if (!language.empty() && language != full)
        languages.push_back(language);
    return languages;
}

// The usual Contents/Info.plist comes first; an Info.plist at the bundle's top is the fallback.
std::optional<PlistValue> readInfoPlist(const std::string& bundlePath) {
    if (auto info = readPropertyListFile(bundlePath + "/Contents/Info.plist"))
        return info;
    return readPropertyListFile(bundlePath + "/Info.plist");
}

// Case-insensitive in the user's locale; stable, so equal names keep their discovery order.
void sortByName(std::vector<InstalledApp>& apps) {
    // The "C" locale maps to en_US_POSIX, whose collation orders by code point (case-sensitively).
    icu::Locale locale = icu::Locale::getDefault();
    // The root locale's collation is used instead, so POSIX sorting still ignores case.
    if (std::string_view(locale.getVariant()) == "POSIX")
        locale = icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    // If no collator can be made, the list keeps its discovery order.
    if (U_FAILURE(status) || !collator)
        return;
    // At secondary strength, case is ignored but accents still tell names apart: "app" and "App"
    // compare equal and keep their discovery order.
    collator->setStrength(icu::Collator::SECONDARY);
    std::stable_sort(apps.begin(), apps.end(), [&](const InstalledApp& a, const InstalledApp& b) {
        UErrorCode compareStatus = U_ZERO_ERROR;
        return collator->compareUTF8(a.appName, b.appName, compareStatus) == UCOL_LESS;
    });
}

} // namespace

// Empty arguments pick the defaults: the system and the user's Applications folders, and the
// current locale's languages.
AppInfoFetcher::AppInfoFetcher(std::vector<std::string> roots, std::vector<std::string> preferredLanguages)
    : roots_(std::move(roots)), preferredLanguages_(std::move(preferredLanguages)) {
    if (roots_.empty())
        roots_ = {"/Applications", currentUserHomeDirectory() + "/Applications"};
    if (preferredLanguages_.empty())
        preferredLanguages_ = localeLanguages();
}

// Built once, on the first call, with the default roots and languages.
AppInfoFetcher& AppInfoFetcher::shared() {
    static AppInfoFetcher instance;
    return instance;
}

// The first bundle seen for an identifier wins, in root order, so a copy in the first root hides
// one with the same identifier in a later root. A requested stop returns the apps gathered so far,
// still sorted.
std::vector<InstalledApp> AppInfoFetcher::fetchInstalledApps(std::stop_token stop) const {
    std::set<std::string> seen;
    std::vector<InstalledApp> apps;
    for (InstalledApp& app : fetchEveryBundle(stop)) {
        if (stop.stop_requested())
            break;
        // A bundle without an identifier goes by its file name, so two such bundles of the same
        // name count as one.
        if (seen.contains(app.bundleIdentifier) || protectedBundleIDs().contains(app.bundleIdentifier))
            continue;
        seen.insert(app.bundleIdentifier);
        // A listed link is measured where it leads.
        app.size = appSize(applicationBundleAt(app.path).value_or(app.path), stop);
        apps.push_back(std::move(app));
    }
    sortByName(apps);
    return apps;
}

// Returns every bundle found, duplicates and protected ones included. A stop ends the current
// root's walk, and each later root stops at its first entry.
std::vector<InstalledApp> AppInfoFetcher::fetchEveryBundle(std::stop_token stop) const {
    std::vector<InstalledApp> bundles;
    for (const auto& root : roots_) {
        walkTree(root, [&](const TreeEntry& entry) {
            if (stop.stop_requested())
                return WalkAction::stop;
            // Whatever is inside a package (nested helpers, plug-ins, frameworks) belongs to it.
            if (!isPackageName(entry.name))
                return WalkAction::proceed;
            // A package of any other extension is skipped whole, with nothing inside it listed.
            if (PathText::pathExtension(entry.name) == "app")
                if (auto app = loadAppInfo(entry.path))
                    bundles.push_back(std::move(*app));
            return WalkAction::skipDescendants;
        });
    }
    return bundles;
}

// A path that applicationBundleAt does not accept yields nothing, so it never reaches the list.
std::optional<InstalledApp> AppInfoFetcher::loadAppInfo(const std::string& listedPath) const {
    const auto bundle = applicationBundleAt(listedPath);
    if (!bundle)
        return std::nullopt;
    const std::string& bundlePath = *bundle;
    const std::string fileName = PathText::lastPathComponent(listedPath);
    const auto info = readInfoPlist(bundlePath);

    InstalledApp app;
    // A fresh random id per load: two fetches give the same bundle different ids.
    app.id = Uuid::random();
    app.path = listedPath;
    auto identifier = info ? info->stringForKey("CFBundleIdentifier") : std::nullopt;
    // Truncation also applies to the file-name fallback, for example "Foo.app" without an
    // identifier gives "Foo".
    app.bundleIdentifier =
        truncatedWithEllipsis(identifier ? *identifier : withoutExtension(fileName), kMaxBundleTextLength);

    // Each key in the bundle's translation for the user's language first, then as the bundle states it.
    std::optional<std::string> name;
    // CFBundleDisplayName is tried in full, translation then Info.plist, before CFBundleName is
    // looked at.
    for (const char* key : {"CFBundleDisplayName", "CFBundleName"}) {
        name = localizedValue(bundlePath, key);
        if (!name && info)
            name = info->stringForKey(key);
        if (name)
            break;
    }
    app.appName = truncatedWithEllipsis(name ? *name : withoutExtension(fileName), kMaxBundleTextLength);
    return app;
}

// The bundle's own translation of an Info.plist value for the user's language, when it ships one.
std::optional<std::string> AppInfoFetcher::localizedValue(const std::string& bundlePath,
                                                          const char* key) const {
    // Every file is tried for each language in preference order, under Contents/Resources and then
    // at the bundle's top. An example path is
    // "…/Contents/Resources/en_US.lproj/InfoPlist.strings".
    for (const auto& language : preferredLanguages_) {
        for (const char* resources : {"/Contents/Resources/", "/"}) {
            auto table = readStringsFile(bundlePath + resources + language + ".lproj/InfoPlist.strings");
            // A missing or unreadable strings file just moves on to the next place.
            if (!table)
                continue;
            if (auto found = table->find(key); found != table->end())
                return found->second;
        }
    }
    return std::nullopt;
}

// Never leaves the bundle: no link inside it followed, no other mount entered.
std::int64_t AppInfoFetcher::appSize(const std::string& bundlePath, std::stop_token stop) {
    // The size is the space allocated on disk for the whole tree, not the sum of file lengths.
    return allocatedSizeOfTree(bundlePath, std::move(stop),
                               {.followRootLink = false, .stayOnRootMount = true});
}

} // namespace zn
