#pragma once

#include <string>

namespace zn::test {

// Marks a file or folder immutable (FS_IMMUTABLE_FL, as "chattr +i" does) or append-only
// (FS_APPEND_FL, "chattr +a") for the life of the object, then lifts the mark so the fixture can go. It
// takes root and a file system that keeps such flags (ext4 does; tmpfs and overlay may not): applied() says
// whether it could, and why not.
class ScopedEntryMark {
public:
    enum class Mark { immutable, appendOnly };

    ScopedEntryMark(std::string path, Mark mark);
    ~ScopedEntryMark();
    ScopedEntryMark(const ScopedEntryMark&) = delete;
    ScopedEntryMark& operator=(const ScopedEntryMark&) = delete;

    bool applied() const { return applied_; }
    // Why the mark could not be set, for a test that skips.
    const std::string& whyNot() const { return whyNot_; }

private:
    std::string path_;
    int flag_ = 0;
    bool applied_ = false;
    std::string whyNot_;
};

} // namespace zn::test
