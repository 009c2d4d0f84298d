#include "Platform/core/Processes/OpenFileBudget.h"
#include "support/Patience.h"
#include "support/ScopedOpenFileLimit.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zn {
namespace {

// Waits for what is already on its way: the condition, or the test's patience running out.
bool eventually(const std::function<bool()>& condition) {
    const auto giveUp = std::chrono::steady_clock::now() + test::kPatience;
    while (!condition() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

TEST(OpenFileBudget, NeedsWaitTheirTurnInOrderAndOnlyWhatNoBudgetHoldsIsRefused) {
    test::ScopedOpenFileLimit limit(1024);
    if (!limit.applied())
        GTEST_SKIP() << "the hard limit of open files here is below 1024";
    OpenFileBudget budget;
    ASSERT_EQ(budget.capacity(), 1024 - OpenFileBudget::kSetAside);
    EXPECT_FALSE(budget.reserve(budget.capacity() + 1)); // at once, whatever is held

    std::optional<OpenFileBudget::Reservation> first = budget.reserve(budget.capacity() - 10);
    ASSERT_TRUE(first);
    // A large need comes first; a small one that would fit now still waits behind it, so that a stream of
    // small ones never keeps the large one waiting.
    std::mutex mutex;
    std::vector<int> served;
    auto take = [&](int need) {
        auto reservation = budget.reserve(static_cast<std::size_t>(need));
        std::lock_guard lock(mutex);
        served.push_back(reservation ? need : -need);
    };
    std::thread large(take, 20);
    ASSERT_TRUE(eventually([&] { return budget.waiting() == 1; }));
    std::thread small(take, 5);
    ASSERT_TRUE(eventually([&] { return budget.waiting() == 2; }));
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(served.empty());
    }
    first.reset();
    large.join();
    small.join();
    std::sort(served.begin(), served.end());
    EXPECT_EQ(served, (std::vector<int>{5, 20}));
    EXPECT_EQ(budget.waiting(), 0u);
    EXPECT_TRUE(budget.reserve(budget.capacity())); // everything was given back
}

} // namespace
} // namespace zn
