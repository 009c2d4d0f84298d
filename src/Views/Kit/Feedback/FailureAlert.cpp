/*
 * Keeps at most one failure alert on screen. show() either opens a window-modal AlertDialog that
 * deletes itself on close, or only replaces the open one's message. The QPointer notices that
 * deletion, and the finished handler clears it before calling dismissed.
 */
#include "Views/Kit/Feedback/FailureAlert.h"

namespace zn {

FailureAlert::FailureAlert(QWidget* parent, QString title, std::function<void()> dismissed)
    : parent_(parent), title_(std::move(title)), dismissed_(std::move(dismissed)) {}

void FailureAlert::show(const QString& message) {
    if (dialog_) {
        dialog_->setMessage(message);
        return;
    }
    auto* dialog = new AlertDialog(title_, message, parent_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->addButton(QStringLiteral("OK"), AlertDialog::Role::cancel);
    // "OK", Escape or the window manager: every way of closing it counts as dismissing it.
    QObject::connect(dialog, &QDialog::finished, dialog, [this] {
        // The pointer is cleared before dismissed_ runs, so a show() made from inside dismissed_
        // opens a fresh alert.
        dialog_.clear();
        dismissed_();
    });
    dialog_ = dialog;
    dialog->open();
}

void FailureAlert::setTitle(const QString& title) {
    title_ = title;
    if (dialog_)
        dialog_->setTitle(title);
}

void FailureAlert::close() {
    if (dialog_)
        dialog_->close();
}

} // namespace zn
