/*
 * A checkable button drawn as a round indicator, followed by a label with a smaller caption under
 * it. Auto-exclusivity makes checking one option uncheck its sibling options under the same
 * parent. sizeHint and paintEvent use the same fonts and spacing: the label line, kLineSpacing,
 * then the caption line, with the text starting after the indicator and its gap.
 */
#include "Views/Settings/RadioOption.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace zn {

namespace {
constexpr double kIndicatorSide = 14;
constexpr double kIndicatorSpacing = 8;
constexpr double kLineSpacing = 1;

QFont labelFont() {
    return textFont(TextStyle::body);
}

QFont captionFont() {
    return textFont(TextStyle::caption);
}
} // namespace

RadioOption::RadioOption(const QString& label, const QString& caption, QWidget* parent)
    : QAbstractButton(parent), caption_(caption) {
    setText(label);
    setCheckable(true);
    setAutoExclusive(true);
    // Only Tab gives focus, so clicking an option does not move keyboard focus to it.
    setFocusPolicy(Qt::TabFocus);
    // The height is fixed at the hint: two text lines.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize RadioOption::sizeHint() const {
    const QFontMetricsF label(labelFont());
    const QFontMetricsF caption(captionFont());
    // The width takes the wider of the label and the caption, plus the indicator and its gap.
    const double width = kIndicatorSide + kIndicatorSpacing +
                         std::max(label.horizontalAdvance(text()), caption.horizontalAdvance(caption_));
    // Each size is rounded up so no fractional pixel of text is clipped.
    return {static_cast<int>(std::ceil(width)),
            static_cast<int>(std::ceil(label.height() + kLineSpacing + caption.height()))};
}

void RadioOption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = colorScheme(*this);
    const QFontMetricsF label(labelFont());

    // The indicator sits on the label's line.
    const QRectF indicator(0.5, (label.height() - kIndicatorSide) / 2, kIndicatorSide, kIndicatorSide);
    if (isChecked()) {
        fillRoundedRect(painter, indicator, kIndicatorSide / 2, schemeAccent(scheme));
        // A 6 px white dot sits at the centre of the filled indicator.
        const QRectF dot = QRectF(0, 0, 6, 6).translated(indicator.center() - QPointF(3, 3));
        fillRoundedRect(painter, dot, 3, Qt::white);
    } else {
        // An unchecked indicator gets a scheme-dependent fill, and its border darkens from 0.28 to
        // 0.45 opacity while the button is held down.
        fillRoundedRect(painter, indicator, kIndicatorSide / 2,
                        byScheme(scheme, QColor(255, 255, 255, 20), QColor(255, 255, 255)));
        strokeRoundedBorder(
            painter, indicator, kIndicatorSide / 2,
            withOpacity(platformColor(PlatformColor::primaryLabel, scheme), isDown() ? 0.45 : 0.28), 1);
    }
    // The focus ring follows the indicator's round shape, not the whole row.
    paintFocusRing(painter, *this, indicator, kIndicatorSide / 2);

    const double textLeft = kIndicatorSide + kIndicatorSpacing;
    painter.setFont(labelFont());
    painter.setPen(platformColor(PlatformColor::primaryLabel, scheme));
    // The label fills the first line, centred vertically on the same height the indicator was
    // centred on.
    painter.drawText(QRectF(textLeft, 0, width() - textLeft, label.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.setFont(captionFont());
    painter.setPen(platformColor(PlatformColor::secondaryLabel, scheme));
    // The caption starts kLineSpacing below the label and uses the caption font's own line height.
    painter.drawText(QRectF(textLeft, label.height() + kLineSpacing, width() - textLeft,
                            QFontMetricsF(captionFont()).height()),
                     Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

} // namespace zn
