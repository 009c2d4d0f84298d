/*
 * Paints one sidebar entry as a custom button: an icon tile at the left, an optional badge capsule
 * at the right, and the label elided into the space left between them. setSelected and setBadge
 * only store state and ask for a repaint, and paintEvent reads that state on each paint. The
 * selected state adds an accent fill and border, and it also recolours the icon and the badge.
 * Size hints are built from the same padding constants that the painting uses. hitButton limits
 * presses to the rounded shape.
 */
#include "Views/MainWindow/SidebarRow.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Surfaces/IconTile.h"
#include "Views/Kit/Surfaces/NexalIconTile.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/MonospacedDigits.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/TextDrawing.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QPainter>
#include <QPainterPath>

namespace zn {

namespace {

constexpr double kCornerRadius = 11;
constexpr double kPaddingX = 10;
constexpr double kTileSize = 28;
constexpr double kTileCorner = 8;
constexpr double kSpacing = 12;
constexpr double kBadgePaddingX = 8;
constexpr double kBadgePaddingY = 3;
constexpr double kMinimumGap = 8;

// Selection makes the label heavier, but sizeHint always measures with the selected weight, so the
// hint does not change when the selection does.
QFont labelFont(bool selected) {
    return systemFont(13.5, selected ? QFont::DemiBold : QFont::Normal);
}

QFont badgeFont() {
    return systemFont(11.5, QFont::DemiBold);
}

} // namespace

SidebarRow::SidebarRow(Definition definition, QWidget* parent) : QAbstractButton(parent), definition_(std::move(definition)) {
    setText(definition_.label);
    setAccessibleName(definition_.label);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarRow::setSelected(bool selected) {
    // Equal values return early, so setting the same state again causes no repaint.
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

void SidebarRow::setBadge(std::optional<QString> badge) {
    if (badge == badge_)
        return;
    badge_ = std::move(badge);
    update();
}

QColor SidebarRow::iconColor() const {
    const ColorScheme scheme = colorScheme(*this);
    return selected_ ? schemeAccent(scheme) : definition_.tint.resolve(scheme);
}

QSize SidebarRow::sizeHint() const {
    // For example, a label 60 px wide gives 10+10+28+12+60+8 = 128 px; the height is always the
    // fixed kHeight.
    const double label = TextMetrics(labelFont(true)).horizontalAdvance(text());
    return {static_cast<int>(2 * kPaddingX + kTileSize + kSpacing + label + kMinimumGap), kHeight};
}

QSize SidebarRow::minimumSizeHint() const {
    // Only the paddings and the tile are needed, because the label may elide down to nothing.
    return {static_cast<int>(2 * kPaddingX + kTileSize), kHeight};
}

// Presses in the corners outside the 11 px rounding are not treated as hits.
bool SidebarRow::hitButton(const QPoint& position) const {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    return shape.contains(QPointF(position));
}

void SidebarRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ColorScheme scheme = colorScheme(*this);
    const QColor accent = schemeAccent(scheme);
    const QRectF shape(rect());

    if (selected_) {
        // byScheme picks one of two opacities for the fill and for the border, depending on the
        // colour scheme.
        fillRoundedRect(painter, shape, kCornerRadius, withOpacity(accent, byScheme(scheme, 0.2, 0.16)));
        strokeRoundedBorder(painter, shape, kCornerRadius, withOpacity(accent, byScheme(scheme, 0.34, 0.24)), 0.8);
    }

    const QRectF tile(kPaddingX, (shape.height() - kTileSize) / 2, kTileSize, kTileSize);
    if (definition_.usesNexalIcon)
        NexalIconTile::paint(painter, tile, scheme, iconColor(), kTileCorner);
    else
        IconTile::paint(painter, tile, scheme, definition_.icon, iconColor(), kTileCorner);

    // `right` marks where the label must stop; a badge moves it further left.
    double right = shape.right() - kPaddingX;
    if (badge_) {
        const QFont font = badgeFont();
        painter.setFont(font);
        // The width is measured the same way drawMonospacedDigits draws it, so the text fits the
        // capsule. A text 20 px wide gives a capsule 36 px wide.
        const double textWidth = monospacedDigitsWidth(font, *badge_);
        const double height = TextMetrics(font).height() + 2 * kBadgePaddingY;
        const QRectF capsule(right - textWidth - 2 * kBadgePaddingX, (shape.height() - height) / 2,
                             textWidth + 2 * kBadgePaddingX, height);
        const QColor primary = platformColor(PlatformColor::primaryLabel, scheme);
        fillRoundedRect(painter, capsule, capsuleRadius(capsule),
                        selected_ ? withOpacity(accent, 0.16) : withOpacity(primary, 0.07));
        painter.setPen(selected_ ? accent : platformColor(PlatformColor::secondaryLabel, scheme));
        drawMonospacedDigits(painter, capsule, Qt::AlignCenter, *badge_);
        // Leaves kMinimumGap between the label and the capsule.
        right = capsule.left() - kMinimumGap;
    }

    const QFont font = labelFont(selected_);
    painter.setFont(font);
    painter.setPen(platformColor(PlatformColor::primaryLabel, scheme));
    const double left = tile.right() + kSpacing;
    // Clamped at zero, so a badge wider than the free space leaves an empty label rect instead of
    // a negative width.
    const QRectF label(left, 0, std::max(0.0, right - left), shape.height());
    drawText(painter, label, Qt::AlignLeft | Qt::AlignVCenter,
             TextMetrics(font).elidedText(text(), Qt::ElideRight, label.width()));
    paintFocusRing(painter, *this, shape, kCornerRadius);
}

} // namespace zn
