#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zn {

// $XDG_CONFIG_HOME of this process where it is absolute; none otherwise (the home's ".config").
const std::optional<std::string>& currentConfigHomeVariable();

// The user's own folders as xdg-user-dirs names them in user-dirs.dirs of `configHome` (none: the home's
// ".config"): Desktop, Documents, Downloads, Music, Pictures, Public, Templates, Videos and any other the
// file sets, each under the name the file gives it and under its usual name too. A folder the file sets to
// the home itself (how a folder is switched off) is left out: the home is no user folder of its own.
std::vector<std::string> userFolders(const std::string& home, const std::optional<std::string>& configHome);

} // namespace zn
