#pragma once

#include "Platform/core/Removal/SafeRemoval.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace zn::test {

// The real file operations, except that chosen names fail with a chosen errno or report another device,
// mount, owner or mark, and that something may happen as a chosen folder is opened or an entry removed.
class ScriptedFileOperations : public SystemRemovalFileOperations {
public:
    std::map<std::string, int> removeFailures;            // entry name → errno for remove()
    std::map<std::string, int> openFailures;              // entry name → errno for openDirectory()
    std::map<std::string, int> listFailures;              // folder name → errno for list()
    std::map<std::string, dev_t> foreignDevices;          // entry name → device reported by status()
    std::set<std::string> mountRoots;                     // names reported as mount roots
    std::map<std::string, std::uint64_t> foreignMountIds; // entry name → mount id reported by status()
    std::map<std::string, uid_t> foreignOwners;           // entry name → owner reported by status()
    std::map<std::string, EntryMark> marks;               // entry name → mark reported by mark()
    // Name → what happens right before the folder is opened, once it is open, or before the entry is removed.
    std::map<std::string, std::function<void()>> beforeOpening, afterOpening, beforeRemoving;
    bool listsInByteOrder = false; // so what a walk meets first does not depend on the file system

    int openPathDirectory(int parentFd, const std::string& name, int& fd) override {
        if (auto failure = openFailures.find(name); failure != openFailures.end())
            return failure->second;
        const int error = SystemRemovalFileOperations::openPathDirectory(parentFd, name, fd);
        return remembered(error, fd, name);
    }
    int openDirectory(int parentFd, const std::string& name, int& fd) override {
        if (auto failure = openFailures.find(name); failure != openFailures.end())
            return failure->second;
        if (auto hook = beforeOpening.find(name); hook != beforeOpening.end())
            hook->second();
        const int error = SystemRemovalFileOperations::openDirectory(parentFd, name, fd);
        if (auto hook = afterOpening.find(name); error == 0 && hook != afterOpening.end())
            hook->second();
        return remembered(error, fd, name);
    }
    int status(int parentFd, const std::string& entry, EntryStatus& status) override {
        int error = SystemRemovalFileOperations::status(parentFd, entry, status);
        const std::string& name = nameOf(parentFd, entry);
        if (auto device = foreignDevices.find(name); error == 0 && device != foreignDevices.end())
            status.device = device->second;
        if (mountRoots.contains(name))
            status.isMountRoot = true;
        if (auto mount = foreignMountIds.find(name); error == 0 && mount != foreignMountIds.end())
            status.mountId = mount->second;
        if (auto owner = foreignOwners.find(name); error == 0 && owner != foreignOwners.end())
            status.owner = owner->second;
        return error;
    }
    int mark(int parentFd, const std::string& entry, EntryMark& mark) override {
        auto scripted = marks.find(nameOf(parentFd, entry));
        if (scripted == marks.end())
            return SystemRemovalFileOperations::mark(parentFd, entry, mark);
        mark = scripted->second;
        return 0;
    }
    int list(int directoryFd, std::vector<std::string>& names) override {
        if (auto failure = listFailures.find(nameOf(directoryFd, ".")); failure != listFailures.end())
            return failure->second;
        const int error = SystemRemovalFileOperations::list(directoryFd, names);
        if (listsInByteOrder)
            std::sort(names.begin(), names.end());
        return error;
    }
    int remove(int parentFd, const std::string& name, bool isDirectory) override {
        if (auto failure = removeFailures.find(name); failure != removeFailures.end())
            return failure->second;
        if (auto hook = beforeRemoving.find(name); hook != beforeRemoving.end())
            hook->second();
        return SystemRemovalFileOperations::remove(parentFd, name, isDirectory);
    }

private:
    // "." of an open folder answers as the name the folder was opened by.
    const std::string& nameOf(int parentFd, const std::string& entry) const {
        auto opened = openedNames_.find(parentFd);
        return entry == "." && opened != openedNames_.end() ? opened->second : entry;
    }
    int remembered(int error, int fd, const std::string& name) {
        if (error == 0)
            openedNames_[fd] = name;
        return error;
    }

    std::map<int, std::string> openedNames_; // descriptor → the name it was opened by
};

} // namespace zn::test
