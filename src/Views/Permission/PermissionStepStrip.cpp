/*
 * Paints three numbered steps side by side in one rounded strip, split by thin dividers, without
 * using child widgets. The height follows the width. Each cell's text column is what remains after
 * padding and the badge, each caption wraps to at most two lines, and heightForWidth takes the
 * tallest cell. sizeHint and minimumSizeHint ask that height at 496 and 300 px. paintEvent uses
 * the same static steps table, cell width and caption measure, so the height the layout grants
 * matches what is drawn.
 */
#include "Views/Permission/PermissionStepStrip.h"

#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/TextDrawing.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zn {

namespace {

constexpr double kStripPadding = 4;
constexpr double kCellPaddingX = 12;
constexpr double kCellPaddingY = 10;
constexpr double kBadgeSide = 18;
constexpr double kBadgeSpacing = 8;
constexpr double kTitleSpacing = 1;
constexpr double kDividerWidth = 0.5;
constexpr double kDividerInset = 6;
constexpr int kNaturalWidth = 496;

QFont titleFont() {
    return systemFont(11.5, QFont::DemiBold);
}

QFont captionFont() {
    return systemFont(10);
}

double cellWidth(double stripWidth) {
    // The three cells share the width left after two dividers. For example, (496 − 1) / 3 = 165.
    return (stripWidth - 2 * kDividerWidth) / 3;
}

double textWidth(double cell) {
    // For a 165 px cell this gives 165 − 24 − 18 − 8 = 115 px. The floor of 1 keeps a very narrow
    // strip from producing a zero or negative width.
    return std::max(1.0, cell - 2 * kCellPaddingX - kBadgeSide - kBadgeSpacing);
}

// The caption's height at a text width, never more than two lines. Lines are measured as the text layout
// sets them, each on a whole pixel: a little lower than the font's line spacing puts them, so a cut at
// twice that spacing would clip the second line's feet.
double captionHeight(const QString& caption, double width) {
    const TextMetrics metrics(captionFont());
    // A 1000 px tall column leaves the wrapping width, not the height, as the only limit on the
    // measured text.
    const QRectF column(0, 0, width, 1000);
    const QRectF wrapped = metrics.boundingRect(column, Qt::TextWordWrap, caption);
    // Two one-character lines measure the height of exactly two laid-out caption lines.
    const QRectF twoLines = metrics.boundingRect(column, 0, QStringLiteral("X\nX"));
    return std::min(wrapped.height(), twoLines.height());
}

} // namespace

PermissionStepStrip::PermissionStepStrip(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // With height-for-width on, layouts call heightForWidth, so a narrower strip can grow taller
    // as its captions wrap.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

const std::array<PermissionStepStrip::Step, 3>& PermissionStepStrip::steps() {
    // The table is built once on first use and shared by measuring and painting.
    static const std::array<Step, 3> table{{
        {QStringLiteral("Find Zelva Nexal"), QStringLiteral("Look for it in the list.")},
        {QStringLiteral("Turn it on"), QStringLiteral("Use Touch ID or your password if asked.")},
        {QStringLiteral("Done"), QStringLiteral("We'll try again automatically.")},
    }};
    return table;
}

int PermissionStepStrip::heightForWidth(int width) const {
    const double text = textWidth(cellWidth(width));
    const double titleHeight = TextMetrics(titleFont()).height();
    // Starting at the badge side keeps a cell at least as tall as its badge.
    double content = kBadgeSide;
    for (const Step& step : steps())
        content = std::max(content, titleHeight + kTitleSpacing + captionHeight(step.caption, text));
    // The strip padding and cell padding appear on both the top and bottom; (4 + 10) × 2 = 28 px
    // is added to the tallest content, then rounded up.
    return static_cast<int>(std::ceil(2 * (kStripPadding + kCellPaddingY) + content));
}

QSize PermissionStepStrip::sizeHint() const {
    return {kNaturalWidth, heightForWidth(kNaturalWidth)};
}

QSize PermissionStepStrip::minimumSizeHint() const {
    return {300, heightForWidth(300)};
}

void PermissionStepStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ColorScheme scheme = colorScheme(*this);
    const QRectF strip(rect());
    fillRoundedRect(painter, strip, 10, platformColor(PlatformColor::controlBackground, scheme));

    const double cell = cellWidth(strip.width());
    const QColor divider = withOpacity(platformColor(PlatformColor::primaryLabel, scheme), 0.08);
    double x = strip.left();
    for (std::size_t index = 0; index < steps().size(); ++index) {
        paintCell(painter, QRectF(x, strip.top() + kStripPadding, cell, strip.height() - 2 * kStripPadding),
                  static_cast<int>(index) + 1, steps()[index]);
        x += cell;
        // Dividers go only between cells, so two are drawn for three steps, matching cellWidth.
        if (index + 1 < steps().size()) {
            painter.fillRect(QRectF(x, strip.top() + kStripPadding + kDividerInset, kDividerWidth,
                                    strip.height() - 2 * (kStripPadding + kDividerInset)),
                             divider);
            // Each divider takes its 0.5 px, so the third cell ends at the strip's right edge.
            x += kDividerWidth;
        }
    }
}

void PermissionStepStrip::paintCell(QPainter& painter, const QRectF& cell, int number, const Step& step) const {
    const ColorScheme scheme = colorScheme(*this);
    const QRectF content = cell.adjusted(kCellPaddingX, kCellPaddingY, -kCellPaddingX, -kCellPaddingY);

    const QRectF badge(content.left(), content.top(), kBadgeSide, kBadgeSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(schemeAccent(scheme));
    painter.drawEllipse(badge);
    painter.setFont(systemFont(11, QFont::Bold));
    painter.setPen(Qt::white);
    // The badge shows the 1-based number passed in from the loop in paintEvent.
    drawText(painter, badge, Qt::AlignCenter, QString::number(number));

    const double left = badge.right() + kBadgeSpacing;
    // The text width comes from the cell width, as in heightForWidth, so the caption wraps here as
    // it did when measured.
    const double width = textWidth(cell.width());
    const double titleHeight = TextMetrics(titleFont()).height();
    painter.setFont(titleFont());
    painter.setPen(platformColor(PlatformColor::primaryLabel, scheme));
    // The title is kept to one line and elided on the right when it is too wide.
    drawText(painter, QRectF(left, content.top(), width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
             TextMetrics(titleFont()).elidedText(step.title, Qt::ElideRight, width));

    const QRectF caption(left, content.top() + titleHeight + kTitleSpacing, width, captionHeight(step.caption, width));
    painter.save();
    // The clip cuts the caption to the reserved height, so any third line is not drawn.
    painter.setClipRect(caption);
    painter.setFont(captionFont());
    painter.setPen(platformColor(PlatformColor::secondaryLabel, scheme));
    drawText(painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, step.caption);
    painter.restore();
}

} // namespace zn
