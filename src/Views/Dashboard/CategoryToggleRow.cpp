/*
 * A button row for one category that ticks or clears all of that category's items in AppState. It
 * caches the category, item count and total size from a CategoryResult through setResult. It reads
 * the checked state from AppState each time it paints or toggles, by comparing the selected count
 * with the cached count. The check box, category tile, trailing size, name and item count are all
 * painted by hand.
 */
#include "Views/Dashboard/CategoryToggleRow.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "ViewModels/AppState.h"
#include "Views/Dashboard/DashboardFormat.h"
#include "Views/Dashboard/ResultRowPainting.h"
#include "Views/Kit/Controls/CheckBoxPainter.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/TextDrawing.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QPainter>

namespace zn {

namespace {
constexpr double kHorizontalPadding = 16;
constexpr double kVerticalPadding = 10;
constexpr double kBoxToLabel = 6;
constexpr double kTile = 28;
constexpr double kSpacing = 12;
constexpr double kNameToCount = 1;

QFont nameFont() {
    return systemFont(13.5, QFont::DemiBold);
}
QFont countFont() {
    return systemFont(11.5);
}

} // namespace

CategoryToggleRow::CategoryToggleRow(AppState& state, const CategoryResult& result, QWidget* parent)
    : QAbstractButton(parent), state_(state), category_(result.category) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Reached with Tab only; a mouse click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setResult(result);
    // A click, or any other activation QAbstractButton turns into clicked, flips the whole
    // category.
    connect(this, &QAbstractButton::clicked, this, &CategoryToggleRow::toggle);
}

void CategoryToggleRow::setResult(const CategoryResult& result) {
    category_ = result.category;
    // Must be refreshed whenever the results change, as isAllSelected compares against this cached
    // count.
    itemCount_ = result.items.size();
    totalSize_ = result.totalSize;
    setAccessibleName(QString::fromUtf8(displayName(category_)));
    update();
}

void CategoryToggleRow::setShowsDivider(bool shows) {
    showsDivider_ = shows;
    update();
}

bool CategoryToggleRow::isAllSelected() const {
    // With zero items and zero selected this is true, so a toggle then deselects.
    return static_cast<std::size_t>(state_.selectedCountInCategory(category_)) == itemCount_;
}

QString CategoryToggleRow::itemsCountText() const {
    return dashboard::itemsCountText(itemCount_);
}

void CategoryToggleRow::toggle() {
    // Anything less than all selected becomes all selected, and a full selection becomes empty.
    if (isAllSelected())
        state_.deselectAllInCategory(category_);
    else
        state_.selectAllInCategory(category_);
    // Repaints because the check box state comes from AppState and is not held in the row.
    update();
}

QSize CategoryToggleRow::sizeHint() const {
    // Height is 2 × 10 + 28 = 48; the width of 360 is only a preference, as the policy expands
    // horizontally.
    return {360, static_cast<int>(2 * kVerticalPadding + kTile)};
}

void CategoryToggleRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = colorScheme(*this);
    const QRectF content =
        QRectF(rect()).adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    const QRectF box(content.left(), content.center().y() - kCheckBoxSide / 2, kCheckBoxSide, kCheckBoxSide);
    paintCheckBox(painter, box, isAllSelected() ? Qt::Checked : Qt::Unchecked, isEnabled(), scheme);
    paintCheckBoxFocusRing(painter, *this, box);

    const QRectF tile(box.right() + kBoxToLabel, content.center().y() - kTile / 2, kTile, kTile);
    resultRow::paintTile(painter, tile, category_, scheme);
    // The trailing size reports the width it took, and the text column ends kSpacing before it.
    const double sizeWidth = resultRow::paintTrailingBytes(painter, content, totalSize_, scheme);

    const double left = tile.right() + kSpacing;
    const double width = content.right() - sizeWidth - kSpacing - left;
    const TextMetrics nameMetrics(nameFont());
    const TextMetrics countMetrics(countFont());
    // Centres the name line, the 1-point gap and the count line as one block on the content's
    // middle.
    const double top =
        content.center().y() - (nameMetrics.height() + kNameToCount + countMetrics.height()) / 2;
    painter.setFont(nameFont());
    painter.setPen(platformColor(PlatformColor::primaryLabel, scheme));
    drawText(painter, QRectF(left, top, width, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
             nameMetrics.elidedText(QString::fromUtf8(displayName(category_)), Qt::ElideRight, width));
    painter.setFont(countFont());
    painter.setPen(platformColor(PlatformColor::secondaryLabel, scheme));
    drawText(painter, QRectF(left, top + nameMetrics.height() + kNameToCount, width, countMetrics.height()),
             Qt::AlignLeft | Qt::AlignVCenter, itemsCountText());
    // Only when the owner asked for it, so a list can leave the divider off its last row.
    if (showsDivider_)
        resultRow::paintDivider(painter, QRectF(rect()), scheme);
}

} // namespace zn
