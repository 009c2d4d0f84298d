/*
 * Draws a fixed-size push button in one of two looks. The prominent look is filled with the tint,
 * or the scheme accent when there is none, and draws its content in white. The standard look has a
 * neutral face, and its content takes the tint or the primary label colour. Setters store their
 * value, then call updateGeometry when the size may change and update when only the look does.
 * sizeHint measures the text plus iconWidth plus padding, and paintEvent centres the same
 * icon-and-text run, so the two stay in agreement through iconWidth.
 */
#include "Views/Kit/Controls/BorderedButton.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Surfaces/ShadowPainter.h"
#include "Views/Kit/Theme/NexalIcon.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/Symbols.h"
#include "Views/Kit/Theme/TextDrawing.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QPainter>

#include <cmath>

namespace zn {

namespace {
constexpr double kCornerRadius = 5;
constexpr double kIconSpacing = 5;
} // namespace

BorderedButton::BorderedButton(const QString& text, Prominence prominence, QWidget* parent)
    : QPushButton(text, parent), prominence_(prominence) {
    // Prominent buttons use medium weight; setProminence keeps this in step by changing only the
    // weight of the current font, so a size set by setControlSize survives.
    setFont(textFont(TextStyle::body, prominence == Prominence::prominent ? QFont::Medium : QFont::Normal));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BorderedButton::setTint(std::optional<QColor> tint) {
    tint_ = std::move(tint);
    update();
}

void BorderedButton::setProminence(Prominence prominence) {
    prominence_ = prominence;
    QFont adjusted = font();
    adjusted.setWeight(prominence == Prominence::prominent ? QFont::Medium : QFont::Normal);
    setFont(adjusted);
    update();
}

void BorderedButton::setControlSize(ControlSize size) {
    controlSize_ = size;
    QFont adjusted = font();
    // Small buttons use 11-point text, regular and large 13; the button's height comes from
    // height(), not from the font.
    setFontSize(adjusted, size == ControlSize::small ? 11 : 13);
    setFont(adjusted);
    updateGeometry();
}

void BorderedButton::setLeadingSymbol(std::optional<std::string> systemName) {
    leadingSymbol_ = std::move(systemName);
    updateGeometry();
    update();
}

void BorderedButton::setLeadingNexalMark(bool nexalMark, double size) {
    nexalMark_ = nexalMark;
    markSize_ = size;
    updateGeometry();
    update();
}

// The height per control size; the trailing return covers a value outside the three cases.
double BorderedButton::height() const {
    switch (controlSize_) {
    case ControlSize::small:
        return 20;
    case ControlSize::regular:
        return 24;
    case ControlSize::large:
        return 30;
    }
    return 24;
}

// The width kept before the text. The mark wins when both a mark and a symbol are set. A symbol
// takes 1.2 times the font size: with 13-point text that is 15.6 + 5 = 20.6.
double BorderedButton::iconWidth() const {
    if (nexalMark_)
        return markSize_ + kIconSpacing;
    if (leadingSymbol_)
        return fontSize(font()) * 1.2 + kIconSpacing;
    return 0;
}

QColor BorderedButton::tintColor() const {
    return tint_.value_or(schemeAccent(colorScheme(*this)));
}

QSize BorderedButton::sizeHint() const {
    // Example: a regular button with text 40 wide and no icon is 40 + 0 + 2 × 11 = 62 wide and 24
    // high.
    const double padding = controlSize_ == ControlSize::large ? 16 : 11;
    const double width = TextMetrics(font()).horizontalAdvance(text()) + iconWidth() + 2 * padding;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(height())};
}

void BorderedButton::paintStandardFace(QPainter& painter, const QRectF& shape, double cornerRadius, ColorScheme scheme,
                                       bool down) {
    // The two schemes get different faces: translucent white (alpha 64 held, 46 at rest) in one,
    // and opaque white, or 235 grey while held, in the other.
    const QColor face = byScheme(scheme, QColor(255, 255, 255, down ? 64 : 46), QColor(down ? 235 : 255, down ? 235 : 255, down ? 235 : 255));
    paintRoundedShadow(painter, shape, cornerRadius, {1, QPointF(0, 0.5), withOpacity(Qt::black, byScheme(scheme, 0.3, 0.16))});
    fillRoundedRect(painter, shape, cornerRadius, face);
    strokeRoundedBorder(painter, shape, cornerRadius, byScheme(scheme, QColor(255, 255, 255, 30), QColor(0, 0, 0, 34)), 0.5);
}

// The minimum is the full hint, so layouts never squeeze the label.
QSize BorderedButton::minimumSizeHint() const {
    return sizeHint();
}

void BorderedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = colorScheme(*this);
    const bool down = isDown();
    // A disabled button is drawn whole at half opacity, including its focus ring.
    if (!isEnabled())
        painter.setOpacity(0.5);
    // The half-pixel inset puts the hairline border on pixel centres; the extra half pixel at the
    // bottom leaves room for the shadow's 0.5 downward offset.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1);

    QColor foreground;
    if (prominence_ == Prominence::prominent) {
        const QColor fill = tintColor();
        paintRoundedShadow(painter, shape, kCornerRadius, {1, QPointF(0, 0.5), withOpacity(Qt::black, 0.18)});
        // A held prominent button darkens its fill rather than changing opacity.
        fillRoundedRect(painter, shape, kCornerRadius, down ? fill.darker(118) : fill);
        strokeRoundedBorder(painter, shape, kCornerRadius, withOpacity(Qt::white, 0.14), 0.5);
        foreground = Qt::white;
    } else {
        paintStandardFace(painter, shape, kCornerRadius, scheme, down);
        foreground = tint_ ? *tint_ : platformColor(PlatformColor::primaryLabel, scheme);
    }

    const double textWidth = TextMetrics(font()).horizontalAdvance(text());
    // Starts the run so that icon and text together are centred. For example, with a shape centre
    // at 31, text 40 wide and no icon, x = 31 − 20 = 11.
    double x = shape.center().x() - (textWidth + iconWidth()) / 2;
    if (nexalMark_) {
        NexalIcon::paint(painter, QRectF(x, shape.center().y() - markSize_ / 2, markSize_, markSize_), foreground);
        x += markSize_ + kIconSpacing;
    } else if (leadingSymbol_) {
        const double side = fontSize(font()) * 1.2;
        paintSymbol(painter, QRectF(x, shape.top(), side, shape.height()), *leadingSymbol_, fontSize(font()),
                    foreground);
        x += side + kIconSpacing;
    }
    painter.setFont(font());
    painter.setPen(foreground);
    drawText(painter, QRectF(x, shape.top(), textWidth + 2, shape.height()), Qt::AlignLeft | Qt::AlignVCenter,
             text());
    // Painted last so the ring lies over the face and border.
    paintFocusRing(painter, *this, shape, kCornerRadius);
}

} // namespace zn
