/*
 * Tests the four-page onboarding window: page order and clamping, the bottom bar's buttons and
 * dots, registration and the access probe on first appearance, and the one-second access poll on
 * the permission page with its delayed auto-advance. They also cover the settings button and its
 * fallback links, the one-time confetti on the ready page, and keyboard handling.
 * OnboardingFixture wires every service callback to a counter and supplies a FakeClock and a
 * UserDefaults file in a temporary tree. Timed behaviour is therefore driven by clock->advance
 * rather than real waits. Scenes are rebuilt on every visit, so tests fetch the scene again after
 * leaving a page and coming back.
 */
#include "App/AppDelegate.h"
#include "Platform/qt/UserDefaults.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/LinkButton.h"
#include "Views/Kit/Labels/TextLabel.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Onboarding/MissionScene.h"
#include "Views/Onboarding/OnboardingBackdrop.h"
#include "Views/Onboarding/OnboardingBottomBar.h"
#include "Views/Onboarding/OnboardingView.h"
#include "Views/Onboarding/PageDots.h"
#include "Views/Onboarding/PermissionScene.h"
#include "Views/Onboarding/ReadyBadge.h"
#include "Views/Onboarding/ReadyScene.h"
#include "Views/Onboarding/WelcomeIcon.h"
#include "Views/Onboarding/WelcomeScene.h"
#include "Views/Permission/AppBundleDragHandle.h"
#include "Views/Permission/FDADemoView.h"
#include "appsupport/FakeClock.h"
#include "appsupport/FixedRandom.h"
#include "appsupport/KeyboardFocus.h"
#include "appsupport/Screenshots.h"
#include "support/FixtureTree.h"
#include "support/Patience.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace zn {
namespace {

using namespace std::chrono_literals;

// An onboarding on fake services that count what they are asked to do.
struct OnboardingFixture {
    // tree is declared before defaults, so tree.path is usable when the defaults file path is
    // built.
    test::FixtureTree tree;
    std::shared_ptr<test::FakeClock> clock = std::make_shared<test::FakeClock>();
    std::shared_ptr<UserDefaults> defaults =
        std::make_shared<UserDefaults>(QString::fromStdString(tree.path("defaults.ini")));
    // access is what each probe returns; tests change it mid-test to grant or withdraw access at
    // the next probe.
    bool access = false;
    int probes = 0, registrations = 0, settingsOpened = 0, reveals = 0, resets = 0;
    int alignmentFeedback = 0, levelChangeFeedback = 0, completions = 0;

    // The braced list is positional and must follow OnboardingServices' member order: the probe,
    // registration, opening settings, reveal and reset callbacks, then clock, defaults, random
    // source and the two feedback callbacks.
    OnboardingServices services() {
        return {[this] {
                    ++probes;
                    return access;
                },
                [this] { ++registrations; },
                [this] { ++settingsOpened; },
                [this] { ++reveals; },
                [this] { ++resets; },
                clock,
                defaults,
                test::fixedRandom(),
                [this] { ++alignmentFeedback; },
                [this] { ++levelChangeFeedback; }};
    }
    // The view is shown before it is returned, so its first appearance (one registration and one
    // probe) has already happened when a test gets it.
    std::unique_ptr<OnboardingView> makeView() {
        auto view = std::make_unique<OnboardingView>(services(), [this] { ++completions; });
        view->show();
        return view;
    }
};

// Yields null when the current scene is of another type, which the ASSERT_NE checks depend on.
template <typename Scene> Scene* sceneOf(const OnboardingView& view) {
    return qobject_cast<Scene*>(view.scene());
}

void clickRight(OnboardingView& view) {
    view.bottomBar().rightButton().click();
}

void clickLeft(OnboardingView& view) {
    view.bottomBar().leftButton().click();
}

TEST(OnboardingView, FourPagesInOrderEachBuiltAfreshWithItsButtonsDotsAndColour) {
    OnboardingFixture fixture;
    auto view = fixture.makeView();
    EXPECT_EQ(view->size(), QSize(680, 560));
    OnboardingBottomBar& bar = view->bottomBar();
    // Checks the page, both button texts, that only the current page's dot is emphasised, and that
    // the backdrop glow is the page's light-scheme tint.
    const auto expectPage = [&](OnboardingPage page, const char* left, const char* right) {
        EXPECT_EQ(view->page(), page);
        EXPECT_EQ(bar.leftButton().text(), left);
        EXPECT_EQ(bar.rightButton().text(), right);
        for (const OnboardingPage each : kOnboardingPages)
            EXPECT_EQ(bar.dots().emphasis(each), each == page ? 1 : 0);
        EXPECT_EQ(view->backdrop().glowColor(), pageTint(page, ColorScheme::light));
    };
    expectPage(OnboardingPage::welcome, "Skip", "Next");
    ASSERT_NE(sceneOf<WelcomeScene>(*view), nullptr);

    // Held to the first page: no move and no feedback.
    view->advance(-1);
    EXPECT_EQ(fixture.alignmentFeedback, 0);
    clickRight(*view);
    expectPage(OnboardingPage::mission, "Back", "Next");
    // QPointer clears itself if the old scene is deleted, so the later comparison shows the
    // mission scene was rebuilt rather than reused.
    QPointer<QWidget> firstMission = view->scene();
    ASSERT_NE(sceneOf<MissionScene>(*view), nullptr);
    clickLeft(*view);
    expectPage(OnboardingPage::welcome, "Skip", "Next");
    clickRight(*view);
    EXPECT_NE(view->scene(), firstMission.data());
    clickRight(*view);
    expectPage(OnboardingPage::permission, "Back", "Continue");
    ASSERT_NE(sceneOf<PermissionScene>(*view), nullptr);
    clickRight(*view); // "Continue" moves on without access
    expectPage(OnboardingPage::ready, "Back", "Start");
    ASSERT_NE(sceneOf<ReadyScene>(*view), nullptr);
    // advance clamps at both ends: +7 from ready stays on ready and -9 lands on welcome.
    // alignmentFeedback counts one per page change, and a clamped jump counts once: five clicks
    // that moved plus the -9 make 6.
    view->advance(7);
    EXPECT_EQ(view->page(), OnboardingPage::ready);
    view->advance(-9);
    EXPECT_EQ(view->page(), OnboardingPage::welcome);
    EXPECT_EQ(fixture.alignmentFeedback, 6);
    // offsetPage clamps the same way: mission is one page in, so -5 stops at welcome.
    EXPECT_EQ(offsetPage(OnboardingPage::mission, -5), OnboardingPage::welcome);
    EXPECT_EQ(fixture.completions, 0);
}

// Left on the first page is Skip and right on the last is Start; both call the completion
// callback. The second view uses the same fixture, so the counter reaches 2.
TEST(OnboardingView, SkipOnTheFirstPageAndStartOnTheLastCompleteIt) {
    OnboardingFixture fixture;
    auto skipping = fixture.makeView();
    clickLeft(*skipping);
    EXPECT_EQ(fixture.completions, 1);

    auto starting = fixture.makeView();
    starting->advance(3);
    clickRight(*starting);
    EXPECT_EQ(fixture.completions, 2);
}

// Built without makeView, so the state before the first show can be checked. Registration and the
// probe happen on the first show only; hiding and showing again repeats neither.
TEST(OnboardingView, AppearingRegistersTheProgramProbesOnceAndFadesTheWelcomeTextsIn) {
    OnboardingFixture fixture;
    OnboardingView view(fixture.services(), [] {});
    EXPECT_EQ(fixture.probes, 0);
    EXPECT_EQ(sceneOf<WelcomeScene>(view)->appearance(), 0);
    view.show();
    EXPECT_EQ(fixture.registrations, 1);
    EXPECT_EQ(fixture.probes, 1);
    EXPECT_EQ(sceneOf<WelcomeScene>(view)->appearance(), 1);
    EXPECT_TRUE(sceneOf<WelcomeScene>(view)->icon().showsIcon());
    view.hide();
    view.show();
    EXPECT_EQ(fixture.registrations, 1);
    EXPECT_EQ(fixture.probes, 1);

    // Without an icon the page shows a symbol that does not bob.
    WelcomeIcon noIcon{QIcon()};
    noIcon.show();
    EXPECT_FALSE(noIcon.showsIcon());
    EXPECT_EQ(noIcon.offset(), 0);
}

// The poll does not probe on entering the permission page; the first tick comes a full second
// later (999 ms still 1, 1000 ms gives 2), then 3 s adds three more, making 5. With access false
// nothing is scheduled.
TEST(OnboardingView, AccessIsPolledOnceASecondOnlyWhileThePermissionPageIsShown) {
    OnboardingFixture fixture;
    auto view = fixture.makeView();
    fixture.clock->advance(5s);
    EXPECT_EQ(fixture.probes, 1); // the probe on appearing only
    view->advance(2);
    fixture.clock->advance(999ms);
    EXPECT_EQ(fixture.probes, 1);
    fixture.clock->advance(1ms);
    EXPECT_EQ(fixture.probes, 2);
    fixture.clock->advance(3s);
    EXPECT_EQ(fixture.probes, 5);
    EXPECT_FALSE(view->isAutoAdvanceScheduled());
    EXPECT_EQ(view->page(), OnboardingPage::permission);

    // On the ready page, and later while hidden on the permission page, no probes happen. Showing
    // the view again restarts the one-second poll.
    view->advance(1);
    fixture.clock->advance(5s);
    EXPECT_EQ(fixture.probes, 5);
    view->advance(-1);
    view->hide();
    fixture.clock->advance(5s);
    EXPECT_EQ(fixture.probes, 5);
    view->show();
    fixture.clock->advance(1s);
    EXPECT_EQ(fixture.probes, 6);
}

// With access already true at the appearance probe, the view knows it on the welcome page and
// gives the one level-change feedback there.
TEST(OnboardingView, GrantedAccessMovesOnOnceAndOnlyIfThePermissionPageIsStillShown) {
    OnboardingFixture fixture;
    fixture.access = true;
    auto view = fixture.makeView();
    // Known on the first page already, with the level-change feedback.
    EXPECT_TRUE(view->hasFullDiskAccess());
    EXPECT_EQ(fixture.levelChangeFeedback, 1);

    view->advance(2);
    auto* permission = sceneOf<PermissionScene>(*view);
    ASSERT_NE(permission, nullptr);
    EXPECT_EQ(permission->title().text(), "Access allowed");
    EXPECT_FALSE(permission->grantedLine().isHidden());
    EXPECT_TRUE(permission->guidance().isHidden());
    // The tick at 1 s schedules the move and the move lands 800 ms later. alignmentFeedback is 2:
    // one for advance(2), one for the automatic move. levelChangeFeedback stays 1 because access
    // did not change.
    fixture.clock->advance(1s);
    EXPECT_TRUE(view->isAutoAdvanceScheduled());
    fixture.clock->advance(799ms);
    EXPECT_EQ(view->page(), OnboardingPage::permission);
    fixture.clock->advance(1ms);
    EXPECT_EQ(view->page(), OnboardingPage::ready);
    EXPECT_FALSE(view->isAutoAdvanceScheduled());
    EXPECT_EQ(fixture.alignmentFeedback, 2);
    EXPECT_EQ(fixture.levelChangeFeedback, 1);

    // Back on the page with access: the next tick schedules the move again; leaving first keeps it from
    // being taken.
    view->advance(-1);
    fixture.clock->advance(1s);
    ASSERT_TRUE(view->isAutoAdvanceScheduled());
    // Back clicked while the move is pending goes to mission and cancels it, so 800 ms later
    // nothing moves.
    clickLeft(*view);
    fixture.clock->advance(800ms);
    EXPECT_EQ(view->page(), OnboardingPage::mission);
    EXPECT_FALSE(view->isAutoAdvanceScheduled());

    // "Continue" while the move is pending: ready at once, and the move does not happen again.
    view->advance(1);
    fixture.clock->advance(1s);
    ASSERT_TRUE(view->isAutoAdvanceScheduled());
    // Continue while pending reaches ready at once; the pending move is dropped, so
    // alignmentFeedback does not grow when its time passes.
    clickRight(*view);
    EXPECT_EQ(view->page(), OnboardingPage::ready);
    const int moves = fixture.alignmentFeedback;
    fixture.clock->advance(800ms);
    EXPECT_EQ(fixture.alignmentFeedback, moves);
    EXPECT_FALSE(view->isAutoAdvanceScheduled());
}

// Access flips from true to false at the first poll on the page. The scene returns to its
// guidance, nothing is scheduled, and the loss adds no level-change feedback.
TEST(OnboardingView, AccessWithdrawnOnThePermissionPageShowsTheGuidanceAgainWithoutFeedback) {
    OnboardingFixture fixture;
    fixture.access = true;
    auto view = fixture.makeView();
    view->advance(2);
    fixture.access = false;
    fixture.clock->advance(1s);
    EXPECT_FALSE(view->hasFullDiskAccess());
    EXPECT_FALSE(view->isAutoAdvanceScheduled());
    EXPECT_EQ(fixture.levelChangeFeedback, 1);
    auto* permission = sceneOf<PermissionScene>(*view);
    EXPECT_EQ(permission->title().text(), "One permission, then you're set");
    EXPECT_TRUE(permission->grantedLine().isHidden());
    EXPECT_FALSE(permission->guidance().isHidden());
    fixture.clock->advance(5s);
    EXPECT_EQ(view->page(), OnboardingPage::permission);
}

TEST(OnboardingView, TheSettingsButtonOpensThePaneEachTimeAndThenOffersTheFallbacks) {
    OnboardingFixture fixture;
    auto view = fixture.makeView();
    view->advance(2);
    auto* permission = sceneOf<PermissionScene>(*view);
    // The demonstration plays on the page's clock, beside the tile to drag into the list.
    EXPECT_TRUE(permission->demonstration().isVisible());
    EXPECT_TRUE(permission->dragHandle().isVisible());
    // The demonstration follows the fake clock: idle at first, highlight after 600 ms.
    EXPECT_EQ(permission->demonstration().frame(), FDADemoView::Frame::idle);
    fixture.clock->advance(600ms);
    EXPECT_EQ(permission->demonstration().frame(), FDADemoView::Frame::highlight);
    EXPECT_EQ(permission->settingsButton().text(), "Open access settings");
    EXPECT_EQ(permission->settingsButton().leadingSymbol(), "gear");
    EXPECT_GE(permission->settingsButton().width(), 240);
    EXPECT_FALSE(permission->tip().isHidden());
    EXPECT_TRUE(permission->links().isHidden());

    QApplication::setActiveWindow(view.get());
    // Return triggers the settings button when focus is not on a button. After the first opening
    // the button is relabelled, the tip is hidden and the fallback links are shown.
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(fixture.settingsOpened, 1);
    EXPECT_TRUE(view->hasOpenedSettings());
    EXPECT_EQ(permission->settingsButton().text(), "Reopen Settings");
    EXPECT_TRUE(permission->tip().isHidden());
    EXPECT_FALSE(permission->links().isHidden());
    permission->settingsButton().click();
    EXPECT_EQ(fixture.settingsOpened, 2);
    permission->revealLink().click();
    EXPECT_EQ(fixture.reveals, 1);
    // Along with its own counter, the reset link registers the program again, so registrations
    // goes from 1 to 2.
    permission->resetLink().click();
    EXPECT_EQ(fixture.resets, 1);
    EXPECT_EQ(fixture.registrations, 2);

    // The next visit remembers that the pane was opened.
    view->advance(-1);
    view->advance(1);
    EXPECT_EQ(sceneOf<PermissionScene>(*view)->settingsButton().text(), "Reopen Settings");
}

// For a new user the confetti fires 350 ms after the ready page appears (not at 349 ms). Firing
// sets the kHasSeenConfettiKey flag and gives the only level-change feedback, as access stays
// false throughout.
TEST(OnboardingView, TheWelcomeConfettiPlaysOnceForANewUserOnTheReadyPage) {
    OnboardingFixture fixture;
    auto view = fixture.makeView();
    view->advance(3);
    auto* ready = sceneOf<ReadyScene>(*view);
    ASSERT_TRUE(ready->carriesConfetti());
    EXPECT_EQ(ready->badge().scale(), ReadyBadge::kPoppedScale);
    fixture.clock->advance(349ms);
    EXPECT_FALSE(ready->hasFiredConfetti());
    EXPECT_EQ(ready->confetti()->burstCount(), 0u);
    fixture.clock->advance(1ms);
    EXPECT_TRUE(ready->hasFiredConfetti());
    EXPECT_TRUE(fixture.defaults->boolForKey(ReadyScene::kHasSeenConfettiKey));
    EXPECT_EQ(fixture.levelChangeFeedback, 1);
    // The page that set the flag still carries the burst it fired, over everything and letting clicks
    // through.
    ASSERT_TRUE(ready->carriesConfetti());
    EXPECT_EQ(ready->confetti()->burstCount(), 1u);
    EXPECT_TRUE(ready->confetti()->isVisible());
    // The overlay covers the whole scene rect and lets mouse events through. More than 50 pieces
    // are falling after 1 s, and after 4 s more the burst count is back to 0.
    EXPECT_EQ(ready->confetti()->geometry(), ready->rect());
    EXPECT_TRUE(ready->confetti()->testAttribute(Qt::WA_TransparentForMouseEvents));
    fixture.clock->advance(1s);
    EXPECT_GT(ready->confetti()->piecesNow().size(), 50u);
    fixture.clock->advance(4s);
    EXPECT_EQ(ready->confetti()->burstCount(), 0u);

    // Coming back: no confetti and no feedback; the badge still pops.
    view->advance(-1);
    view->advance(1);
    ready = sceneOf<ReadyScene>(*view);
    // With the flag set, the rebuilt scene carries no confetti widget at all, so confetti()
    // returns null.
    EXPECT_FALSE(ready->carriesConfetti());
    EXPECT_EQ(ready->confetti(), nullptr);
    fixture.clock->advance(1s);
    EXPECT_FALSE(ready->hasFiredConfetti());
    EXPECT_EQ(fixture.levelChangeFeedback, 1);
    EXPECT_EQ(ready->badge().scale(), ReadyBadge::kPoppedScale);
}

// Leaving at 200 ms, before the 350 ms delay, neither sets the flag nor gives feedback, so the
// next visit fires the burst as if it were the first.
TEST(OnboardingView, LeavingTheReadyPageWithinTheDelayKeepsTheConfettiForTheNextVisit) {
    OnboardingFixture fixture;
    auto view = fixture.makeView();
    view->advance(3);
    fixture.clock->advance(200ms);
    clickLeft(*view);
    fixture.clock->advance(1s);
    EXPECT_FALSE(fixture.defaults->boolForKey(ReadyScene::kHasSeenConfettiKey));
    EXPECT_EQ(fixture.levelChangeFeedback, 0);
    view->advance(1);
    fixture.clock->advance(350ms);
    EXPECT_TRUE(sceneOf<ReadyScene>(*view)->hasFiredConfetti());
    EXPECT_EQ(sceneOf<ReadyScene>(*view)->confetti()->burstCount(), 1u);
    EXPECT_TRUE(fixture.defaults->boolForKey(ReadyScene::kHasSeenConfettiKey));
}

TEST(OnboardingView, TheReadyPageWithoutAccessWavesInTheAttentionColour) {
    OnboardingFixture fixture;
    auto view = fixture.makeView();
    view->advance(3);
    auto* ready = sceneOf<ReadyScene>(*view);
    EXPECT_EQ(ready->title().text(), "Ready when you are");
    EXPECT_EQ(ready->subtitle().text(),
              "You can start now. Some cleanup areas will stay hidden until you allow access.");
    EXPECT_STREQ(ready->badge().symbol(), "hand.wave.fill");
    // Without access the badge takes blue in light and darkGold in dark; with access it is green
    // with a checkmark.
    EXPECT_EQ(ready->badge().badgeColor(), qColor(Tint::blue));
    test::useScheme(*view, ColorScheme::dark);
    EXPECT_EQ(ready->badge().badgeColor(), qColor(Tint::darkGold));
    fixture.access = true;
    view->advance(-1);
    view->advance(1);
    ready = sceneOf<ReadyScene>(*view);
    fixture.clock->advance(1s);
    EXPECT_EQ(ready->title().text(), "Ready when you are"); // the poll runs on the permission page only
    // The ready page is not polled, so access reaches the scene only through setHasFda.
    ready->setHasFda(true);
    EXPECT_EQ(ready->title().text(), "You're ready");
    EXPECT_STREQ(ready->badge().symbol(), "checkmark");
    EXPECT_EQ(ready->badge().badgeColor(), qColor(Tint::green));
}

// On the access page Return opens the settings, unless the keyboard took the focus to a button: "Back"
// then takes it.
TEST(OnboardingView, ReturnPressesTheButtonTheKeyboardReached) {
    OnboardingFixture fixture;
    auto view = fixture.makeView();
    view->advance(2);
    view->activateWindow();
    // Waits up to kPatience for the window to become active; tabTo then moves keyboard focus to
    // the Back button. Return on that focused button goes back to mission and does not open the
    // settings.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), static_cast<int>(test::kPatience.count())));
    ASSERT_TRUE(test::tabTo(view->bottomBar().leftButton()));
    QTest::keyClick(&view->bottomBar().leftButton(), Qt::Key_Return);
    EXPECT_EQ(view->page(), OnboardingPage::mission);
    EXPECT_EQ(fixture.settingsOpened, 0);
}

TEST(OnboardingView, Screenshots) {
    // As the program starts: its icon is the application's, which the drag tile shows.
    AppDelegate::applyApplicationIcon();
    const char* names[] = {"welcome", "mission", "permission", "ready"};
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        OnboardingFixture fixture;
        auto view = fixture.makeView();
        test::useScheme(*view, scheme);
        for (const OnboardingPage page : kOnboardingPages) {
            // Each step advances by the difference from the current page, reaching every page in
            // turn from welcome.
            view->advance(static_cast<int>(page) - static_cast<int>(view->page()));
            // The ready page with its confetti in mid-fall.
            if (page == OnboardingPage::ready) {
                // kConfettiDelay plus 1100 ms catches the confetti mid-fall; the assertion makes
                // sure the shot shows more than 50 pieces.
                fixture.clock->advance(ReadyScene::kConfettiDelay + 1100ms);
                ASSERT_GT(sceneOf<ReadyScene>(*view)->confetti()->piecesNow().size(), 50u);
            }
            // names is indexed by the page's enum value, so its order must match OnboardingPage's
            // values.
            test::saveScreenshot(*view, QStringLiteral("onboarding-%1-%2")
                                            .arg(names[static_cast<int>(page)], test::schemeName(scheme)));
        }
    }
}

} // namespace
} // namespace zn
