/*
 * Turns each refusal into the phrase printed after the item's path, so a message reads as one
 * sentence, such as "/tmp/x lies outside the places this category cleans". Only
 * trashSharedWithOtherUsers uses `trashFolder`, splicing it into its text; every other case
 * ignores it.
 */
#include "Logic/Removal/CleaningRefusal.h"

namespace zn {

std::string refusalPhrase(CleaningRefusal refusal, const std::string& trashFolder) {
    switch (refusal) {
    case CleaningRefusal::notAnAbsolutePath:
        return "is not an absolute path";
    case CleaningRefusal::unresolvableLinks:
        return "is reached through a link that can't be followed";
    case CleaningRefusal::linkOnTheWay:
        return "is reached through a link, or now names another place";
    case CleaningRefusal::outsideCleanedPlaces:
        return "lies outside the places this category cleans";
    case CleaningRefusal::leadsOutsideCleanedPlaces:
        return "leads through a link outside the places this category cleans";
    case CleaningRefusal::protectedPlace:
        return "is or holds the home folder, the working folder or the program's folder";
    case CleaningRefusal::containerTool:
        return "is the container tool itself; Docker frees that space (docker system prune)";
    // The folder is pasted in as given, so an empty `trashFolder` (the default) leaves no name
    // between "folder" and the comma.
    case CleaningRefusal::trashSharedWithOtherUsers:
        return "lies in the Trash folder " + trashFolder + ", which is shared with other users";
    case CleaningRefusal::sharedTemporaryEntryNotSettled:
        return "lies in a shared temporary folder and is not yours alone, or was in use within the last day";
    case CleaningRefusal::notARegularFile:
        return "is not a plain file";
    case CleaningRefusal::noLongerAToolCache:
        return "no longer holds only the package tool's cache it was offered as";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer,
    // because every listed one returns inside the switch.
    return "can't be cleaned";
}

} // namespace zn
