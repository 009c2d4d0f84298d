#pragma once

#include <string>

namespace zn {

// Why a clean leaves an item where it is without trying to remove it.
enum class CleaningRefusal {
    notAnAbsolutePath,
    // A link on its way cannot be followed (a loop, a folder closed to the user).
    unresolvableLinks,
    // It must be taken as written, and a link lies on its way or names it anew.
    linkOnTheWay,
    // None of the places its category cleans holds it...
    outsideCleanedPlaces,
    // ...nor where a link on its way leads.
    leadsOutsideCleanedPlaces,
    // The home, the working folder, the program's folder, or a folder holding one.
    protectedPlace,
    // The container tool, named by the space that Docker itself frees.
    containerTool,
    // A Trash that another person may change may hold that person's entries.
    trashSharedWithOtherUsers,
    // In a shared temporary folder: not the user's alone, or changed lately.
    sharedTemporaryEntryNotSettled,
    // A large file must be a plain file.
    notARegularFile,
    // A package tool's cache folder, offered on the tool's word, now holds something else as well.
    noLongerAToolCache,
};

// What the refusal says of the item, as a phrase that follows its path ("… lies outside the places this
// category cleans"). `trashFolder` names the Trash of trashSharedWithOtherUsers.
std::string refusalPhrase(CleaningRefusal refusal, const std::string& trashFolder = {});

} // namespace zn
