#include "Platform/core/Removal/TrashEntryName.h"

namespace zn {

namespace {

// Longer than this after its last dot, the rest of a name is no extension worth keeping.
constexpr std::size_t kLongestExtension = 16;

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// How many bytes the UTF-8 character that `byte` begins takes; 0 for a byte that begins none.
std::size_t characterLength(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0xC0 && value < 0xE0)
        return 2;
    if (value >= 0xE0 && value < 0xF0)
        return 3;
    if (value >= 0xF0 && value < 0xF8)
        return 4;
    return 0;
}

// At most `size` bytes of `text`, ending before a UTF-8 character the cut would split; bytes that begin no
// character (a name need not be UTF-8) are cut where the size falls, so the cut never runs back further.
std::string cutAtCharacter(const std::string& text, std::size_t size) {
    if (text.size() <= size)
        return text;
    std::size_t start = size;
    while (start > 0 && size - start < 3 && isContinuationByte(text[start]))
        --start;
    if (start < size && start + characterLength(text[start]) > size)
        return text.substr(0, start);
    return text.substr(0, size);
}

} // namespace

std::string numberedEntryName(const std::string& name, int attempt, std::size_t limit) {
    const std::string number = attempt > 1 ? "." + std::to_string(attempt) : std::string();
    if (name.size() + number.size() <= limit)
        return name + number;
    std::string extension;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0 && name.size() - dot <= kLongestExtension)
        extension = name.substr(dot);
    const std::string stem = name.substr(0, name.size() - extension.size());
    return cutAtCharacter(stem, limit - number.size() - extension.size()) + extension + number;
}

} // namespace zn
