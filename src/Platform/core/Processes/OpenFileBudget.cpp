#include "Platform/core/Processes/OpenFileBudget.h"

#include <algorithm>
#include <limits>
#include <sys/resource.h>
#include <utility>

namespace zn {

OpenFileBudget::Reservation::Reservation(OpenFileBudget& budget, std::size_t descriptors)
    : budget_(&budget), descriptors_(descriptors) {}

OpenFileBudget::Reservation::Reservation(Reservation&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), descriptors_(std::exchange(other.descriptors_, 0)) {}

OpenFileBudget::Reservation& OpenFileBudget::Reservation::operator=(Reservation&& other) noexcept {
    std::swap(budget_, other.budget_);
    std::swap(descriptors_, other.descriptors_);
    return *this;
}

OpenFileBudget::Reservation::~Reservation() {
    if (budget_)
        budget_->giveBack(descriptors_);
}

OpenFileBudget& OpenFileBudget::shared() {
    // Never destroyed: a walk on a thread still running as the process exits gives its share back to it.
    static OpenFileBudget* const budget = new OpenFileBudget;
    return *budget;
}

std::size_t OpenFileBudget::capacity() const {
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > std::numeric_limits<std::size_t>::max())
        return std::numeric_limits<std::size_t>::max() - kSetAside;
    const auto soft = static_cast<std::size_t>(limit.rlim_cur);
    return soft > kSetAside ? soft - kSetAside : 0;
}

std::optional<OpenFileBudget::Reservation> OpenFileBudget::reserve(std::size_t descriptors) {
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    queue_.push_back(ticket);
    std::optional<Reservation> reservation;
    // Only the first in line may take what is free, so a large need is not passed by smaller ones for
    // ever. A need beyond the whole budget is refused as soon as it is first in line: no walk ending could
    // make room for it.
    changed_.wait(lock, [&] {
        if (queue_.front() != ticket)
            return false;
        const std::size_t whole = capacity();
        return descriptors > whole || descriptors <= whole - std::min(held_, whole);
    });
    if (descriptors <= capacity()) {
        held_ += descriptors;
        reservation.emplace(Reservation(*this, descriptors));
    }
    queue_.pop_front();
    lock.unlock();
    changed_.notify_all();
    return reservation;
}

std::size_t OpenFileBudget::waiting() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void OpenFileBudget::giveBack(std::size_t descriptors) {
    {
        std::lock_guard lock(mutex_);
        held_ -= std::min(held_, descriptors);
    }
    changed_.notify_all();
}

} // namespace zn
