/*
 * A checkable text button with a leading chevron that turns from pointing right to pointing down
 * as it opens. Each toggle starts a 200 ms ease of turn_ towards 1 or 0. paintEvent reads the
 * value on every frame and rotates the chevron by 90 degrees times it. The colour is resolved from
 * the ColorSource against the widget's scheme at paint time, so a scheme change needs only a
 * repaint.
 */
#include "Views/Kit/Controls/DisclosureButton.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Motion/AnimatedValue.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/Symbols.h"
#include "Views/Kit/Theme/TextDrawing.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QPainter>

#include <cmath>

namespace zn {

DisclosureButton::DisclosureButton(const QString& text, const QFont& font, ColorSource color, QWidget* parent)
    : QAbstractButton(parent), color_(std::move(color)), turn_(new AnimatedValue(this, 0)) {
    setText(text);
    setFont(font);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // toggled is emitted for clicks and for setChecked alike, so both animate the chevron.
    connect(this, &QAbstractButton::toggled, this, [this](bool open) {
        turn_->animateTo(open ? 1 : 0, Timing::easeInOut(std::chrono::milliseconds(200)));
    });
}

QSize DisclosureButton::sizeHint() const {
    // The focus ring's room round the text; the chevron's own width keeps it clear on the leading side.
    const TextMetrics metrics(font());
    const double width = kChevronWidth + metrics.horizontalAdvance(text()) + 2 + kFocusRingRoom;
    // The height is the text's height plus the focus ring's room above and below.
    return {static_cast<int>(std::ceil(width)),
            static_cast<int>(std::ceil(metrics.height())) + 2 * kFocusRingRoom};
}

QSize DisclosureButton::minimumSizeHint() const {
    return sizeHint();
}

void DisclosureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = colorScheme(*this);
    QColor color = color_.resolve(scheme);
    if (isDown())
        color = withOpacity(color, 0.6);
    // Rotates about the chevron's centre by translating there, rotating and translating back; the
    // save and restore leave the text unrotated.
    const QRectF chevron(0, 0, kChevronWidth, height());
    painter.save();
    painter.translate(chevron.center());
    painter.rotate(90 * turn_->value());
    painter.translate(-chevron.center());
    paintSymbol(painter, chevron, "chevron.right", fontSize(font()), color);
    painter.restore();
    painter.setFont(font());
    painter.setPen(color);
    // The text box stops kFocusRingRoom short of the right edge, matching the room sizeHint adds.
    drawText(painter, QRectF(kChevronWidth, 0, width() - kChevronWidth - kFocusRingRoom, height()),
             Qt::AlignLeft | Qt::AlignVCenter, text());
    // The ring goes round the whole widget, with a corner radius of 4.
    paintFocusRing(painter, *this, QRectF(rect()), 4);
}

} // namespace zn
