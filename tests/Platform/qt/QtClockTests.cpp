#include "Platform/qt/QtClock.h"
#include "appsupport/AppStateHarness.h"

#include <QObject>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace zn {
namespace {

TEST(QtClock, CallsOnceUnlessCancelledOrTheContextIsGone) {
    QtClock clock;
    auto context = std::make_unique<QObject>();
    std::vector<std::string> calls;
    clock.callAfter(std::chrono::milliseconds(5), context.get(), [&] { calls.push_back("kept"); });
    ScheduledCall cancelled =
        clock.callAfter(std::chrono::milliseconds(5), context.get(), [&] { calls.push_back("cancelled"); });
    cancelled.cancel();
    cancelled.cancel();
    auto shortLived = std::make_unique<QObject>();
    ScheduledCall orphan =
        clock.callAfter(std::chrono::milliseconds(5), shortLived.get(), [&] { calls.push_back("orphan"); });
    shortLived.reset();
    orphan.cancel(); // harmless after its context went away
    // Due after the others: once it came, they would have come before it, however slow the machine.
    clock.callAfter(std::chrono::milliseconds(20), context.get(), [&] { calls.push_back("later"); });

    ASSERT_TRUE(test::waitUntil([&] { return std::ranges::find(calls, "later") != calls.end(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "later"}));
    auto before = std::chrono::system_clock::now();
    EXPECT_LE(before - clock.now(), std::chrono::seconds(1));
}

} // namespace
} // namespace zn
