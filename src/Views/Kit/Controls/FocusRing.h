#pragma once

#include "Models/Tint.h"

#include <QRectF>
#include <Qt>

class QFocusEvent;
class QPainter;
class QWidget;

namespace zn {

// Focus that the keyboard moved (Tab, Shift+Tab, a shortcut, the arrows of a list) is shown by a ring in the
// scheme accent around the control; focus a click gave is not, as the design's platform does. The
// application's style tells every widget where its focus came from (KitStyle).

// Notes, as `widget` takes or loses the focus, whether the keyboard gave it. Coming back with its window
// keeps what it was; the toolkit passing it on from a control that hid or was disabled keeps what that
// control had, so a click never leaves a ring.
void noteFocusChange(QWidget& widget, const QFocusEvent& event);
// Whether `widget` has the focus and the keyboard gave it.
bool showsFocusRing(const QWidget& widget);

// Where a ring drawn along the inside of a control's outline leaves the control's own drawing.
inline constexpr double kFocusRingWidth = 3;
// The room a control keeps between its text and its outline for the ring and a point of air, so that the
// ring leaves the letters whole.
inline constexpr int kFocusRingRoom = static_cast<int>(kFocusRingWidth) + 1;

// The ring along the inside of `outline`, a rounded rectangle of `cornerRadius`: the accent, with a hairline
// of the window's colour inside it that keeps it apart from an accent fill. Controls with room around their
// shape pass the shape grown by kFocusRingWidth.
void paintFocusRing(QPainter& painter, const QRectF& outline, double cornerRadius, ColorScheme scheme);
// The same ring, when `widget` shows one.
void paintFocusRing(QPainter& painter, const QWidget& widget, const QRectF& outline, double cornerRadius);

} // namespace zn
