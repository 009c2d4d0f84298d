/*
 * Creates a scratch tree for each test, fills it with folders, sparse files, scripts, links and
 * timestamps, and removes it on destruction. A root is either numbered under the folder given to
 * placeFixturesIn() or named by process id and a counter under the build's scratch folder, then
 * canonicalised so it matches resolved paths. Every helper takes a path relative to that root, and
 * each creator makes missing parents first. Checked failures throw std::runtime_error with a
 * "fixture:" prefix.
 */
#include "support/FixtureTree.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace zn::test {

namespace fs = std::filesystem;

namespace {

void makeParents(const std::string& path) { fs::create_directories(fs::path(path).parent_path()); }

void ensure(bool ok, const std::string& what) {
    if (!ok)
        throw std::runtime_error("fixture: " + what);
}

// A function-local static exists before any tree is made, whatever the order of static
// initialisation; empty means the naming by process id.
std::string& privatePlace() {
    static std::string place;
    return place;
}

std::string freshRoot() {
    if (!privatePlace().empty())
        for (int number = 1;; ++number)
            if (std::string root = privatePlace() + "/tree-" + std::to_string(number); fs::create_directory(root))
                return root;
    // The atomic counter keeps roots apart within one process and the pid keeps them apart between
    // processes; a leftover folder with the same name is cleared first.
    static std::atomic<int> counter{0};
    std::string root = std::string(ZN_TEST_SCRATCH_DIR) + "/tree-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++);
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

} // namespace

void placeFixturesIn(std::string folder) { privatePlace() = std::move(folder); }

FixtureTree::FixtureTree() {
    // Trees are laid out as homes whose folders nobody but their owner may change, whatever the mask of
    // whoever runs the tests (002 under user-private groups): the code refuses folders a group may write to.
    static const bool masked = (::umask(022), true);
    (void)masked;
    root_ = freshRoot();
    // Spelled without links, wherever the build tree lies: tests compare paths that the code resolves.
    root_ = fs::canonical(root_).string();
}

FixtureTree::~FixtureTree() {
    std::error_code error;
    // The error_code overload keeps the destructor from throwing when removal fails; whatever
    // could not be removed stays on disk.
    fs::remove_all(root_, error);
}

std::string FixtureTree::path(const std::string& relative) const {
    // An empty relative path names the root itself, with no trailing slash.
    return relative.empty() ? root_ : root_ + "/" + relative;
}

std::string FixtureTree::folder(const std::string& relative) {
    std::string full = path(relative);
    fs::create_directories(full);
    return full;
}

std::string FixtureTree::nestedFolders(const std::string& relative, int levels) {
    // Each level is made and opened relative to the previous descriptor, so no call sees a path
    // longer than one name.
    int fd = ::open(folder(relative).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string deepest = relative;
    for (int level = 0; level < levels && fd >= 0; ++level) {
        // An existing "d" is accepted, so calling again with the same arguments walks down the
        // chain already made; O_NOFOLLOW refuses a link named "d".
        ensure(::mkdirat(fd, "d", 0755) == 0 || errno == EEXIST, "cannot make " + deepest + "/d");
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
        deepest += "/d";
    }
    // A failed openat leaves fd at -1, which ends the loop early; the message names the level that
    // could not be opened.
    ensure(fd >= 0, "cannot open " + deepest);
    ::close(fd);
    return deepest;
}

std::string FixtureTree::file(const std::string& relative, std::int64_t size) {
    std::string full = path(relative);
    makeParents(full);
    int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ensure(fd >= 0, "cannot create " + full);
    // ftruncate extends the empty file to size without writing data, so it stays sparse on file
    // systems that keep holes.
    ensure(::ftruncate(fd, size) == 0, "cannot size " + full);
    ::close(fd);
    return full;
}

std::string FixtureTree::textFile(const std::string& relative, const std::string& contents) {
    std::string full = path(relative);
    makeParents(full);
    // Binary mode writes the contents byte for byte, with no newline translation.
    std::ofstream(full, std::ios::binary) << contents;
    return full;
}

std::string FixtureTree::executable(const std::string& relative, const std::string& script) {
    std::string full = textFile(relative, script);
    // chmod is not subject to the umask, so the script ends up with mode 0755 whatever mask it was
    // created under.
    ensure(::chmod(full.c_str(), 0755) == 0, "cannot chmod " + full);
    return full;
}

std::string FixtureTree::symlink(const std::string& relative, const std::string& target) {
    std::string full = path(relative);
    makeParents(full);
    // The target is stored as given, so a relative target resolves from the link's own folder, not
    // from the tree root.
    ensure(::symlink(target.c_str(), full.c_str()) == 0, "cannot link " + full);
    return full;
}

void FixtureTree::setModificationTime(const std::string& relative, std::time_t seconds) {
    // Both the access and the modification time become seconds; AT_SYMLINK_NOFOLLOW dates a link
    // itself rather than what it points to.
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ensure(::utimensat(AT_FDCWD, path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW) == 0,
           "cannot set time of " + relative);
}

} // namespace zn::test
