/*
 * Gathers what the other installed applications say about whether an entry found for the searched
 * one is someone else's. That covers their bundle paths, their name and identifier forms, vendor
 * words from their identifiers, and the searched application's release channels. The constructor
 * fills every table once and leaves out the searched application, found by its written or its
 * resolved path. claim then weighs an entry's key against how closely it matches the searched
 * application, while namesAnother, isInBundle and holdsBundle answer narrower questions. Form
 * lists are kept longest first, and namedBy relies on that to stop early.
 */
#include "Logic/Scanning/OtherInstalledApps.h"

#include "Logic/Scanning/StringNormalization.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"

#include <algorithm>

namespace zn {

namespace {

// The forms that name one application: its names and identifier, and their parts.
std::vector<std::string> identityTexts(const AppNameForms& names) {
    // An absent stripped name becomes an empty string; callers drop empty or too-short forms.
    return {names.normalizedBundleID, names.bundleLastTwo,     names.normalizedAppName,
            names.appNameLettersOnly, names.pathComponentName, names.strippedAppName.value_or("")};
}

// The words after an application's name that make a release of it rather than another product.
const std::vector<std::vector<std::string_view>>& releasePhrases() {
    // Each phrase is a run of whole words compared in order, so "technology preview" needs both
    // words, and "developer" alone is not a release word.
    static const std::vector<std::vector<std::string_view>> phrases = {
        {"beta"},     {"dev"},     {"developer", "edition"},  {"nightly"},  {"canary"},
        {"insiders"}, {"preview"}, {"technology", "preview"}, {"snapshot"}, {"alpha"},
        {"esr"},      {"unstable"}};
    return phrases;
}

// Only ASCII digits count, and an empty word is not a number.
bool isNumber(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// `words` from `first` on are release words and version numbers, with one release word at least.
bool nameARelease(const std::vector<std::string>& words, std::size_t first) {
    // Every word from first on must be a number or begin a listed phrase, and at least one phrase
    // must occur. Words beta 2 give true, 2 alone or pro give false, and no words after first give
    // false.
    bool release = false;
    for (std::size_t i = first; i < words.size();) {
        if (isNumber(words[i])) {
            ++i;
            continue;
        }
        const auto& phrases = releasePhrases();
        // The first phrase in table order that matches at i is taken, and i then skips all of its
        // words.
        const auto phrase = std::find_if(phrases.begin(), phrases.end(), [&](const auto& candidate) {
            return i + candidate.size() <= words.size() &&
                   std::equal(candidate.begin(), candidate.end(),
                              words.begin() + static_cast<std::ptrdiff_t>(i));
        });
        if (phrase == phrases.end())
            return false;
        i += phrase->size();
        release = true;
    }
    return release;
}

} // namespace

bool OtherInstalledApps::Form::operator<(const Form& other) const {
    // Longer forms sort first and equal lengths sort by text, so a sorted list is scanned from the
    // longest form down.
    return length != other.length ? length > other.length : text < other.text;
}

// A channel keeps two word keys, the application's name and its bundle file name, each with any
// trailing version stripped. It also keeps its identity forms of at least kMinimumFormLength
// characters.
OtherInstalledApps::Channel::Channel(const AppSearchInfo& app)
    : names_{WordedKey(strippingTrailingVersion(app.appName)),
             WordedKey(strippingTrailingVersion(bundleFileName(app.path)))} {
    for (std::string& text : identityTexts(AppNameForms(app))) {
        const std::size_t length = characterCount(text);
        if (length >= kMinimumFormLength)
            forms_.push_back({length, std::move(text)});
    }
}

bool OtherInstalledApps::Channel::isReleaseOf(const std::string& name) const {
    return std::any_of(names_.begin(), names_.end(), [&](const WordedKey& channelName) {
        const std::vector<std::string> words = channelName.words();
        std::string leading;
        // Joins a channel name's words one at a time until they spell name exactly; the remaining
        // words must then name a release. If the words are firefox and nightly and name is
        // firefox, the join matches after one word and nightly makes it a release, while firefox
        // sync gives false. The loop stops once the join is as long as name.
        for (std::size_t i = 0; i < words.size() && leading.size() < name.size(); ++i) {
            leading += words[i];
            if (leading == name)
                return nameARelease(words, i + 1);
        }
        return false;
    });
}

bool OtherInstalledApps::Channel::sharesName(std::string_view key) const {
    return std::any_of(names_.begin(), names_.end(),
                       [&](const WordedKey& name) { return name.holdsWords(key); });
}

// Returns the character length of the longest form found anywhere in key as plain text, or 0 when
// none occurs.
std::size_t OtherInstalledApps::Channel::longestFormIn(std::string_view key) const {
    std::size_t longest = 0;
    for (const Form& form : forms_)
        if (form.length > longest && key.find(form.text) != std::string_view::npos)
            longest = form.length;
    return longest;
}

OtherInstalledApps::OtherInstalledApps(const std::vector<AppSearchInfo>& apps, const AppSearchInfo& own) {
    // The searched application is recognised both by its path as written and with links resolved,
    // so a copy reached through a link is not taken for another application.
    const std::string ownWritten = PathText::standardizingPath(own.path, "");
    const std::string ownResolved = resolvingSymlinksInPath(own.path);
    const AppNameForms ownNames(own);
    const std::vector<std::string> ownNameForms = {ownNames.normalizedAppName, ownNames.appNameLettersOnly,
                                                   ownNames.pathComponentName,
                                                   ownNames.strippedAppName.value_or("")};
    ownName_ = ownNames.normalizedAppName;
    // True when the searched name splits into more than one word; only then can another's vendor
    // word equal to that name go to ownNameVendorForms_.
    const bool ownNameHasWords = WordedKey(own.appName).words().size() > 1;
    const auto ownComponents = componentsSeparatedByDots(own.bundleIdentifier);
    // An identifier of two or more dot parts is used whole. With three or more parts, the second
    // is the vendor and the last the product, so com.example.editor gives example and editor.
    if (ownComponents.size() >= 2)
        ownIdentifier_ = ownNames.normalizedBundleID;
    if (ownComponents.size() >= 3) {
        ownVendor_ = normalizedForMatching(ownComponents[1]);
        ownProduct_ = normalizedForMatching(ownComponents.back());
    }

    auto add = [](std::vector<Form>& forms, const std::string& form) {
        if (!form.empty())
            forms.push_back({characterCount(form), form});
    };
    for (const AppSearchInfo& app : apps) {
        const std::string written = PathText::standardizingPath(app.path, "");
        const std::string resolved = resolvingSymlinksInPath(app.path);
        // Entries with no path, and the searched application itself, are left out of every table.
        if (app.path.empty() || written == ownWritten || resolved == ownResolved)
            continue;
        bundles_.push_back(written);
        // Both spellings of a bundle path are kept, so isInBundle and holdsBundle match a path
        // written either way.
        if (resolved != written)
            bundles_.push_back(resolved);
        const bool sameIdentifier =
            !app.bundleIdentifier.empty() && app.bundleIdentifier == own.bundleIdentifier;
        // Set once any other listed copy carries the same non-empty identifier, and never cleared.
        sameApplicationStays_ = sameApplicationStays_ || sameIdentifier;

        const AppNameForms names(app);
        for (const std::string& form : identityTexts(names))
            add(identityForms_, form);
        // wholeNames_ takes the stripped name where exactForms_ takes the two-part identifier
        // form; the other three forms are the same in both.
        for (const std::string& form : {names.normalizedAppName, names.pathComponentName,
                                        names.strippedAppName.value_or(""), names.normalizedBundleID})
            if (!form.empty())
                wholeNames_.insert(form);
        for (const std::string& form : {names.normalizedBundleID, names.bundleLastTwo,
                                        names.normalizedAppName, names.pathComponentName})
            if (!form.empty())
                exactForms_.insert(form);
        const auto components = componentsSeparatedByDots(app.bundleIdentifier);
        // The last identifier part, normalised: an entry whose key is exactly it is claimed as
        // another's.
        const std::string last = normalizedForMatching(components.back());
        if (!last.empty())
            wholeKeyForms_.insert(last);
        // A vendor word that is the searched application's own name says nothing of who else is in it, but
        // where it is written as the identifier writes it and the name is not.
        if (components.size() >= 3) {
            const std::string vendor = normalizedForMatching(components[1]);
            if (std::find(ownNameForms.begin(), ownNameForms.end(), vendor) == ownNameForms.end())
                add(vendorForms_, vendor);
            else if (vendor == ownName_ && ownNameHasWords)
                add(ownNameVendorForms_, vendor);
        }
        // A channel's name begins with this one's; most names do not, so words are split only where the
        // letters already match.
        if (!sameIdentifier && !ownName_.empty() &&
            (names.normalizedAppName.starts_with(ownName_) ||
             names.pathComponentName.starts_with(ownName_))) {
            Channel channel(app);
            // A copy with the same identifier never becomes a channel. A name that merely starts
            // with the same letters, with no release words after it, fails isReleaseOf.
            if (channel.isReleaseOf(ownName_))
                channels_.push_back(std::move(channel));
        }
    }
    for (std::vector<Form>* forms : {&identityForms_, &vendorForms_, &ownNameVendorForms_}) {
        // Sorting puts the longest forms first; unique then drops repeats shared by several
        // applications.
        std::sort(forms->begin(), forms->end());
        forms->erase(std::unique(forms->begin(), forms->end()), forms->end());
    }
}

bool OtherInstalledApps::isInBundle(const std::string& path) const {
    // True when path is one of the other bundles or lies anywhere inside one.
    return std::any_of(bundles_.begin(), bundles_.end(),
                       [&](const std::string& bundle) { return PathText::isSameOrInside(path, bundle); });
}

bool OtherInstalledApps::holdsBundle(const std::string& path) const {
    // The reverse test: some other bundle lies strictly inside path, so path is a folder holding
    // another application.
    return std::any_of(bundles_.begin(), bundles_.end(),
                       [&](const std::string& bundle) { return PathText::isStrictlyInside(bundle, path); });
}

template <typename Occurs>
bool OtherInstalledApps::namedBy(const std::vector<Form>& forms, const std::string& key, std::size_t least,
                                 Occurs occursIn) {
    // With least 0, a form must still reach kMinimumFormLength to match inside key, while an exact
    // match needs no minimum.
    const std::size_t threshold = least > 0 ? least : kMinimumFormLength;
    for (const Form& form : forms) {
        if (form.length < least)
            break; // longest first: no form left is long enough
        // With least 6, a six-character form equal to key, or found in it by occursIn, names the
        // key. A five-character form ends the scan even when it equals key.
        if (key == form.text || (form.length >= threshold && occursIn(form.text)))
            return true;
    }
    return false;
}

bool OtherInstalledApps::carriesOwnIdentity(const WordedKey& entry) const {
    // The entry holds the searched identifier's words, or both its vendor and its product as
    // words.
    return (!ownIdentifier_.empty() && entry.holdsWords(ownIdentifier_)) ||
           (!ownVendor_.empty() && !ownProduct_.empty() && entry.holdsWords(ownVendor_) &&
            entry.holdsWords(ownProduct_));
}

OtherInstalledApps::Claim OtherInstalledApps::claim(const WordedKey& entry, std::size_t ownLongest) const {
    const std::string& key = entry.key();
    // Another application must match at least as closely as the searched one, and more closely
    // when the entry carries the searched identity. With ownLongest 6, another's six-character
    // form claims an entry without that identity but not one with it.
    const std::size_t least = ownLongest + (carriesOwnIdentity(entry) ? 1 : 0);
    // Named exactly as this application, it is this one's unless another is named so too: another's name
    // that ties with it only without its version does not count.
    const bool exactlyOwnName = ownLongest > 0 && key == ownName_ && !exactForms_.contains(key);
    // When the key is exactly the own name, another's form needs ownLongest + 1 characters, so a
    // tie leaves the entry to the searched application.
    if (wholeKeyForms_.contains(key) ||
        namedBy(identityForms_, key, exactlyOwnName ? std::max(least, ownLongest + 1) : least,
                [&](const std::string& form) { return key.find(form) != std::string::npos; }))
        return Claim::theirs;
    // When the entry is not another's, it is shared if another's vendor word stands in it as
    // words. It is also shared if another's vendor, equal to the multi-word own name, stands in it
    // as one word; otherwise the claim is none.
    const bool writtenAsAVendor =
        namedBy(vendorForms_, key, least, [&](const std::string& form) { return entry.holdsWords(form); }) ||
        std::any_of(ownNameVendorForms_.begin(), ownNameVendorForms_.end(),
                    [&](const Form& form) { return form.length >= least && entry.holdsOneWord(form.text); });
    return writtenAsAVendor ? Claim::shared : Claim::none;
}

bool OtherInstalledApps::namesAnother(const std::string& key, std::size_t closeness) const {
    // True only when key is exactly one of another's whole names and has more characters than
    // closeness.
    return wholeNames_.contains(key) && characterCount(key) > closeness;
}

} // namespace zn
