/*
 * Decides, from a folder's mode bits, owner, group and access ACL, whether people other than the
 * caller could add or swap entries in it, and whether this process may take an entry out of a
 * folder. othersMayWriteTo holds the core test, and the path and descriptor variants only fetch
 * the status and pass a reader, so the ACL is read only when the mode bits leave the question
 * open. The replace test adds the sticky-bit rule on top of it. openFolderNotingSharedOne runs the
 * replace test on every folder of a link-free walk from "/" and keeps the first folder that passes
 * it.
 */
#include "Platform/core/Removal/FolderRights.h"

#include "Platform/core/Files/PathText.h"
#include "Platform/core/Removal/AccessAcl.h"
#include "Platform/core/Removal/FolderWithoutLinks.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zn {

namespace {

bool hasEffectiveCapability(unsigned capability) {
    // Header version 3 takes two 32-bit data words, and pid 0 asks about the calling thread;
    // capability n lies in word n/32 at bit n%32, so CAP_FOWNER (3) is word 0, bit 3.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // A failed capget counts as lacking the capability, so the sticky check below then refuses
    // rather than allows.
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    return (data[capability / 32].effective & (1u << (capability % 32))) != 0;
}

bool statusAt(const std::string& path, bool followLinks, struct stat& info) {
    return (followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) == 0;
}

bool othersMayReplaceEntries(const struct stat& folder, const AccessAclReader& readAcl,
                             const OtherPeople& others) {
    // In a sticky folder, only the folder's owner may rename over any name in it, so the sticky
    // bit shuts others out unless one of them owns the folder; without the bit, write access alone
    // is enough.
    return ((folder.st_mode & S_ISVTX) == 0 || others.own(folder.st_uid)) &&
           othersMayWriteTo(folder, readAcl, others);
}

} // namespace

bool othersMayWriteTo(const struct stat& folder, const AccessAclReader& readAcl, const OtherPeople& others) {
    if (!S_ISDIR(folder.st_mode))
        return false;
    if (others.own(folder.st_uid) || (folder.st_mode & S_IWOTH))
        return true;
    // The group bits are the owning group's, or with an access ACL its mask: without a write bit there,
    // no group and no named user may write either.
    if ((folder.st_mode & S_IWGRP) == 0)
        return false;
    if (others.shareGroup(folder.st_gid))
        return true;
    const std::optional<std::string> acl = readAcl();
    if (!acl)
        return true; // unreadable: nothing vouches for it
    // This is reached only when the group write bit is set and no one of `others` is in the owning
    // group; the ACL's named users and groups then decide.
    return aclLetsOthersWrite(
        *acl, [&](uid_t user) { return others.own(user); },
        [&](gid_t group) { return others.shareGroup(group); });
}

bool othersMayWriteToFolderAt(const std::string& path, bool followLinks, const OtherPeople& others) {
    struct stat info;
    // A path that cannot be looked at gives false. The ACL is read from the same path with the
    // same link rule as the status, and only if othersMayWriteTo calls for it.
    return statusAt(path, followLinks, info) &&
           othersMayWriteTo(
               info, [&] { return accessAclAt(path, followLinks); }, others);
}

bool othersMayWriteToOpenFolder(int folderFd, const OtherPeople& others) {
    struct stat info;
    return ::fstat(folderFd, &info) == 0 && othersMayWriteTo(
                                                info, [&] { return accessAclOf(folderFd); }, others);
}

bool othersMayReplaceEntriesIn(int folderFd, const OtherPeople& others) {
    struct stat info;
    return ::fstat(folderFd, &info) == 0 && othersMayReplaceEntries(
                                                info, [&] { return accessAclOf(folderFd); }, others);
}

bool othersMayReplaceEntriesInFolderAt(const std::string& path, const OtherPeople& others, bool followLinks) {
    struct stat info;
    return statusAt(path, followLinks, info) &&
           othersMayReplaceEntries(
               info, [&] { return accessAclAt(path, followLinks); }, others);
}

int openFolderNotingSharedOne(const std::string& path, const OtherPeople& others, UniqueFd& folder,
                              std::optional<std::string>& sharedFolder) {
    // Each test runs on the descriptor the walk itself holds, not on the path looked up again.
    // Only the first hit, the one nearest "/", is kept.
    return openFolderWithoutLinks(path, folder, [&](int folderFd, const std::string& folderPath) {
        if (!sharedFolder && othersMayReplaceEntriesIn(folderFd, others))
            sharedFolder = folderPath;
    });
}

bool othersMayReplaceEntriesOnPathTo(const std::string& folder, const OtherPeople& others) {
    UniqueFd opened;
    std::optional<std::string> sharedFolder;
    // A walk that fails counts as passing a shared folder, so a path that cannot be reached is
    // never taken as private.
    return openFolderNotingSharedOne(folder, others, opened, sharedFolder) != 0 || sharedFolder;
}

bool isPrivateFolderOf(int folderFd, const OtherPeople& others) {
    struct stat info;
    return ::fstat(folderFd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == others.caller() &&
           !othersMayWriteTo(
               info, [&] { return accessAclOf(folderFd); }, others);
}

int refusalToTakeEntryFrom(int folderFd, const struct stat& entry) {
    // AT_EACCESS checks with the effective ids, as the later unlink or rename will; errno is then
    // EACCES, or EROFS on a read-only file system.
    if (::faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    struct stat folder;
    if (::fstat(folderFd, &folder) != 0)
        return errno;
    const uid_t self = ::geteuid();
    // The kernel's sticky rule: the entry may be taken only by the folder's owner, the entry's
    // owner, or a process holding CAP_FOWNER.
    if ((folder.st_mode & S_ISVTX) && folder.st_uid != self && entry.st_uid != self &&
        !hasEffectiveCapability(CAP_FOWNER))
        return EPERM;
    return 0;
}

int refusalToTakeEntryAt(const std::string& path) {
    UniqueFd folder;
    // Because the folder is opened without following links, the entry judged is the one in the
    // folder the text names, and its own last link is not followed either.
    if (const int error = openFolderWithoutLinks(PathText::deletingLastPathComponent(path), folder))
        return error;
    struct stat entry;
    if (::fstatat(folder.get(), PathText::lastPathComponent(path).c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    return refusalToTakeEntryFrom(folder.get(), entry);
}

} // namespace zn
