/*
 * Paints the check box with free functions rather than a widget, so controls can draw one inside
 * their own frame. Both functions centre the same kCheckBoxSide square in the frame through boxIn.
 * The focus ring is that square grown by kFocusRingWidth on every side, with its radius grown
 * alike, so it traces evenly round the box.
 */
#include "Views/Kit/Controls/CheckBoxPainter.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Surfaces/ShadowPainter.h"
#include "Views/Kit/Theme/SchemeColors.h"

#include <QPainter>
#include <QPainterPath>

namespace zn {

namespace {

constexpr double kRadius = 3.5;

// Example: a frame of (0, 0, 100, 20) gives the box (43, 3, 14, 14).
QRectF boxIn(const QRectF& frame) {
    QRectF box(0, 0, kCheckBoxSide, kCheckBoxSide);
    box.moveCenter(frame.center());
    return box;
}

} // namespace

void paintCheckBoxFocusRing(QPainter& painter, const QWidget& control, const QRectF& frame) {
    const double ring = kFocusRingWidth;
    paintFocusRing(painter, control, boxIn(frame).adjusted(-ring, -ring, ring, ring), kRadius + ring);
}

void paintCheckBox(QPainter& painter, const QRectF& frame, Qt::CheckState state, bool enabled, ColorScheme scheme) {
    const QRectF box = boxIn(frame);
    const double radius = kRadius;
    // save and restore keep opacity, pen and brush from leaking into the caller's painting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!enabled)
        painter.setOpacity(painter.opacity() * 0.5);
    if (state == Qt::Unchecked) {
        paintRoundedShadow(painter, box, radius, {0.5, QPointF(0, 0.5), withOpacity(Qt::black, byScheme(scheme, 0.3, 0.12))});
        fillRoundedRect(painter, box, radius, byScheme(scheme, QColor(255, 255, 255, 28), QColor(Qt::white)));
        strokeRoundedBorder(painter, box, radius, byScheme(scheme, QColor(255, 255, 255, 60), QColor(0, 0, 0, 64)), 0.75);
    } else {
        fillRoundedRect(painter, box, radius, schemeAccent(scheme));
        strokeRoundedBorder(painter, box, radius, withOpacity(Qt::black, 0.08), 0.5);
        QPen pen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QPointF origin = box.topLeft();
        if (state == Qt::Checked) {
            QPainterPath tick;
            // The tick's points are offsets from the box's top-left corner, laid out for the
            // 14-point side.
            tick.moveTo(origin + QPointF(3.6, 7.3));
            tick.lineTo(origin + QPointF(6.0, 9.7));
            tick.lineTo(origin + QPointF(10.6, 4.4));
            painter.drawPath(tick);
        } else {
            // Any state other than Checked or Unchecked, here partly checked, draws a horizontal
            // dash across the middle.
            painter.drawLine(origin + QPointF(4, 7), origin + QPointF(10, 7));
        }
    }
    painter.restore();
}

} // namespace zn
