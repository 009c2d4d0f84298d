/*
 * Reads the 32-byte trailer at the end of a binary property list into a layout. It checks that the
 * offset table lies between the header and the trailer. It then looks up where each object starts,
 * refusing any start outside the object area.
 */
#include "Platform/core/PropertyLists/BinaryPropertyListLayout.h"

namespace zn {

namespace {

constexpr std::size_t kTrailerSize = 32;

} // namespace

std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    // Most significant byte first: bytes 01 02 with width 2 give 0x0102 = 258. Nothing is
    // bounds-checked here, so at + width must lie within `bytes`.
    for (std::size_t i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<BinaryPropertyListLayout> BinaryPropertyListLayout::read(std::string_view bytes) {
    if (!bytes.starts_with(kMagic) || bytes.size() < kMagic.size() + kTrailerSize)
        return std::nullopt;
    const std::size_t trailer = bytes.size() - kTrailerSize;
    // Trailer bytes 6 and 7 hold the offset and reference sizes, 8–15 the object count, and 16–23
    // the top object, all big-endian.
    BinaryPropertyListLayout list{bytes,
                                  static_cast<unsigned char>(bytes[trailer + 6]),
                                  static_cast<unsigned char>(bytes[trailer + 7]),
                                  bigEndian(bytes, trailer + 8, 8),
                                  bigEndian(bytes, trailer + 16, 8),
                                  0};
    const std::uint64_t tableOffset = bigEndian(bytes, trailer + 24, 8);
    // The count is checked by division, so count times size cannot overflow. With 100 bytes
    // between the table and the trailer and offsetSize 2, at most 50 objects pass, so
    // `objectOffset` never reads into the trailer.
    if (list.offsetSize < 1 || list.offsetSize > 8 || list.referenceSize < 1 || list.referenceSize > 8 ||
        tableOffset < kMagic.size() || tableOffset > trailer ||
        list.objectCount > (trailer - tableOffset) / list.offsetSize || list.topObject >= list.objectCount)
        return std::nullopt;
    list.tableOffset = static_cast<std::size_t>(tableOffset);
    return list;
}

std::optional<std::size_t> BinaryPropertyListLayout::objectOffset(std::uint64_t object) const {
    const std::uint64_t offset =
        bigEndian(bytes, tableOffset + static_cast<std::size_t>(object) * offsetSize, offsetSize);
    if (offset < kMagic.size() || offset >= tableOffset)
        return std::nullopt;
    return static_cast<std::size_t>(offset);
}

} // namespace zn
