#include "Views/Kit/Controls/FocusRing.h"

#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/SchemeColors.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace zn {

namespace {

constexpr const char* kKeyboardFocusProperty = "zn_keyboardFocus";
constexpr double kAccentWidth = 2;
constexpr double kGapWidth = kFocusRingWidth - kAccentWidth;

// The control Tab or Backtab is taking the focus from, and whether it showed the ring, until the focus
// lands.
struct Leaving {
    QPointer<QWidget> widget;
    bool showedRing = false;
};
Leaving leaving;

bool isTabMove(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

} // namespace

void noteFocusChange(QWidget& widget, const QFocusEvent& event) {
    if (event.lostFocus()) {
        // The focus has already moved on: what the widget shows is read from its note.
        leaving = isTabMove(event.reason())
                      ? Leaving{&widget, widget.property(kKeyboardFocusProperty).toBool()}
                      : Leaving{};
        return;
    }
    const Leaving left = std::exchange(leaving, Leaving{});
    switch (event.reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        // The toolkit moves the focus on "by Tab" itself when the control that has it hides or is disabled
        // (a click that changed the screen, a button that disables itself): the ring stays off if it was.
        if (left.widget && (!left.widget->isVisible() || !left.widget->isEnabled())) {
            widget.setProperty(kKeyboardFocusProperty, left.showedRing);
            return;
        }
        widget.setProperty(kKeyboardFocusProperty, true);
        return;
    case Qt::ShortcutFocusReason:
        widget.setProperty(kKeyboardFocusProperty, true);
        return;
    // The window came back, a menu closed: the focus returns as it was given.
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return;
    default:
        widget.setProperty(kKeyboardFocusProperty, false);
        return;
    }
}

bool showsFocusRing(const QWidget& widget) {
    return widget.hasFocus() && widget.property(kKeyboardFocusProperty).toBool();
}

void paintFocusRing(QPainter& painter, const QRectF& outline, double cornerRadius, ColorScheme scheme) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    strokeRoundedBorder(painter, outline, cornerRadius, schemeAccent(scheme), kAccentWidth);
    const QRectF inner = outline.adjusted(kAccentWidth, kAccentWidth, -kAccentWidth, -kAccentWidth);
    strokeRoundedBorder(painter, inner, std::max(0.0, cornerRadius - kAccentWidth),
                        withOpacity(platformColor(PlatformColor::windowBackground, scheme), 0.9), kGapWidth);
    painter.restore();
}

void paintFocusRing(QPainter& painter, const QWidget& widget, const QRectF& outline, double cornerRadius) {
    if (showsFocusRing(widget))
        paintFocusRing(painter, outline, cornerRadius, colorScheme(widget));
}

} // namespace zn
