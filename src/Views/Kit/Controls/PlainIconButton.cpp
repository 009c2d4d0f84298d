/*
 * An icon-only button with no face. It shows a named symbol, or the Nexal mark when built with the
 * second constructor. The help text serves as both tooltip and accessible name. Its opacity
 * follows hover and press state, and the focus ring's corner radius scales with its size.
 */
#include "Views/Kit/Controls/PlainIconButton.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Theme/NexalIcon.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/Symbols.h"

#include <QPainter>

namespace zn {

PlainIconButton::PlainIconButton(std::string systemName, double size, ColorSource color, const QString& help,
                                 QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(systemName)), size_(size), color_(std::move(color)) {
    setToolTip(help);
    setAccessibleName(help);
    setCursor(Qt::PointingHandCursor);
    // Hover repaints are what let paintEvent's underMouse check change the opacity as the pointer
    // enters and leaves.
    setAttribute(Qt::WA_Hover);
}

// Delegates with an empty name and then clears symbol_, so paintEvent takes the mark branch; the
// QColor becomes the ColorSource.
PlainIconButton::PlainIconButton(double size, QColor markTint, const QString& help, QWidget* parent)
    : PlainIconButton(std::string(), size, markTint, help, parent) {
    symbol_.reset();
}

QSize PlainIconButton::sizeHint() const {
    // Example: a size of 16 gives qRound(25.6) + 4 = 30, a 30 by 30 square.
    const int side = qRound(size_ * 1.6) + 4;
    return {side, side};
}

void PlainIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Dimmed at rest, full strength under the pointer or pressed.
    painter.setOpacity(isDown() ? 0.6 : underMouse() ? 1.0 : 0.85);
    const QColor color = color_.resolve(colorScheme(*this));
    if (symbol_) {
        paintSymbol(painter, rect(), *symbol_, size_, color);
    } else {
        QRectF mark(0, 0, size_, size_);
        mark.moveCenter(QRectF(rect()).center());
        NexalIcon::paint(painter, mark, color);
    }
    // The corner radius is a quarter of the shorter side: 7.5 for a 30 by 30 button.
    paintFocusRing(painter, *this, QRectF(rect()), std::min(width(), height()) / 4.0);
}

} // namespace zn
