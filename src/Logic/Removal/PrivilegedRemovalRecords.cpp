/*
 * Turns the items handed to the administrator side into NUL-separated text and back, and reads
 * that side's report of what it removed, kept for other people or kept for marks. Every field ends
 * in a NUL byte: an item is a tag and a path, while a report record is either a path alone or a
 * tag followed by two or three fields. The tag helpers give each KeptBecause and EntryMark one
 * spelling, so the encoders and decodePrivilegedRemovalReport agree. An item list decodes whole or
 * not at all; a report keeps what comes before its first unreadable field.
 */
#include "Logic/Removal/PrivilegedRemovalRecords.h"

#include <charconv>

namespace zn {

namespace {

// belongsToAnotherUser breaks out to the plain "kept" tag below, so each reason still has its own
// tag.
std::string_view keptRecordTag(KeptBecause because) {
    switch (because) {
    case KeptBecause::sharedWithOtherUsers:
        return "kept-shared";
    case KeptBecause::inFolderOfOtherUsers:
        return "kept-in-shared";
    case KeptBecause::trashSharedWithOtherUsers:
        return "kept-shared-trash";
    case KeptBecause::belongsToAnotherUser:
        break;
    }
    return "kept";
}

// Inverts keptRecordTag by trying each reason in turn; an unknown tag gives nothing, and the
// report decoder then stops reading.
std::optional<KeptBecause> keptReasonOfTag(std::string_view tag) {
    for (const KeptBecause because :
         {KeptBecause::belongsToAnotherUser, KeptBecause::sharedWithOtherUsers,
          KeptBecause::inFolderOfOtherUsers, KeptBecause::trashSharedWithOtherUsers})
        if (tag == keptRecordTag(because))
            return because;
    return std::nullopt;
}

// Only these two reasons carry an extra field, the shared folder; the encoder and the report
// decoder both ask here, so their field counts agree.
bool namesSharedFolder(KeptBecause because) {
    return because == KeptBecause::inFolderOfOtherUsers || because == KeptBecause::trashSharedWithOtherUsers;
}

// Every mark other than appendOnly is written as immutable.
std::string_view markRecordTag(EntryMark mark) {
    return mark == EntryMark::appendOnly ? "kept-append-only" : "kept-immutable";
}

std::optional<EntryMark> markOfTag(std::string_view tag) {
    for (const EntryMark mark : {EntryMark::immutable, EntryMark::appendOnly})
        if (tag == markRecordTag(mark))
            return mark;
    return std::nullopt;
}

// Decimal digits only, as the administrator side writes a count.
std::optional<std::size_t> countOf(std::string_view text) {
    std::size_t count = 0;
    // from_chars takes no sign, space or prefix. The end check refuses trailing text and the error
    // check refuses overflow, so "12" gives 12 while "12x", "-1" and "" give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return count;
}

} // namespace

// A leftover at /a/b becomes "leftover", NUL, "/a/b", NUL; paths are written as they are, with
// nothing escaped.
std::string encodePrivilegedRemovalRecords(const std::vector<PrivilegedRemovalRecord>& records) {
    std::string text;
    for (const auto& record : records) {
        text += record.category ? std::string(rawValue(*record.category)) : std::string(kLeftoverRecordTag);
        text.push_back('\0');
        text += record.path;
        text.push_back('\0');
    }
    return text;
}

// Reads two NUL-ended fields per record. A field without its closing NUL, or an unknown category,
// fails the whole text, so no partial list comes back; empty text gives an empty list.
std::optional<std::vector<PrivilegedRemovalRecord>> decodePrivilegedRemovalRecords(std::string_view text) {
    std::vector<PrivilegedRemovalRecord> records;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t categoryEnd = text.find('\0', start);
        if (categoryEnd == std::string_view::npos)
            return std::nullopt;
        const std::size_t pathEnd = text.find('\0', categoryEnd + 1);
        if (pathEnd == std::string_view::npos)
            return std::nullopt;
        const std::string_view tag = text.substr(start, categoryEnd - start);
        std::string path(text.substr(categoryEnd + 1, pathEnd - categoryEnd - 1));
        if (tag == kLeftoverRecordTag) {
            records.push_back({std::nullopt, std::move(path)});
        } else {
            const auto category = cleaningCategoryFromRawValue(tag);
            if (!category)
                return std::nullopt;
            records.push_back({*category, std::move(path)});
        }
        start = pathEnd + 1;
    }
    return records;
}

std::string encodeKeptRecord(const std::string& recordPath, const KeptEntry& firstKept) {
    // Only the first kept entry travels. For example, a shared-trash reason gives four fields: the
    // tag, the record, the entry and the shared folder.
    std::string text =
        std::string(keptRecordTag(firstKept.because)) + '\0' + recordPath + '\0' + firstKept.path + '\0';
    if (namesSharedFolder(firstKept.because))
        text += firstKept.sharedFolder + '\0';
    return text;
}

std::string encodeMarkedRecord(const MarkedItem& marked) {
    return std::string(markRecordTag(marked.markedEntry.mark)) + '\0' + marked.path + '\0' +
           marked.markedEntry.path + '\0' + std::to_string(marked.entriesKept) + '\0';
}

PrivilegedRemovalReport decodePrivilegedRemovalReport(std::string_view text) {
    std::vector<std::string_view> fields;
    // Anything after the last NUL is an unfinished field and is dropped; the remaining fields are
    // then read in order, each tag consuming the fields after it.
    for (std::size_t start = 0, end = 0; (end = text.find('\0', start)) != std::string_view::npos;
         start = end + 1)
        fields.push_back(text.substr(start, end - start));
    PrivilegedRemovalReport report;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].starts_with('/')) {
            report.removed.emplace(fields[i]);
        } else if (const auto because = keptReasonOfTag(fields[i])) {
            // The record's path and the entry kept, and below a shared folder that folder.
            const std::size_t count = namesSharedFolder(*because) ? 3 : 2;
            // The tag's fields run up to index i + count, so that index must exist: with count 2
            // and the tag at index 5, eight fields are needed. A record cut short ends the report,
            // keeping what came before.
            if (i + count >= fields.size())
                break;
            KeptEntry kept{std::string(fields[i + 2]), *because};
            if (count == 3)
                kept.sharedFolder = fields[i + 3];
            // emplace keeps the first entry when a record path is named twice.
            report.kept.emplace(fields[i + 1], std::move(kept));
            i += count;
        } else if (const auto mark = markOfTag(fields[i])) {
            // The record's path, the first marked entry and the number of entries kept.
            if (i + 3 >= fields.size())
                break;
            // A count that is not plain decimal digits ends the reading, just like a torn record.
            const auto entriesKept = countOf(fields[i + 3]);
            if (!entriesKept)
                break;
            const std::string path(fields[i + 1]);
            report.marked.emplace(path, MarkedItem{path, {std::string(fields[i + 2]), *mark}, *entriesKept});
            i += 3;
        } else {
            break; // nothing this program writes
        }
    }
    return report;
}

} // namespace zn
