/*
 * Draws a text-only button whose widget rectangle is the text area plus kFocusRingRoom of overflow
 * on each side, registered with KitStyle. textRect takes those margins off again, and hitButton
 * tests against it, so only presses on the text count. The focus ring is drawn along the full
 * rectangle, outside the text. The colour is the caller's ColorSource when one is set, otherwise
 * the scheme accent, and is resolved at paint time.
 */
#include "Views/Kit/Controls/LinkButton.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Theme/KitStyle.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/TextDrawing.h"

#include <QPainter>

#include <cmath>

namespace zn {

LinkButton::LinkButton(const QString& text, const QFont& font, QWidget* parent) : QPushButton(text, parent) {
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAutoDefault(false);
    // sizeHint and textRect read these margins back through KitStyle::overflow, so the three stay
    // in agreement.
    KitStyle::setOverflow(*this, QMargins(kFocusRingRoom, kFocusRingRoom, kFocusRingRoom, kFocusRingRoom));
}

void LinkButton::setColor(ColorSource color) {
    color_ = std::move(color);
    update();
}

QSize LinkButton::sizeHint() const {
    const TextMetrics metrics(font());
    const QMargins room = KitStyle::overflow(*this);
    // Example: text 30.2 wide and 15.4 high, with 4 of room per side, gives 31 + 2 + 8 = 41 by 16
    // + 8 = 24.
    return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 2,
                 static_cast<int>(std::ceil(metrics.height()))) +
           QSize(room.left() + room.right(), room.top() + room.bottom());
}

QSize LinkButton::minimumSizeHint() const {
    return sizeHint();
}

QRectF LinkButton::textRect() const {
    return QRectF(rect().marginsRemoved(KitStyle::overflow(*this)));
}

// Presses in the ring's margin do not press the button.
bool LinkButton::hitButton(const QPoint& position) const {
    return textRect().contains(position);
}

void LinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ColorScheme scheme = colorScheme(*this);
    QColor color = color_ ? color_->resolve(scheme) : schemeAccent(scheme);
    if (isDown())
        color = withOpacity(color, 0.6);
    if (!isEnabled())
        color = withOpacity(color, 0.4);
    painter.setFont(font());
    painter.setPen(color);
    drawText(painter, textRect(), Qt::AlignCenter, text());
    paintFocusRing(painter, *this, QRectF(rect()), 4);
}

} // namespace zn
