#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

namespace zn {

// The descriptors that the walks of this process hold one per level of a tree (the removal, the look for
// other people's entries around a move to the Trash, the scans' size walk) share one open-file limit. Each
// walk gauges its tree first and reserves here what it will hold, before anything of the tree goes or
// moves: a need that the budget could hold once the other walks are done waits its turn (first come, first
// served), and one it could never hold is refused at once. So a walk that has started never runs out of
// descriptors part way because another walk of the process took them.
class OpenFileBudget {
public:
    // What the rest of the program keeps open beside its walks: the window and its connections, the log,
    // the files it reads and the pipes to the tools it runs.
    static constexpr std::size_t kSetAside = 128;

    // Descriptors reserved for one walk, given back when it goes.
    class Reservation {
    public:
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&& other) noexcept;
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;
        ~Reservation();

        std::size_t descriptors() const { return descriptors_; }

    private:
        friend class OpenFileBudget;
        Reservation(OpenFileBudget& budget, std::size_t descriptors);

        OpenFileBudget* budget_;
        std::size_t descriptors_;
    };

    // The one budget of this process.
    static OpenFileBudget& shared();

    // The most that all walks together may hold: the soft limit of open files as it stands, less kSetAside.
    std::size_t capacity() const;
    // Waits until `descriptors` can be held beside what the walks before it hold; none, as soon as the
    // reservations asked for before it are served, when even the whole budget could not hold them.
    std::optional<Reservation> reserve(std::size_t descriptors);
    // The reservations waiting their turn now.
    std::size_t waiting() const;

private:
    void giveBack(std::size_t descriptors);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t held_ = 0;
    std::deque<std::uint64_t> queue_; // the tickets of the waiting reservations, in the order they came
    std::uint64_t nextTicket_ = 0;
};

} // namespace zn
