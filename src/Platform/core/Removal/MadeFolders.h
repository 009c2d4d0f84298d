#pragma once

#include "Platform/core/Files/UniqueFd.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace zn {

// The folders one operation made, each known by the folder holding it, its name and its identity. When
// the operation ends they are removed again, newest first, where they are left empty: a Trash begun for a
// move that failed leaves nothing behind, while a folder that was there before, one that holds anything
// and one that another folder took the place of meanwhile all stay.
class MadeFolders {
public:
    MadeFolders() = default;
    ~MadeFolders();
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;

    // The folder `name` in the open folder `parentFd`, just made and opened as `folderFd`.
    void note(int parentFd, const std::string& name, int folderFd);

private:
    struct Made {
        UniqueFd parent;
        std::string name;
        dev_t device;
        ino_t inode;
    };
    std::vector<Made> made_;
};

} // namespace zn
