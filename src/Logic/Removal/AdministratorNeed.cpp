/*
 * Only EACCES or EPERM with no explaining mark returns true; every other error number returns
 * false.
 */
#include "Logic/Removal/AdministratorNeed.h"

#include <cerrno>

namespace zn {

bool administratorMayOvercome(int errorNumber, bool explainedByMarks) {
    return (errorNumber == EACCES || errorNumber == EPERM) && !explainedByMarks;
}

} // namespace zn
