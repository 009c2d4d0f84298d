/*
 * Judges package folders by name alone: the last component's extension, lowered to ASCII
 * lowercase, is looked up in a fixed list of ten.
 */
#include "Platform/core/Files/PackageFolder.h"

#include "Platform/core/Files/PathText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zn {

namespace {

constexpr std::array<std::string_view, 10> kPackageExtensions{
    "app", "bundle", "framework", "plugin", "kext", "xpc", "appex", "xcarchive", "photoslibrary", "rtfd",
};

} // namespace

bool isPackageName(const std::string& name) {
    std::string extension = PathText::pathExtension(name);
    // Only A–Z are lowered, byte by byte, so "App" and "APP" match "app" while other bytes stay as
    // they are.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    // A name without an extension, or one whose only dot comes first (".app"), gives an empty
    // extension that matches nothing.
    return std::find(kPackageExtensions.begin(), kPackageExtensions.end(), extension) !=
           kPackageExtensions.end();
}

} // namespace zn
