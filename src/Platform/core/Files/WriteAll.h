#pragma once

#include <string_view>

namespace zn {

// Writes every byte to the descriptor, retrying short and interrupted writes; false on any failure, with
// errno saying why (ENOSPC for a full disk; EIO for a write that took nothing).
bool writeAll(int fd, std::string_view bytes);

} // namespace zn
