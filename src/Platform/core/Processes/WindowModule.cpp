/*
 * Finds the running program's folder from /proc/self/exe and loads the window module from that
 * folder or from its install subfolder, then hands the process arguments to the module's entry
 * function. When the module cannot be loaded, the reason goes to `err` and the return value is 1.
 */
#include "Platform/core/Processes/WindowModule.h"

#include <climits>
#include <dlfcn.h>
#include <ostream>
#include <stdlib.h>
#include <unistd.h>

namespace zn {

std::string runningProgramFolder() {
    char resolved[PATH_MAX];
    if (!::realpath("/proc/self/exe", resolved))
        return {};
    std::string path(resolved);
    // Keeps everything before the last slash; realpath gives an absolute path, so one is always
    // there. For example, "/opt/zn/bin/zelvanexal" gives "/opt/zn/bin".
    return path.substr(0, path.rfind('/'));
}

int runWindowModule(int argc, char** argv, std::ostream& err, const std::string& programFolder) {
    // By full path only: no search path or environment variable chooses the code that runs here.
    const std::string places[] = {programFolder + "/" + kWindowModuleFile,
                                  programFolder + "/" ZN_WINDOW_MODULE_INSTALL_DIR "/" + kWindowModuleFile};
    std::string reason = "no " + std::string(kWindowModuleFile) + " in " + programFolder + " or " +
                         programFolder + "/" ZN_WINDOW_MODULE_INSTALL_DIR;
    for (const std::string& place : places) {
        // A missing file moves on to the next place. A file that exists but cannot be opened, or
        // lacks the entry, ends the search with its own reason.
        if (::access(place.c_str(), F_OK) != 0)
            continue;
        // Never unloaded: the windowed program runs until the process ends.
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (void* entry = module ? ::dlsym(module, kWindowModuleEntry) : nullptr)
            return reinterpret_cast<WindowModuleEntry>(entry)(argc, argv);
        // Holds the text of the latest dlopen or dlsym failure. When it is null, a generic reason
        // naming the path is used instead.
        const char* failure = ::dlerror();
        reason = failure ? failure : place + ": cannot be loaded";
        break;
    }
    err << "zelvanexal: cannot load the window: " << reason << "\n";
    err.flush();
    return 1;
}

} // namespace zn
