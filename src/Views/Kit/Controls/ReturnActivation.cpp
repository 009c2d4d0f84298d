/*
 * Turns Return and Enter into synthesized Space key events for the control that has keyboard
 * focus. On ShortcutOverride the event is accepted, so the window's shortcuts and default button
 * do not take the key. On KeyPress a Space press is sent, and the control is remembered in
 * pressedByReturn when it accepts. On KeyRelease the Space release goes only to that remembered
 * control. pressedByReturn is a QPointer, so a destroyed control clears it.
 */
#include "Views/Kit/Controls/ReturnActivation.h"

#include "Views/Kit/Controls/FocusRing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>

namespace zn {

namespace {

constexpr const char* kActsOnSpaceProperty = "zn_actsOnSpace";
constexpr const char* kDestructiveProperty = "zn_destructive";

// The control a Return press went to as Space, which its release goes to as well.
QPointer<QWidget> pressedByReturn;

bool isReturn(const QKeyEvent& key) {
    // The keypad modifier is masked out so that keypad Enter counts; any other modifier, such as
    // Shift+Return, leaves the key alone.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Only the focus widget qualifies, and only while it shows the ring, so focus given by a click
// keeps Return's usual route. Destructive buttons are never taken. Other buttons always are, combo
// boxes only when not editable, and any other control only after letReturnActAsSpace.
bool takesReturn(const QWidget& control) {
    if (&control != QApplication::focusWidget() || !showsFocusRing(control) ||
        control.property(kDestructiveProperty).toBool())
        return false;
    if (qobject_cast<const QAbstractButton*>(&control))
        return true;
    if (const auto* popUp = qobject_cast<const QComboBox*>(&control))
        return !popUp->isEditable();
    return control.property(kActsOnSpaceProperty).toBool();
}

bool sendSpace(QWidget& control, const QKeyEvent& key) {
    // Carries over the press or release type, auto-repeat and count, so held keys repeat as Space
    // would.
    QKeyEvent space(key.type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key.isAutoRepeat(),
                    key.count());
    QApplication::sendEvent(&control, &space);
    // When the control rejects Space, the press is not taken and Return goes its usual way.
    return space.isAccepted();
}

} // namespace

void letReturnActAsSpace(QWidget& control) {
    control.setProperty(kActsOnSpaceProperty, true);
}

void markDestructive(QAbstractButton& button) {
    button.setProperty(kDestructiveProperty, true);
}

bool takeReturnAsSpace(QObject& receiver, QEvent& event) {
    const QEvent::Type type = event.type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) ||
        !receiver.isWidgetType() || !isReturn(static_cast<const QKeyEvent&>(event)))
        return false;
    auto& control = static_cast<QWidget&>(receiver);
    const auto& key = static_cast<const QKeyEvent&>(event);
    switch (type) {
    case QEvent::ShortcutOverride:
        // The control takes the key before a shortcut of its window does.
        if (!takesReturn(control))
            return false;
        event.accept();
        return true;
    case QEvent::KeyPress:
        if (!takesReturn(control) || !sendSpace(control, key))
            return false;
        // Remembered so that the release reaches this control even if focus or ring state changes
        // while the key is down.
        pressedByReturn = &control;
        return true;
    default:
        if (&control != pressedByReturn)
            return false;
        // Auto-repeat releases come between repeated presses, so only the final release clears the
        // record.
        if (!key.isAutoRepeat())
            pressedByReturn = nullptr;
        // The release is taken whatever the control does with it, pairing the press it already
        // took.
        sendSpace(control, key);
        return true;
    }
}

} // namespace zn
