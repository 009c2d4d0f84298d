#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

#include <chrono>

namespace zn::test {

// While it lives, the screens' animations move only when the test steps their time, by as much as it says:
// what a test sees midway is the same on a fast or a slow machine.
class SteppedAnimations : public QAnimationDriver {
public:
    SteppedAnimations() { install(); }
    ~SteppedAnimations() override { uninstall(); }
    SteppedAnimations(const SteppedAnimations&) = delete;
    SteppedAnimations& operator=(const SteppedAnimations&) = delete;

    // An animation started since the last step starts running over the event loop's next two turns (the
    // toolkit queues its start, which queues the start of the animation timer): they come first.
    void step(std::chrono::milliseconds time) {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        elapsed_ += time.count();
        advance();
    }
    qint64 elapsed() const override { return elapsed_; }

private:
    qint64 elapsed_ = 0;
};

} // namespace zn::test
