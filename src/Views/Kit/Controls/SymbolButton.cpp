/*
 * Draws a named symbol as a square, Tab-reachable button sized from the symbol plus its padding,
 * coloured for the current scheme, dimmed while held down and ringed when it has the focus.
 */
#include "Views/Kit/Controls/SymbolButton.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/Symbols.h"

#include <QPainter>

#include <cmath>

namespace zn {

SymbolButton::SymbolButton(std::string systemName, double size, ColorSource color, double padding, QWidget* parent)
    : QAbstractButton(parent), systemName_(std::move(systemName)), size_(size), color_(std::move(color)),
      padding_(padding) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
}

QSize SymbolButton::sizeHint() const {
    // Padding goes on both sides and the side rounds up. For example, size 13 with padding 4.25
    // gives ceil(21.5) = 22.
    const int side = static_cast<int>(std::ceil(size_ + 2 * padding_));
    return {side, side};
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = color_.resolve(colorScheme(*this));
    if (isDown())
        color = withOpacity(color, 0.6);
    paintSymbol(painter, QRectF(rect()), systemName_, size_, color);
    // The ring's corner radius is a quarter of the shorter side, so a 22 px button gets 5.5.
    paintFocusRing(painter, *this, QRectF(rect()), std::min(width(), height()) / 4.0);
}

} // namespace zn
