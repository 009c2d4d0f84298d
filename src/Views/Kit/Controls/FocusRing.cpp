#include "Views/Kit/Controls/FocusRing.h"

#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/SchemeColors.h"

#include <QPainter>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace zn {

namespace {

constexpr const char* kKeyboardFocusProperty = "zn_keyboardFocus";
constexpr double kAccentWidth = 2;
constexpr double kGapWidth = kFocusRingWidth - kAccentWidth;

} // namespace

void noteFocusReason(QWidget& widget, Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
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
