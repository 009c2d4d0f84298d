/*
 * Answers the platform query with a constant: this implementation reports no per-application
 * protection.
 */
#include "Platform/core/Files/PrivacyProtection.h"

namespace zn {

PrivacyProtection platformPrivacyProtection() {
    return PrivacyProtection::none;
}

} // namespace zn
