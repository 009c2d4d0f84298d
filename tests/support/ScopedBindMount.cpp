/*
 * Attaches bind or tmpfs mounts: each constructor calls mount(2) directly and passes the result to
 * the base, which keeps the target and the errno. The base detaches the mount only when it was
 * attached.
 */
#include "support/ScopedBindMount.h"

#include <cerrno>
#include <sys/mount.h>

namespace zn::test {

namespace {

int errorOf(int mounted) {
    // mount returns 0, or -1 with errno set, so errno is read at once, before another call can
    // change it.
    return mounted == 0 ? 0 : errno;
}

} // namespace

ScopedMount::ScopedMount(std::string target, int error) : target_(std::move(target)), error_(error) {}

ScopedMount::~ScopedMount() {
    // MNT_DETACH detaches lazily, so descriptors still open inside the mount do not make the
    // unmount fail.
    if (error_ == 0)
        ::umount2(target_.c_str(), MNT_DETACH);
}

ScopedBindMount::ScopedBindMount(const std::string& source, const std::string& target)
    : ScopedMount(target, errorOf(::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr))) {}

ScopedTmpfsMount::ScopedTmpfsMount(const std::string& target, const std::string& options)
    : ScopedMount(target,
                  errorOf(::mount("tmpfs", target.c_str(), "tmpfs", 0, (options + ",mode=0755").c_str()))) {}

} // namespace zn::test
