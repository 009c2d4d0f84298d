// A name service module of the tests' own, loaded by path as the C library loads its modules: asked for a
// group by id it answers from the file that ZN_TEST_NSS_GROUPS names (in the group file's format), as a
// directory does that answers by id and lists nothing. Without the variable it cannot be reached.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <nss.h>

extern "C" enum nss_status _nss_zntest_getgrgid_r(gid_t gid, struct group* result, char* buffer, size_t size,
                                                  int* errnop) {
    const char* path = std::getenv("ZN_TEST_NSS_GROUPS");
    std::FILE* file = path ? std::fopen(path, "re") : nullptr;
    if (!file) {
        *errnop = ENOENT;
        return NSS_STATUS_UNAVAIL;
    }
    enum nss_status status = NSS_STATUS_NOTFOUND;
    struct group* found = nullptr;
    int error = 0;
    while ((error = ::fgetgrent_r(file, result, buffer, size, &found)) == 0 && found)
        if (found->gr_gid == gid) {
            status = NSS_STATUS_SUCCESS;
            break;
        }
    if (error == ERANGE) {
        *errnop = ERANGE;
        status = NSS_STATUS_TRYAGAIN;
    }
    std::fclose(file);
    return status;
}
