#include "Platform/core/Removal/SafeRemoval.h"

#include "Platform/core/Files/FolderEntries.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Files/UniqueFd.h"
#include "Platform/core/Removal/BundleFolder.h"
#include "Platform/core/Removal/FolderNesting.h"
#include "Platform/core/Removal/FolderRights.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace zn {

namespace {

RemovalResult failure(int errorNumber, std::string description = {}) {
    if (description.empty())
        description = removalErrorDescription(errorNumber);
    return {errorNumber, std::move(description)};
}

// The system would not let the entry go: it stays, and the removal goes on with the rest.
bool isRefusal(int error) {
    return error == EACCES || error == EPERM;
}

// The tree changed under the walk: what it read as a folder is none, or the reverse, or a link took its
// place. A check failed, and the removal stops there.
bool showsTreeChanged(int error) {
    return error == ENOTDIR || error == ELOOP || error == EISDIR;
}

std::string markText(const MarkedEntry& marked) {
    return marked.path + " is marked " + (marked.mark == EntryMark::appendOnly ? "append-only" : "immutable");
}

// Same device, and the same mount where the system names mounts: a bind mount of the same file system
// shares the device number.
bool onSameMount(const RemovalFileOperations::EntryStatus& entry,
                 const RemovalFileOperations::EntryStatus& other) {
    if (entry.device != other.device)
        return false;
    return !entry.mountId || !other.mountId || *entry.mountId == *other.mountId;
}

RemovalResult mountFailure() {
    return failure(EXDEV, "It holds another mounted file system, which is left untouched");
}

bool belongsToAnother(const RemovalFileOperations::EntryStatus& entry, std::optional<uid_t> requiredOwner) {
    return requiredOwner && entry.owner != *requiredOwner;
}

bool isOwnedByOthers(const RemovalFileOperations::EntryStatus& entry, const RemovalLimits& limits) {
    return limits.keepEntriesOf && limits.keepEntriesOf->own(entry.owner);
}

// Everything else went; what stays for other people stays, and the folders that hold it.
RemovalResult kept(std::vector<KeptEntry> entries) {
    std::string description = keptEntryText(entries.front());
    if (entries.size() > 1)
        description += " (and " + std::to_string(entries.size() - 1) + " more)";
    return {ENOTEMPTY, std::move(description), std::move(entries)};
}

// Everything else went: what the system refused or failed on stays, with the folders holding it, and so
// does what was kept for other people. The words name what the system refused, unless that is the item
// `path` alone, and each entry it failed on with its cause.
RemovalResult finished(const std::string& path, std::vector<KeptEntry> keptEntries, Refusals refusals,
                       bool removedSomething) {
    if (refusals.count == 0) {
        RemovalResult result = keptEntries.empty() ? RemovalResult{} : kept(std::move(keptEntries));
        result.removedSomething = removedSomething && !result.succeeded();
        return result;
    }
    const LeftEntry& first = refusals.named.front();
    const bool onlyTheItem = refusals.count == 1 && first.path == path;
    std::string description = std::strerror(first.errorNumber);
    int errorNumber = first.errorNumber;
    if (refusals.failed > 0) {
        errorNumber = refusals.firstFailedErrorNumber;
        if (!onlyTheItem)
            description = "The system could not remove " +
                          leftEntriesText(refusals.named, refusals.count,
                                          [](const std::string& entry) { return entry; });
    } else if (refusals.unmarked == 0 && refusals.firstMarked) {
        description = markText(*refusals.firstMarked);
    } else {
        if (first.path != path)
            description = "The system would not let " + first.path + " go: " + description;
        if (refusals.count > 1)
            description += " (and " + std::to_string(refusals.count - 1) + " more entries stay)";
    }
    return {errorNumber, std::move(description), std::move(keptEntries), std::move(refusals),
            removedSomething};
}

// The components of an absolute path with no empty, "." or ".." component and no trailing "/".
bool splitCanonical(const std::string& path, std::vector<std::string>& parts) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/' || path.find('\0') != std::string::npos)
        return false;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        parts.push_back(std::move(part));
        start = end + 1;
    }
    return true;
}

// The index among `parts` of the first component inside `applicationsFolder` named as a bundle; npos when
// there is none (or no such folder).
std::size_t firstBundleComponent(const std::vector<std::string>& parts,
                                 const std::optional<std::string>& applicationsFolder) {
    std::vector<std::string> folderParts;
    if (!applicationsFolder || !splitCanonical(*applicationsFolder, folderParts) ||
        folderParts.size() >= parts.size() ||
        !std::equal(folderParts.begin(), folderParts.end(), parts.begin()))
        return std::string::npos;
    for (std::size_t index = folderParts.size(); index < parts.size(); ++index)
        if (hasApplicationBundleName(parts[index]))
            return index;
    return std::string::npos;
}

} // namespace

std::string leftEntriesText(const std::vector<LeftEntry>& named, std::size_t count,
                            const std::function<std::string(const std::string&)>& shown) {
    std::string text;
    for (std::size_t index = 0; index < named.size(); ++index) {
        const bool last = index + 1 == named.size() && count == named.size();
        text += index == 0 ? "" : last ? " and " : ", ";
        text += shown(named[index].path) + " (" + std::strerror(named[index].errorNumber) + ")";
    }
    if (count > named.size())
        text += " and " + std::to_string(count - named.size()) + " more";
    return text;
}

int SystemRemovalFileOperations::openPathDirectory(int parentFd, const std::string& name, int& fd) {
    fd = ::openat(parentFd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd < 0 ? errno : 0;
}

int SystemRemovalFileOperations::openDirectory(int parentFd, const std::string& name, int& fd) {
    fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd < 0 ? errno : 0;
}

int SystemRemovalFileOperations::status(int parentFd, const std::string& name, EntryStatus& status) {
    struct statx extended;
    if (::statx(parentFd, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_TYPE | STATX_MODE | STATX_UID | STATX_MNT_ID, &extended) == 0) {
        status.mode = extended.stx_mode;
        status.device = makedev(extended.stx_dev_major, extended.stx_dev_minor);
        status.owner = extended.stx_uid;
        status.isMountRoot = (extended.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                             (extended.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
        if (extended.stx_mask & STATX_MNT_ID)
            status.mountId = extended.stx_mnt_id;
        else
            status.mountId.reset();
        return 0;
    }
    if (errno != ENOSYS)
        return errno;
    struct stat basic;
    if (::fstatat(parentFd, name.c_str(), &basic, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    status.mode = basic.st_mode;
    status.device = basic.st_dev;
    status.owner = basic.st_uid;
    status.isMountRoot = false; // without statx only a change of device shows a mount
    status.mountId.reset();
    return 0;
}

int SystemRemovalFileOperations::list(int directoryFd, std::vector<std::string>& names) {
    std::vector<std::pair<ino_t, std::string>> entries;
    if (int error = readFolderEntries(directoryFd, [&](const FolderEntry& entry) {
            entries.emplace_back(entry.inode, entry.name);
            return true;
        }))
        return error;
    // The removal takes them from the end: by inode number, as rm does with large folders, the file system
    // meets the records it changes in the order they lie on disk, and a tree of many folders goes far
    // faster than in the order of the names' hashes.
    std::sort(entries.begin(), entries.end(), std::greater<>());
    names.reserve(names.size() + entries.size());
    for (auto& entry : entries)
        names.push_back(std::move(entry.second));
    return 0;
}

int SystemRemovalFileOperations::remove(int parentFd, const std::string& name, bool isDirectory) {
    return ::unlinkat(parentFd, name.c_str(), isDirectory ? AT_REMOVEDIR : 0) == 0 ? 0 : errno;
}

int SystemRemovalFileOperations::othersMayReplaceEntries(int folderFd, const OtherPeople& others,
                                                         bool& mayReplace) {
    struct stat info;
    if (::fstat(folderFd, &info) != 0)
        return errno;
    mayReplace = othersMayReplaceEntriesIn(folderFd, others);
    return 0;
}

int SystemRemovalFileOperations::mark(int parentFd, const std::string& name, EntryMark& mark) {
    mark = EntryMark::none;
    struct stat info;
    if (::fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        return 0;
    const UniqueFd entry(
        ::openat(parentFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (entry.get() < 0)
        return errno;
    return readEntryMark(entry.get(), mark);
}

std::optional<bool> JudgedFolders::othersMayReplaceEntriesIn(const std::string& folderPath) const {
    const auto found = judged_.find(folderPath);
    return found == judged_.end() ? std::nullopt : std::optional(found->second);
}

void JudgedFolders::remember(const std::string& folderPath, bool othersMayReplaceEntries) {
    judged_[folderPath] = othersMayReplaceEntries;
}

SafeRemoval::SafeRemoval(std::shared_ptr<RemovalFileOperations> operations)
    : operations_(std::move(operations)) {}

RemovalResult SafeRemoval::removeItem(const std::string& path, Scope scope,
                                      const RemovalLimits& limits) const {
    std::vector<std::string> parts;
    if (!splitCanonical(path, parts))
        return failure(EINVAL, "Not an absolute, standardised path");
    std::vector<std::string> placeParts;
    const auto& allowedPlace = limits.allowedPlace;
    if (allowedPlace && (!splitCanonical(*allowedPlace, placeParts) || placeParts.size() > parts.size() ||
                         !std::equal(placeParts.begin(), placeParts.end(), parts.begin())))
        return failure(EINVAL, "It is not inside the place it may be removed from");
    const std::size_t bundleDepth = firstBundleComponent(parts, limits.applicationsFolder);
    const std::string name = parts.back();
    parts.pop_back();

    bool protectsOthers = limits.keepEntriesOf.has_value();
    WholeItemKeeping whole{limits, std::nullopt};
    // Every folder of the path is asked as the walk opens it: where another person may rename entries of
    // their own, a folder on the way may be swapped for one of theirs between the look and the act.
    std::string folderPath = "/";
    auto askFolder = [&](int folderFd) -> RemovalResult {
        if (!protectsOthers || whole.sharedFolder)
            return {};
        JudgedFolders* judged = limits.judgedFolders;
        std::optional<bool> mayReplace =
            judged ? judged->othersMayReplaceEntriesIn(folderPath) : std::nullopt;
        if (!mayReplace) {
            bool asked = true;
            if (int error = operations_->othersMayReplaceEntries(folderFd, *limits.keepEntriesOf, asked))
                return failure(error);
            mayReplace = asked;
            if (judged)
                judged->remember(folderPath, asked);
        }
        if (*mayReplace)
            whole.sharedFolder = folderPath;
        return {};
    };
    int fd = -1;
    if (int error = operations_->openPathDirectory(AT_FDCWD, "/", fd))
        return failure(error);
    UniqueFd parent(fd);
    if (RemovalResult failed = askFolder(parent.get()); !failed.succeeded())
        return failed;
    // The allowed place's mount, once the walk has opened the place.
    std::optional<RemovalFileOperations::EntryStatus> placeMount;
    for (std::size_t depth = 0; depth < parts.size(); ++depth) {
        if (int error = operations_->openPathDirectory(parent.get(), parts[depth], fd)) {
            RemovalFileOperations::EntryStatus status;
            if ((error == ENOTDIR || error == ELOOP) &&
                operations_->status(parent.get(), parts[depth], status) == 0 && S_ISLNK(status.mode))
                return failure(ELOOP, "A folder on its path is a symbolic link");
            return failure(error);
        }
        parent = UniqueFd(fd);
        folderPath = PathText::appendingPathComponent(folderPath, parts[depth]);
        // The bundle is judged on the folder the walk goes on from; it goes whoever may write above it.
        if (depth == bundleDepth && holdsBundleInfo(parent.get()))
            protectsOthers = false;
        if (RemovalResult failed = askFolder(parent.get()); !failed.succeeded())
            return failed;
        if (!allowedPlace || depth + 1 < placeParts.size())
            continue;
        // Read on the descriptor just opened, so the folder judged is the one the walk goes on from.
        RemovalFileOperations::EntryStatus folder;
        if (int error = operations_->status(parent.get(), ".", folder))
            return failure(error);
        if (!placeMount)
            placeMount = folder;
        else if (folder.isMountRoot || !onSameMount(folder, *placeMount))
            return failure(EXDEV, "A folder on its path lies on another mount, which is left untouched");
    }

    RemovalFileOperations::EntryStatus target;
    if (int error = operations_->status(parent.get(), name, target))
        return failure(error);
    if (placeMount && (target.isMountRoot || !onSameMount(target, *placeMount)))
        return failure(EXDEV, "It lies on another mount, which is left untouched");

    if (scope == Scope::regularFileOnly && !S_ISREG(target.mode))
        return failure(EINVAL, "It is not a regular file");
    if (belongsToAnother(target, limits.requiredOwner))
        return failure(EPERM, "It belongs to another user");
    // A folder that may be a bundle is judged once it is open.
    const bool mayBeBundle = protectsOthers && bundleDepth == parts.size() && S_ISDIR(target.mode);
    if (protectsOthers && !mayBeBundle)
        if (auto keep = whole.keptOf(path, target))
            return kept({std::move(*keep)});
    if (!S_ISDIR(target.mode)) {
        const int error = operations_->remove(parent.get(), name, false);
        if (error == 0 || error == ENOENT || showsTreeChanged(error))
            return error ? failure(error) : RemovalResult{};
        Refusals refusals;
        std::optional<EntryMark> folderMark;
        noteRefusal(refusals, error, parent.get(), folderPath, folderMark, name, path);
        return finished(path, {}, std::move(refusals), false);
    }

    RemovalFileOperations::EntryStatus container;
    if (int error = operations_->status(parent.get(), ".", container))
        return failure(error);
    if (target.isMountRoot || !onSameMount(target, container))
        return failure(EXDEV, "It is a mount point, which is left untouched");
    // Nothing goes from a tree the walk could not see to the bottom of, and what the walk will hold is
    // reserved before anything goes, whatever other walks of the process hold meanwhile.
    const WalkReservation reserved = reserveToWalk(parent.get(), name);
    if (reserved.error != 0)
        return failure(reserved.error);
    return removeFolder(parent.get(), path, target, limits, protectsOthers, mayBeBundle, whole);
}

std::optional<KeptEntry>
SafeRemoval::WholeItemKeeping::keptOf(const std::string& path,
                                      const RemovalFileOperations::EntryStatus& status) const {
    if (isOwnedByOthers(status, limits))
        return KeptEntry{path, KeptBecause::belongsToAnotherUser};
    if (sharedFolder)
        return KeptEntry{path, KeptBecause::inFolderOfOtherUsers, *sharedFolder};
    return std::nullopt;
}

void SafeRemoval::noteRefusal(Refusals& refusals, int error, int folderFd, const std::string& folderPath,
                              std::optional<EntryMark>& folderMark, const std::string& name,
                              const std::string& path) const {
    if (refusals.count++ < Refusals::kNamed)
        refusals.named.push_back({path, error});
    if (!isRefusal(error)) {
        if (refusals.failed++ == 0)
            refusals.firstFailedErrorNumber = error;
        return;
    }
    // A mark refuses with EPERM: on the folder it keeps every entry in it, on an entry that entry.
    std::optional<MarkedEntry> marked;
    if (error == EPERM) {
        if (!folderMark) {
            EntryMark mark = EntryMark::none;
            folderMark = operations_->mark(folderFd, ".", mark) == 0 ? mark : EntryMark::none;
        }
        EntryMark own = EntryMark::none;
        if (*folderMark != EntryMark::none)
            marked = MarkedEntry{folderPath, *folderMark};
        else if (operations_->mark(folderFd, name, own) == 0 && own != EntryMark::none)
            marked = MarkedEntry{path, own};
    }
    if (!marked)
        ++refusals.unmarked;
    else if (!refusals.firstMarked)
        refusals.firstMarked = std::move(marked);
}

// Depth-first and bottom-up with an explicit stack of open folders, so deep trees cannot exhaust the call
// stack; each folder is read in full before anything in it goes, so removal cannot disturb the listing.
// One path, grown and cut back as the walk goes down and up, names the folder on top of the stack, so the
// memory a level takes does not grow with its depth.
RemovalResult SafeRemoval::removeFolder(int parentFd, const std::string& path,
                                        const RemovalFileOperations::EntryStatus& top,
                                        const RemovalLimits& limits, bool protectsOthers, bool mayBeBundle,
                                        const WholeItemKeeping& whole) const {
    struct Frame {
        UniqueFd fd;
        std::size_t pathLength = 0; // of its path, the first characters of `folderPath`
        std::vector<std::string> pending;
        bool holdsKeptEntry = false;
        std::optional<EntryMark> mark = std::nullopt; // read once the system refuses an entry of it
    };
    bool removedSomething = false;
    std::vector<Frame> stack;
    std::vector<KeptEntry> keptEntries;
    Refusals refusals;
    std::string folderPath = path;
    const std::string itemFolderPath = PathText::deletingLastPathComponent(path);
    std::optional<EntryMark> itemFolderMark;

    auto keep = [&](KeptEntry entry) {
        keptEntries.push_back(std::move(entry));
        if (!stack.empty())
            stack.back().holdsKeptEntry = true;
    };
    // The system refused (or failed) to take `name` out of the folder on top of the stack, or out of the
    // item's own folder when the stack is empty; `entryPath` is its full path. It stays, with its folders.
    auto leftInPlace = [&](int error, const std::string& name, const std::string& entryPath) {
        if (stack.empty()) {
            noteRefusal(refusals, error, parentFd, itemFolderPath, itemFolderMark, name, entryPath);
            return;
        }
        Frame& frame = stack.back();
        noteRefusal(refusals, error, frame.fd.get(), folderPath.substr(0, frame.pathLength), frame.mark, name,
                    entryPath);
        frame.holdsKeptEntry = true;
    };

    // Opens the folder `name` of the open folder `containerFd`, whose full path `folderPath` names by then,
    // and reads its entries; false with `failed` set when a check fails, false alone when the folder turned
    // out to be one to keep, or gone, or one the system would not let the removal open or read.
    auto enter = [&](int containerFd, const std::string& name, RemovalResult& failed) -> bool {
        const std::string& entryPath = folderPath;
        // A folder inside may go away on its own meanwhile; the item itself is the caller's to look for.
        auto systemError = [&](int error) {
            if (error == ENOENT && !stack.empty())
                return false;
            if (error == ENOENT || showsTreeChanged(error))
                failed = failure(error);
            else
                leftInPlace(error, name, entryPath);
            return false;
        };
        int fd = -1;
        if (int error = operations_->openDirectory(containerFd, name, fd))
            return systemError(error);
        UniqueFd opened(fd);
        // Checked again on the open descriptor: the entry may have been swapped since it was read.
        RemovalFileOperations::EntryStatus status;
        if (int error = operations_->status(fd, ".", status))
            return systemError(error);
        if (status.isMountRoot || !onSameMount(status, top)) {
            failed = mountFailure();
            return false;
        }
        if (belongsToAnother(status, limits.requiredOwner)) {
            failed = failure(EPERM, "It holds an entry of another user");
            return false;
        }
        if (stack.empty() && mayBeBundle) {
            protectsOthers = !holdsBundleInfo(fd);
            if (protectsOthers) {
                if (auto kept = whole.keptOf(entryPath, status)) {
                    keep(std::move(*kept));
                    return false;
                }
            }
        } else if (protectsOthers && isOwnedByOthers(status, limits)) {
            keep({entryPath, KeptBecause::belongsToAnotherUser});
            return false;
        }
        if (protectsOthers) {
            bool mayReplace = true;
            if (int error = operations_->othersMayReplaceEntries(fd, *limits.keepEntriesOf, mayReplace))
                return systemError(error);
            if (mayReplace) {
                keep({entryPath, KeptBecause::sharedWithOtherUsers});
                return false;
            }
        }
        std::vector<std::string> names;
        // A folder removed since it was opened lists nothing but ENOENT.
        if (int error = operations_->list(fd, names))
            return systemError(error);
        stack.push_back({std::move(opened), folderPath.size(), std::move(names)});
        return true;
    };

    // A check that fails stops the walk: what went before it went all the same.
    auto stopped = [&](RemovalResult result) {
        result.removedSomething = removedSomething;
        return result;
    };
    RemovalResult failed;
    if (!enter(parentFd, PathText::lastPathComponent(path), failed) && !failed.succeeded())
        return failed;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.pending.empty()) {
            const bool holdsKeptEntry = frame.holdsKeptEntry;
            stack.pop_back();
            const std::string finished = folderPath.substr(folderPath.rfind('/') + 1);
            // A folder holding what was kept stays, and so does every folder above it.
            if (holdsKeptEntry) {
                if (!stack.empty())
                    stack.back().holdsKeptEntry = true;
            } else {
                const int containerFd = stack.empty() ? parentFd : stack.back().fd.get();
                const int error = operations_->remove(containerFd, finished, true);
                removedSomething = removedSomething || error == 0;
                if (showsTreeChanged(error))
                    return stopped(failure(error));
                if (error && error != ENOENT) // another removal may have taken it meanwhile
                    leftInPlace(error, finished, folderPath);
            }
            folderPath.resize(stack.empty() ? path.size() : stack.back().pathLength);
            continue;
        }
        const int folderFd = frame.fd.get();
        const std::string child = std::move(frame.pending.back());
        frame.pending.pop_back();
        auto childPath = [&] { return PathText::appendingPathComponent(folderPath, child); };

        RemovalFileOperations::EntryStatus status;
        int error = operations_->status(folderFd, child, status);
        if (error == ENOENT)
            continue; // went away on its own
        if (error) {
            leftInPlace(error, child, childPath());
            continue;
        }
        if (belongsToAnother(status, limits.requiredOwner))
            return stopped(failure(EPERM, "It holds an entry of another user"));
        if (protectsOthers && isOwnedByOthers(status, limits)) {
            keep({childPath(), KeptBecause::belongsToAnotherUser});
            continue;
        }
        if (S_ISDIR(status.mode)) {
            if (status.isMountRoot || !onSameMount(status, top))
                return stopped(mountFailure());
            const std::size_t containerLength = folderPath.size();
            folderPath.append("/").append(child);
            if (!enter(folderFd, child, failed)) {
                if (!failed.succeeded())
                    return stopped(std::move(failed));
                folderPath.resize(containerLength);
            }
            continue;
        }
        error = operations_->remove(folderFd, child, false);
        removedSomething = removedSomething || error == 0;
        if (showsTreeChanged(error))
            return stopped(failure(error));
        if (error && error != ENOENT)
            leftInPlace(error, child, childPath());
    }
    return finished(path, std::move(keptEntries), std::move(refusals), removedSomething);
}

} // namespace zn
