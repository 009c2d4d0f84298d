/*
 * Builds an OrphanListView over a test harness whose removal tools are replaced by test-controlled
 * versions. A permanent removal returns the path's entry from marked when there is one and fails
 * with permission denied for paths in denied; any other path goes through
 * removeLeftoverPermanently. The administrator pass records every call and passes through
 * administratorDialog, then returns an unrun result, a stopped-part-way result, or removes each
 * path, depending on administratorRuns and administratorStops. The tools are installed before the
 * state is made, and the view is then shown and queued work drained. The helpers create leftover
 * folders and block until searching or removal ends.
 */
#include "Views/Orphans/LeftoversFixture.h"

#include <QThreadPool>
#include <csignal>
#include <mutex>

namespace zn::test {

LeftoversFixture::LeftoversFixture() {
    OrphanRemovalTools tools = OrphanRemovalTools::forRules(harness.leftoverRules, harness.trash->trash());
    const OtherPeople otherPeople = harness.leftoverRules->otherPeople();
    tools.removePermanently = [this, otherPeople](const std::string& path) -> OrphanRemoveResult {
        if (const auto kept = marked.find(path); kept != marked.end())
            return {OrphanRemoveOutcome::keptForMark, {}, kept->second};
        return denied.contains(path) ? OrphanRemoveOutcome::permissionDenied
                                     : removeLeftoverPermanently(path, otherPeople);
    };
    tools.removeWithAdminPrivileges = [this, otherPeople](const std::vector<std::string>& paths) {
        administratorDialog.passThrough();
        administratorCalls.push_back(paths);
        AdministratorPassResult pass;
        // When administratorRuns is false, the pass is returned as default-constructed, without
        // removing anything.
        if (!administratorRuns)
            return pass;
        if (administratorStops)
            return AdministratorPassResult{AdministratorPassEnd::stoppedPartWay, "killed", std::nullopt,
                                           SIGTERM};
        pass.end = AdministratorPassEnd::ranToItsEnd;
        for (const std::string& path : paths)
            if (removeLeftoverPermanently(path, otherPeople).outcome == OrphanRemoveOutcome::removed)
                pass.report.removed.insert(path);
        return pass;
    };
    auto trash = harness.trash;
    tools.moveToTrash = [trash](const std::string& path) { return trash->moveToTrash(path); };
    // Set before makeState builds the state that the view is given.
    harness.uninstall.orphanRemoval = tools;
    state = &harness.makeState();
    view = new OrphanListView(*state, viewer, opener, *harness.prompter);
    // window owns the view; view stays a non-owning pointer used by the helpers.
    window.reset(view);
    view->resize(900, 560);
    view->show();
    processQueuedWork();
}

// Returns the folder path. The folder holds one "data" file of bytes bytes, so 1536 gives a
// leftover with 1536 bytes of content.
std::string LeftoversFixture::leftover(const std::string& libraryRelative, std::size_t bytes) {
    const std::string folder = harness.tree.folder("home/Library/" + libraryRelative);
    harness.tree.textFile("home/Library/" + libraryRelative + "/data", std::string(bytes, 'x'));
    return folder;
}

void LeftoversFixture::search() {
    state->findOrphans();
    // Blocks until the state stops reporting a search in progress.
    waitUntil([&] { return !state->isSearchingOrphans(); });
}

void LeftoversFixture::waitForRemoval() {
    waitUntil([&] { return !view->isRemoving(); });
    // Queued work is drained after the removal flag clears, so updates posted at the end of
    // removal reach the view before the test checks it.
    processQueuedWork();
}

} // namespace zn::test
