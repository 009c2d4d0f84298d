#include "Platform/core/Removal/Trash.h"

#include "Platform/core/Files/MountRoot.h"
#include "Platform/core/Files/PathResolution.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/core/Files/WriteAll.h"
#include "Platform/core/Removal/BundleFolder.h"
#include "Platform/core/Removal/EntriesOfOthers.h"
#include "Platform/core/Removal/FolderNesting.h"
#include "Platform/core/Removal/FolderRights.h"
#include "Platform/core/Removal/FolderWithoutLinks.h"
#include "Platform/core/Removal/HomeTrash.h"
#include "Platform/core/Removal/MadeFolders.h"
#include "Platform/core/Removal/TrashEntryName.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zn {

namespace {

// Makes the folder unless it is there; 0 or an errno value (ENOTDIR when something else is there).
int ensureFolder(const std::string& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) == 0)
        return 0;
    if (errno != EEXIST)
        return errno;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

int ensureFolderWithParents(const std::string& path) {
    if (path.empty() || path == "/")
        return 0;
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    if (int error = ensureFolderWithParents(PathText::deletingLastPathComponent(path)))
        return error;
    return ensureFolder(path, 0700);
}

// The device of the folder, or of its nearest existing ancestor when it does not exist yet.
dev_t deviceOf(std::string path) {
    struct stat info;
    while (::stat(path.c_str(), &info) != 0 && path != "/")
        path = PathText::deletingLastPathComponent(path);
    return info.st_dev;
}

// Makes the folder `name` in the open folder `parentFd` unless it is there (noting it in `made`), then opens
// it as a base for *at() calls without following a link: one that is a link fails with kTrashFolderIsALink.
int openFolderAt(int parentFd, const std::string& name, UniqueFd& folder, MadeFolders* made) {
    const bool madeNow = ::mkdirat(parentFd, name.c_str(), 0700) == 0;
    if (!madeNow && errno != EEXIST)
        return errno;
    const int fd = ::openat(parentFd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat info;
        if ((error == ENOTDIR || error == ELOOP) &&
            ::fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
            return kTrashFolderIsALink;
        return error;
    }
    folder = UniqueFd(fd);
    if (madeNow && made)
        made->note(parentFd, name, fd);
    return 0;
}

// As openFolderAt, for a folder the user alone can change (EPERM, with `shared` set, when another person
// can).
int openPrivateFolderAt(int parentFd, const std::string& name, const OtherPeople& people, UniqueFd& folder,
                        bool& shared, MadeFolders* made) {
    if (int error = openFolderAt(parentFd, name, folder, made))
        return error;
    shared = !isPrivateFolderOf(folder.get(), people);
    return shared ? EPERM : 0;
}

// The user's own Trash `name` in the open folder `parentFd`, made when missing, with its "files" and
// "info": each must be the user's alone, since whoever else may change one could take or swap what lands
// there. Each is checked before anything is made inside it. Sets `error` when there is none, and names the
// Trash in `sharedTrash` when that is because another person may change one of them.
std::optional<Trash::Folders> openPrivateTrash(int parentFd, const std::string& name, std::string path,
                                               const OtherPeople& people, int& error,
                                               std::optional<std::string>& sharedTrash, MadeFolders* made) {
    UniqueFd trash;
    Trash::Folders folders{std::move(path), UniqueFd(), UniqueFd()};
    bool shared = false;
    if ((error = openPrivateFolderAt(parentFd, name, people, trash, shared, made)) ||
        (error = openPrivateFolderAt(trash.get(), "files", people, folders.files, shared, made)) ||
        (error = openPrivateFolderAt(trash.get(), "info", people, folders.info, shared, made))) {
        if (shared)
            sharedTrash = folders.path;
        return std::nullopt;
    }
    return folders;
}

// Whether another person may change what a Trash in the data home `dataHome` holds: they own or may write
// to the nearest of it and its folders that exists, where the Trash or the folders for it would be made,
// or may rename entries in a folder above that one. A folder that cannot be opened so is left to the
// opening that follows, which fails on it.
bool othersMayChangeTrashIn(const std::string& dataHome, const OtherPeople& people) {
    std::string existing = dataHome;
    struct stat info;
    while (existing != "/" && ::lstat(existing.c_str(), &info) != 0 && errno == ENOENT)
        existing = PathText::deletingLastPathComponent(existing);
    UniqueFd folder;
    std::optional<std::string> sharedFolder;
    if (openFolderNotingSharedOne(existing, people, folder, sharedFolder) != 0)
        return false;
    return sharedFolder || othersMayWriteToOpenFolder(folder.get(), people);
}

// The top folder of the mount that holds the entry at `path`, on `device`: the highest of it and its
// ancestors on that device. Looked for from the entry itself, whose parent may lie on another mount.
std::string mountTopDirectory(const std::string& path, dev_t device) {
    std::string current = path;
    while (current != "/") {
        std::string parent = PathText::deletingLastPathComponent(current);
        struct stat info;
        if (::lstat(parent.c_str(), &info) != 0 || info.st_dev != device)
            break;
        current = parent;
    }
    return current;
}

// Percent-encodes the bytes as they are, all but the unreserved characters and "/": a name that is not
// valid UTF-8 must still restore to itself.
std::string encodedPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 && byte < 0x80)
            encoded.push_back(c);
        else if (c == '-' || c == '.' || c == '_' || c == '~' || c == '/')
            encoded.push_back(c);
        else
            encoded.append({'%', kHex[byte >> 4], kHex[byte & 0x0F]});
    }
    return encoded;
}

// The local time in the form the Trash's records use: "2026-12-09T22:42:20".
std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local));
}

bool isPermissionFailure(int error) {
    return error == EACCES || error == EPERM;
}

bool isNoRoomLeft(int error) {
    return error == ENOSPC || error == EDQUOT;
}

// Whether this process may add entries to the open folder: when it may, a refused move was refused by the
// item's own folder (or by the item, a folder that must change its "..").
bool admitsNewEntries(int folderFd) {
    return ::faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

// Whether the entry `name` of the open folder is an application bundle, no link followed.
bool holdsBundleInfoAt(int folderFd, const std::string& name) {
    const UniqueFd entry(::openat(folderFd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return entry.get() >= 0 && holdsBundleInfo(entry.get());
}

} // namespace

std::string trashFailureDescription(int errorNumber) {
    if (errorNumber == kTrashFolderIsALink)
        return "A folder of the Trash, or one on its way, is a symbolic link";
    return removalErrorDescription(errorNumber);
}

Trash::Trash(std::string homeTrash, std::optional<People> people, Mover mover)
    : homeTrash_(std::move(homeTrash)),
      otherPeople_(::getuid(), people.value_or(People::fromLoginDefinitions())),
      mover_(mover ? std::move(mover) : Mover(renameWithoutReplacing)) {
    if (homeTrash_.empty())
        homeTrash_ = HomeTrash::ofCurrentUser().folder();
}

std::optional<Trash::Folders> Trash::trashFor(const std::string& path, dev_t device,
                                              std::string& topDirectory, int& error,
                                              std::optional<std::string>& sharedTrash,
                                              MadeFolders& made) const {
    if (deviceOf(homeTrash_) == device) {
        // Its folder is opened from the path as written, without following any link: a Trash that is a
        // link, or lies behind one (a linked ~/.local), is somewhere else and is never filled, as the
        // Trash category never lists it. Nor is one that is not the user's alone, nor anything made in a
        // data home another person may change (one of another user's).
        const std::string dataHome = PathText::deletingLastPathComponent(homeTrash_);
        if (othersMayChangeTrashIn(dataHome, otherPeople_)) {
            sharedTrash = homeTrash_;
            error = EPERM;
            return std::nullopt;
        }
        UniqueFd dataHomeFd;
        if ((error = ensureFolderWithParents(dataHome)) ||
            (error = openFolderWithoutLinks(dataHome, dataHomeFd))) {
            // A link on the way is no folder that is not one: the Trash lies somewhere else.
            if ((error == ENOTDIR || error == ELOOP) && !namesEntryWithoutLinks(dataHome))
                error = kTrashFolderIsALink;
            return std::nullopt;
        }
        return openPrivateTrash(dataHomeFd.get(), PathText::lastPathComponent(homeTrash_), homeTrash_,
                                otherPeople_, error, sharedTrash, &made);
    }

    // Another file system: its own Trash at the top of the mount, never one reached through a link. An
    // entry that is that top would have to move into itself.
    topDirectory = mountTopDirectory(path, device);
    if (topDirectory == path) {
        error = EBUSY;
        return std::nullopt;
    }
    return openMountTrash(topDirectory, otherPeople_, error, sharedTrash, &made);
}

std::optional<Trash::Folders> Trash::openMountTrash(const std::string& topDirectory,
                                                    const OtherPeople& people, int& error,
                                                    std::optional<std::string>& sharedTrash,
                                                    MadeFolders* made) {
    UniqueFd top;
    if (int failed = openFolderWithoutLinks(topDirectory, top)) {
        error = failed;
        return std::nullopt;
    }
    const std::string uid = std::to_string(people.caller());
    const UniqueFd sharedFolder(::openat(top.get(), ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat sharedInfo;
    if (sharedFolder.get() >= 0 && ::fstat(sharedFolder.get(), &sharedInfo) == 0 &&
        (sharedInfo.st_mode & S_ISVTX)) {
        // Anyone may create folders in the shared Trash, so one named after us need not be ours.
        const std::string userTrash = PathText::appendingPathComponent(topDirectory, ".Trash/" + uid);
        if (auto folders =
                openPrivateTrash(sharedFolder.get(), uid, userTrash, people, error, sharedTrash, made))
            return folders;
    }
    // Only the last Trash tried says why there is none.
    sharedTrash.reset();
    const std::string ownName = ".Trash-" + uid;
    if (auto folders =
            openPrivateTrash(top.get(), ownName, PathText::appendingPathComponent(topDirectory, ownName),
                             people, error, sharedTrash, made))
        return folders;
    // What the file system said is the cause (no room left, say), but where a folder there is not the
    // user's alone, or no folder: then that mount has no Trash for the user.
    if (error == EPERM || error == ENOTDIR || error == ELOOP)
        error = EXDEV;
    return std::nullopt;
}

Trash::Outcome Trash::moveToTrash(const std::string& path, EntriesOfOthers others) const {
    Outcome outcome;
    const std::string name = PathText::lastPathComponent(path);
    if (path.empty() || path.front() != '/' || name == "/" || name == "." || name == "..") {
        outcome.errorNumber = EINVAL;
        return outcome;
    }

    // The item is moved from its folder's descriptor, opened from the path as written: a folder on the
    // way that is, or becomes, a link cannot redirect the move. Where another person may rename entries of
    // their own in a folder on the way, that folder could be swapped for one of theirs meanwhile.
    UniqueFd parentFd;
    std::optional<std::string> sharedFolder;
    if (int error = openFolderNotingSharedOne(PathText::deletingLastPathComponent(path), otherPeople_,
                                              parentFd, sharedFolder)) {
        outcome.errorNumber = error;
        return outcome;
    }
    struct stat info;
    if (::fstatat(parentFd.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        outcome.errorNumber = errno;
        return outcome;
    }
    // The item's own folder decides first: when it does not let the user take the entry out, that is the
    // item's failure (one for the administrator pass), whatever the state of the Trash.
    if (int refusal = refusalToTakeEntryFrom(parentFd.get(), info)) {
        outcome.errorNumber = refusal;
        return outcome;
    }
    // Where another file system is mounted nothing moves, and the Trash of that file system lies inside.
    if (S_ISDIR(info.st_mode) && isMountRoot(path.c_str())) {
        outcome.errorNumber = EBUSY;
        return outcome;
    }

    // A tree goes to the Trash only if the removal that empties it will take it: the same gauge decides,
    // and what the looks through it hold is reserved before anything moves.
    const WalkReservation reserved = reserveToWalk(parentFd.get(), name);
    if (reserved.error != 0) {
        outcome.errorNumber = reserved.error;
        return outcome;
    }

    auto trashFailure = [&outcome](int error) {
        outcome.errorNumber = error;
        outcome.trashFailed = true;
        return outcome;
    };
    auto keptFor = [&](KeptEntry kept) {
        trashFailure(EPERM);
        outcome.kept = std::move(kept);
        return outcome;
    };
    const bool mayBeBundle =
        others == EntriesOfOthers::moveAlongWithBundle && holdsBundleInfoAt(parentFd.get(), name);
    if (!mayBeBundle) {
        if (sharedFolder)
            return keptFor({path, KeptBecause::inFolderOfOtherUsers, *sharedFolder});
        EntriesOfOthersSearch search = findEntryOfOthers(parentFd.get(), name, path, otherPeople_);
        if (search.firstKept)
            return keptFor(std::move(*search.firstKept));
        if (search.error != 0) {
            outcome.errorNumber = search.error;
            return outcome;
        }
    }
    std::string topDirectory;
    int error = 0;
    std::optional<std::string> sharedTrash;
    MadeFolders made; // what this move makes of the Trash goes again if it ends empty
    const auto trash = trashFor(path, info.st_dev, topDirectory, error, sharedTrash, made);
    if (sharedTrash)
        return keptFor({path, KeptBecause::trashSharedWithOtherUsers, *sharedTrash});
    if (!trash)
        return trashFailure(error);

    // Paths in a mount's own Trash are relative to the top of that mount.
    std::string recordedPath = path;
    if (!topDirectory.empty() && PathText::isStrictlyInside(path, topDirectory))
        recordedPath = path.substr(topDirectory == "/" ? 1 : topDirectory.size() + 1);
    const std::string contents =
        "[Trash Info]\nPath=" + encodedPath(recordedPath) + "\nDeletionDate=" + deletionDate() + "\n";

    for (int attempt = 1; attempt < 10000; ++attempt) {
        const std::string candidate = numberedEntryName(name, attempt, kTrashEntryNameLimit);
        const std::string infoName = candidate + ".trashinfo";
        // The .trashinfo file reserves the name, so it is written before the move.
        int fd = ::openat(trash->info.get(), infoName.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return trashFailure(errno);
        }
        const int writeError = writeAll(fd, contents) ? 0 : errno;
        ::close(fd);
        const int moveError =
            writeError == 0 ? mover_(parentFd.get(), name, trash->files.get(), candidate) : writeError;
        if (moveError == 0) {
            // In the Trash nobody else can add to it: this look is the last word. An entry another person
            // added since the first look, or one swapped in for a bundle, sends it back, and so does a look
            // that could not reach the bottom of the tree: what it holds is unknown.
            const bool isBundle = mayBeBundle && holdsBundleInfoAt(trash->files.get(), candidate);
            EntriesOfOthersSearch last =
                isBundle ? EntriesOfOthersSearch{}
                         : findEntryOfOthers(trash->files.get(), candidate, path, otherPeople_);
            if (last.firstKept || last.error != 0)
                return putBack(*trash, candidate, infoName, parentFd.get(), path, std::move(last), outcome);
            outcome.moved = true;
            outcome.trashedPath = trash->path + "/files/" + candidate;
            return outcome;
        }
        ::unlinkat(trash->info.get(), infoName.c_str(), 0);
        // A refused move is the item's folder's doing only when the Trash would have taken the entry; a
        // Trash with no room left fails as the Trash.
        if (writeError != 0 || isNoRoomLeft(moveError) ||
            (isPermissionFailure(moveError) && !admitsNewEntries(trash->files.get())))
            return trashFailure(moveError);
        if (moveError != EEXIST) {
            outcome.errorNumber = moveError;
            return outcome;
        }
    }
    return trashFailure(EEXIST);
}

// Sends the item `candidate` of the Trash back into its folder, under its own name or, when that was taken
// meanwhile, a free one beside it. Either way the move failed: for the entry of another user that the last
// look found, named where it now lies, or for the error that kept that look from the bottom of the tree.
// Only when it cannot go back at all does it stay in the Trash, with its record, to be put back from there.
Trash::Outcome Trash::putBack(const Folders& trash, const std::string& candidate, const std::string& infoName,
                              int parentFd, const std::string& path, EntriesOfOthersSearch lastLook,
                              Outcome& outcome) const {
    std::optional<KeptEntry> kept = std::move(lastLook.firstKept);
    outcome.trashFailed = kept.has_value();
    outcome.errorNumber = kept ? EPERM : lastLook.error;
    const std::string name = PathText::lastPathComponent(path);
    const std::string folder = PathText::deletingLastPathComponent(path);
    std::string placed = trash.path + "/files/" + candidate;
    for (int attempt = 1; attempt < 10000; ++attempt) {
        const std::string freeName = numberedEntryName(name, attempt, NAME_MAX);
        const int error = mover_(trash.files.get(), candidate, parentFd, freeName);
        if (error == EEXIST)
            continue;
        if (error != 0)
            break;
        ::unlinkat(trash.info.get(), infoName.c_str(), 0);
        placed = PathText::appendingPathComponent(folder, freeName);
        break;
    }
    if (kept) {
        kept->path = placed + kept->path.substr(path.size());
        outcome.kept = std::move(kept);
    }
    return outcome;
}

} // namespace zn
