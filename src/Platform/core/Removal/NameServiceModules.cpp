#include "Platform/core/Removal/NameServiceModules.h"

#include <algorithm>
#include <cerrno>
#include <dlfcn.h>
#include <grp.h>
#include <map>
#include <mutex>
#include <nss.h>
#include <vector>

namespace zn {

namespace {

using GroupById = enum nss_status (*)(gid_t, struct group*, char*, size_t, int*);


// The names the library builds module file names from; anything else (a "#" the library reads as a
// source, a path) is no module this program loads.
bool isModuleName(const std::string& source) {
    return !source.empty() && std::all_of(source.begin(), source.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// The entry point of a module, loaded once and kept, as the library keeps its modules.
GroupById entryPoint(const std::string& moduleFolder, const std::string& source) {
    static std::mutex mutex;
    static std::map<std::string, GroupById> loaded;
    const std::string file = (moduleFolder.empty() ? "" : moduleFolder + "/") + "libnss_" + source + ".so.2";
    std::lock_guard lock(mutex);
    if (const auto found = loaded.find(file); found != loaded.end())
        return found->second;
    GroupById function = nullptr;
    if (void* module = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL))
        function = reinterpret_cast<GroupById>(::dlsym(module, ("_nss_" + source + "_getgrgid_r").c_str()));
    return loaded[file] = function;
}

} // namespace

std::optional<std::optional<AccountGroup>> groupOfSource(const std::string& moduleFolder,
                                                         const std::string& source, gid_t group) {
    if (!isModuleName(source))
        return std::nullopt;
    const GroupById ask = entryPoint(moduleFolder, source);
    if (!ask)
        return std::nullopt;
    std::vector<char> buffer(16384);
    for (;;) {
        struct group entry {};
        int error = 0;
        const enum nss_status status = ask(group, &entry, buffer.data(), buffer.size(), &error);
        if (status == NSS_STATUS_SUCCESS)
            return std::optional(groupOf(entry));
        if (status == NSS_STATUS_NOTFOUND)
            return std::optional<AccountGroup>();
        if (status == NSS_STATUS_TRYAGAIN && error == ERANGE && buffer.size() < kLargestAccountEntry) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return std::nullopt;
    }
}

} // namespace zn
