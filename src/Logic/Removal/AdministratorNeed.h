#pragma once

namespace zn {

// Whether a removal or a move that the system refused with `errorNumber` is one the administrator pass may
// take on: a lack of permission (EACCES, EPERM) that no mark explains. A mark (immutable, append-only, on
// the entry or its folder) stops root as well until root lifts it, so a password would be asked for in
// vain. Every flow decides it here, from the error number and the marks met, never from a message's words.
bool administratorMayOvercome(int errorNumber, bool explainedByMarks);

} // namespace zn
