#pragma once

#include "Platform/core/Removal/EntryMark.h"
#include "Platform/core/Removal/KeptEntry.h"
#include "Platform/core/Removal/PeopleAccounts.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace zn {

// The few directory-relative calls that permanent removal makes. A seam, so that tests (which run as root,
// on sound disks) can make any step fail with EACCES, EPERM, EIO or EBADMSG. Every call returns 0 or an
// errno value.
class RemovalFileOperations {
public:
    struct EntryStatus {
        mode_t mode = 0;
        dev_t device = 0;
        uid_t owner = 0;
        bool isMountRoot = false; // the entry is where another file system (or a bind mount) is attached
        // Which mount the entry belongs to, where the system tells: it also tells apart two bind mounts of
        // one file system, which share a device number.
        std::optional<std::uint64_t> mountId;
    };

    virtual ~RemovalFileOperations() = default;
    // Opens a folder on the way to an item, only to go further from it: no read permission is needed
    // (a 0711 folder will do). Refuses to follow a symbolic link in `name` itself.
    virtual int openPathDirectory(int parentFd, const std::string& name, int& fd) = 0;
    // Opens a folder for reading its entries, refusing to follow a symbolic link in `name` itself.
    virtual int openDirectory(int parentFd, const std::string& name, int& fd) = 0;
    // Reads the entry without following a symbolic link.
    virtual int status(int parentFd, const std::string& name, EntryStatus& status) = 0;
    // The names in an open folder, without "." and "..", in the order the removal takes them from the end.
    virtual int list(int directoryFd, std::vector<std::string>& names) = 0;
    // unlinkat(2): a file or link, or with `isDirectory` an empty folder.
    virtual int remove(int parentFd, const std::string& name, bool isDirectory) = 0;
    // Whether one of `others` may rename entries of their own over the names in the open folder
    // (othersMayReplaceEntriesIn).
    virtual int othersMayReplaceEntries(int folderFd, const OtherPeople& others, bool& mayReplace) = 0;
    // The mark the file system keeps on the entry (readEntryMark); "." for the open folder itself. Only
    // folders and regular files are opened to read it (opening a device may act on it): anything else has
    // none.
    virtual int mark(int parentFd, const std::string& name, EntryMark& mark) = 0;
};

// openat with O_NOFOLLOW|O_DIRECTORY (and O_PATH on the way), statx with AT_SYMLINK_NOFOLLOW, getdents64,
// unlinkat, FS_IOC_GETFLAGS.
class SystemRemovalFileOperations : public RemovalFileOperations {
public:
    int openPathDirectory(int parentFd, const std::string& name, int& fd) override;
    int openDirectory(int parentFd, const std::string& name, int& fd) override;
    int status(int parentFd, const std::string& name, EntryStatus& status) override;
    int list(int directoryFd, std::vector<std::string>& names) override;
    int remove(int parentFd, const std::string& name, bool isDirectory) override;
    int othersMayReplaceEntries(int folderFd, const OtherPeople& others, bool& mayReplace) override;
    int mark(int parentFd, const std::string& name, EntryMark& mark) override;
};

// An entry a removal left where it was because the system would not let it go, with the errno it answered.
struct LeftEntry {
    std::string path; // in full
    int errorNumber = 0;
    bool operator==(const LeftEntry&) const = default;
};

// "A (Bad message), B (Input/output error) and 3 more": the entries named, each with its cause in the
// system's words, and how many more of `count` there are; each path as `shown` writes it.
std::string leftEntriesText(const std::vector<LeftEntry>& named, std::size_t count,
                            const std::function<std::string(const std::string&)>& shown);

// The entries the system would not let a removal take: those it refused (EPERM, EACCES) and those it
// failed on (EIO, EBADMSG, EUCLEAN and the like: a damaged file system, a failing disk). Each stays with the
// folders that hold it, as with rm, while the removal goes on with the rest. An error of the removal's own
// checks (a folder changed or swapped for a link, another mount, another user's entry) is none of these.
struct Refusals {
    // The most entries named; past them they are only counted.
    static constexpr std::size_t kNamed = 10;

    std::size_t count = 0;
    // Of those, the ones the system refused that no mark explains: the administrator may be let take them.
    std::size_t unmarked = 0;
    // Of those, the ones the system failed on: no rights would help.
    std::size_t failed = 0;
    int firstFailedErrorNumber = 0;
    std::vector<LeftEntry> named = {}; // the first kNamed met, in order
    // The first entry met whose mark (its own, or its folder's) kept one of them: no administrator removes
    // that before root lifts the mark.
    std::optional<MarkedEntry> firstMarked = std::nullopt;
};

struct RemovalResult {
    // 0 when removed; EACCES and EPERM mean a lack of permission. Where the system refused or failed on
    // entries and everything else went: the first failure's, else the first refusal's.
    int errorNumber = 0;
    std::string description; // why it failed, in words
    // Set only when everything else went, or the system refused it (see `refusals`): what was met and kept
    // for other people (the item itself, or entries inside it, whose folders stayed with them), in the
    // order met.
    std::vector<KeptEntry> keptEntries = {};
    // Set when the system refused or failed on entries and everything else went.
    Refusals refusals = {};
    // Part of the item went, though the rest stayed.
    bool removedSomething = false;

    bool succeeded() const { return errorNumber == 0; }
    // What stayed, stayed for other people.
    bool keptEntriesOfOthers() const { return !keptEntries.empty() && refusals.count == 0; }
    // What the system refused, a mark explains: no password would help.
    bool refusedOnlyForMarks() const {
        return refusals.count > 0 && refusals.unmarked == 0 && refusals.failed == 0;
    }
    // The system failed on entries of it: no password would help.
    bool failedOnEntries() const { return refusals.failed > 0; }
};

// What one pass of removals has found of the folders on its items' paths, by path: whether another person
// may rename entries in each, asked once for the pass rather than once per item. Sound within a pass: a
// folder judged closed lets no other person rename it away or change its mode, so its path still names it
// when the next item comes, and below a folder judged open nothing goes anyway.
class JudgedFolders {
public:
    std::optional<bool> othersMayReplaceEntriesIn(const std::string& folderPath) const;
    void remember(const std::string& folderPath, bool othersMayReplaceEntries);

private:
    std::unordered_map<std::string, bool> judged_;
};

// What a removal may touch beyond the path's own rules.
struct RemovalLimits {
    // Every entry must belong to this owner, each judged as it is met: the removal stops (EPERM) at the
    // first that does not, keeping it and the folders that lead to it.
    std::optional<uid_t> requiredOwner = std::nullopt;
    // A folder above the item, in the path's form: every folder below it on the way and the item itself
    // must lie on its mount, judged on the descriptors opened, or nothing goes (EXDEV).
    std::optional<std::string> allowedPlace = std::nullopt;
    // Entries these people own stay, each judged as it is met, with the folders that hold them; the rest
    // goes. Nothing is taken by name out of a folder they may rename into (othersMayReplaceEntriesIn):
    // such a folder inside the item stays with all it holds, and an item below one (any folder of its
    // path, "/" included) stays whole. The result names each.
    std::optional<OtherPeople> keepEntriesOf = std::nullopt;
    // The machine's applications folder, in the path's form: an item that is, or lies in, the first real
    // bundle on its path below it (a "*.app" folder holding "Contents/Info.plist", judged on the folder the
    // walk opened) goes with whatever of other people it holds.
    std::optional<std::string> applicationsFolder = std::nullopt;
    // The pass's memory of the folders of its paths (see JudgedFolders); none asks every folder afresh.
    JudgedFolders* judgedFolders = nullptr;
};

// Permanent removal of one path through file descriptors. The path is walked from "/" one folder at a time
// and a symbolic link met anywhere is never followed, so what goes is exactly what the path names, even if
// the tree changes meanwhile. Links inside a removed folder are removed as links; a folder that belongs
// to another mounted file system is never entered, and the removal then fails with EXDEV. An entry that
// went away on its own meanwhile is no failure. A folder is first gauged, and what the walk through it
// holds reserved from the process's open-file budget: one nested deeper than the budget can hold fails
// with kTooDeepToCheck before anything goes.
class SafeRemoval {
public:
    enum class Scope {
        wholeItem,       // a file, a link, or a folder with everything in it
        regularFileOnly, // a regular file; anything else is refused
    };

    explicit SafeRemoval(std::shared_ptr<RemovalFileOperations> operations);

    // `path` must be absolute and free of ".", ".." and empty components; "/" itself is refused.
    RemovalResult removeItem(const std::string& path, Scope scope, const RemovalLimits& limits = {}) const;

private:
    // What keepEntriesOf keeps of the item as a whole, met with `status`: the item when another person
    // owns it, or when `sharedFolder` (the first folder of its path others may rename into) is named.
    struct WholeItemKeeping {
        const RemovalLimits& limits;
        std::optional<std::string> sharedFolder;
        std::optional<KeptEntry> keptOf(const std::string& path,
                                        const RemovalFileOperations::EntryStatus& status) const;
    };
    // `protectsOthers`: keepEntriesOf holds for this item; `mayBeBundle`: the item is the first folder on
    // its path in the applications folder named as a bundle, and holding a bundle's Info.plist frees it.
    RemovalResult removeFolder(int parentFd, const std::string& path,
                               const RemovalFileOperations::EntryStatus& top, const RemovalLimits& limits,
                               bool protectsOthers, bool mayBeBundle, const WholeItemKeeping& whole) const;
    // Notes that the system refused (or failed) with `error` to take the entry `name` (full path `path`)
    // out of the open folder `folderFd` (full path `folderPath`), with the mark that explains a refusal, if
    // one does: the folder's, read once into `folderMark`, or the entry's own.
    void noteRefusal(Refusals& refusals, int error, int folderFd, const std::string& folderPath,
                     std::optional<EntryMark>& folderMark, const std::string& name,
                     const std::string& path) const;

    std::shared_ptr<RemovalFileOperations> operations_;
};

} // namespace zn
