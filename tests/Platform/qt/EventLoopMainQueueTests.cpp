/*
 * Checks that work posted to the main queue runs on the event loop while a bridge exists, and
 * otherwise waits for an explicit drain.
 */
#include "Platform/core/Processes/MainQueue.h"
#include "Platform/qt/EventLoopMainQueue.h"
#include "appsupport/AppStateHarness.h"

#include <gtest/gtest.h>
#include <thread>

namespace zn {
namespace {

TEST(EventLoopMainQueue, PostedWorkRunsOnTheEventLoopWhileItExists) {
    int ran = 0;
    // Clears work left by earlier tests.
    MainQueue::drainPending();
    MainQueue::post([&] { ++ran; }); // waiting from before
    {
        EventLoopMainQueue bridge;
        std::thread poster([&] { MainQueue::post([&] { ran += 10; }); });
        poster.join();
        // Nothing runs until the event loop processes its queue.
        EXPECT_EQ(ran, 0);
        test::processQueuedWork();
        EXPECT_EQ(ran, 11);
    }
    MainQueue::post([&] { ran += 100; });
    test::processQueuedWork();
    // With the bridge gone, work waits for the drain, which reports one item.
    EXPECT_EQ(ran, 11);
    EXPECT_EQ(MainQueue::drainPending(), 1);
    EXPECT_EQ(ran, 111);
}

} // namespace
} // namespace zn
