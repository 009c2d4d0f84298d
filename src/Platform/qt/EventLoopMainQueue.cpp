/*
 * Connects MainQueue to the Qt event loop while this object lives: each task becomes a queued call
 * on the application object, and the destructor removes the poster.
 */
#include "Platform/qt/EventLoopMainQueue.h"

#include "Platform/core/Processes/MainQueue.h"

#include <QCoreApplication>

namespace zn {

EventLoopMainQueue::EventLoopMainQueue() {
    QObject* application = QCoreApplication::instance();
    MainQueue::setPoster([application](MainQueue::Task task) {
        QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
    });
    // Queues one call to MainQueue::drainPending, which runs when the event loop processes it.
    QMetaObject::invokeMethod(
        application, [] { MainQueue::drainPending(); }, Qt::QueuedConnection);
}

EventLoopMainQueue::~EventLoopMainQueue() {
    MainQueue::setPoster(nullptr);
}

} // namespace zn
