/*
 * Builds the permission prompt's headline from its kind. Cleanup and uninstall texts carry the
 * failed count, and uninstall also the application's name; the general kind, like any value the
 * switch does not name, ends in the fixed fallback text.
 */
#include "Services/PermissionCoordinator+PromptContext.h"

#include "Platform/core/Text/StringFormat.h"

namespace zn {

std::string headline(const PermissionPromptContext& context) {
    switch (context.kind()) {
    case PermissionPromptContext::Kind::cleanup:
        return formatString("Allow access to remove %lld item(s)", {context.failedCount()});
    case PermissionPromptContext::Kind::uninstall:
        return formatString("Allow access to finish removing files for %@ (%lld)",
                            {context.appName(), context.failedCount()});
    case PermissionPromptContext::Kind::general:
        break;
    }
    return "Allow Zelva Nexal to clean more";
}

} // namespace zn
