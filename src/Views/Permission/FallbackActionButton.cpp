/*
 * Paints a button with a tinted icon tile next to a bold title and a smaller subtitle, on a
 * rounded control-background face. The size comes from the wider of the two texts. The minimum
 * size equals the preferred size, so layouts are asked not to shrink it below room for both texts.
 * While pressed, everything is painted at reduced opacity, and the focus ring is drawn last.
 */
#include "Views/Permission/FallbackActionButton.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Surfaces/IconTile.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/TextDrawing.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zn {

namespace {

constexpr double kPaddingX = 10;
constexpr double kPaddingY = 8;
constexpr double kTileSide = 30;
constexpr double kSpacing = 10;
constexpr double kCorner = 8;

QFont titleFont() {
    return systemFont(12.5, QFont::DemiBold);
}

QFont subtitleFont() {
    return systemFont(10.5);
}

} // namespace

FallbackActionButton::FallbackActionButton(std::string systemName, const QString& title, const QString& subtitle,
                                           QWidget* parent)
    : QAbstractButton(parent), systemName_(std::move(systemName)), subtitle_(subtitle) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize FallbackActionButton::sizeHint() const {
    const double textWidth = std::max(TextMetrics(titleFont()).horizontalAdvance(text()),
                                      TextMetrics(subtitleFont()).horizontalAdvance(subtitle_));
    // With texts 120 and 90 px wide, the size is ceil(10+10+30+10+120) = 180 by 8+8+30 = 46.
    return {static_cast<int>(std::ceil(2 * kPaddingX + kTileSide + kSpacing + textWidth)),
            static_cast<int>(2 * kPaddingY + kTileSide)};
}

QSize FallbackActionButton::minimumSizeHint() const {
    return sizeHint();
}

void FallbackActionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ColorScheme scheme = colorScheme(*this);
    // The opacity applies to everything painted after it: the face, the tile, the texts and the
    // focus ring.
    if (isDown())
        painter.setOpacity(0.7);
    const QRectF face(rect());
    fillRoundedRect(painter, face, kCorner, platformColor(PlatformColor::controlBackground, scheme));
    strokeRoundedBorder(painter, face, kCorner,
                        withOpacity(platformColor(PlatformColor::primaryLabel, scheme), 0.08), 0.5);

    const QRectF tile(kPaddingX, (height() - kTileSide) / 2, kTileSide, kTileSide);
    // The tile's tint depends on the colour scheme.
    IconTile::paint(painter, tile, scheme, systemName_, qColor(byScheme(scheme, Tint::darkGold, Tint::blue)), 7);

    const TextMetrics title(titleFont());
    const TextMetrics subtitle(subtitleFont());
    const double left = tile.right() + kSpacing;
    // The text spans from the tile to the right padding, and both lines elide to this width.
    const double width = face.width() - left - kPaddingX;
    // Centres the title and subtitle as one block with a 1 px gap; a height of 46 with lines of 16
    // and 13 gives top = (46−16−1−13)/2 = 8.
    const double top = (height() - title.height() - 1 - subtitle.height()) / 2;
    painter.setFont(titleFont());
    painter.setPen(platformColor(PlatformColor::primaryLabel, scheme));
    drawText(painter, QRectF(left, top, width, title.height()), Qt::AlignLeft | Qt::AlignVCenter,
             title.elidedText(text(), Qt::ElideRight, width));
    painter.setFont(subtitleFont());
    painter.setPen(platformColor(PlatformColor::secondaryLabel, scheme));
    drawText(painter, QRectF(left, top + title.height() + 1, width, subtitle.height()),
             Qt::AlignLeft | Qt::AlignVCenter, subtitle.elidedText(subtitle_, Qt::ElideRight, width));
    paintFocusRing(painter, *this, face, kCorner);
}

} // namespace zn
