/*
 * Draws a table that selects whole rows and keeps Tab moving between controls. After the base view
 * paints, it outlines the current row with the kit's focus ring, but only when showsFocusRing
 * allows it.
 */
#include "Views/Kit/Lists/RowTable.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Theme/SchemeColors.h"

#include <QHeaderView>
#include <QPainter>

namespace zn {

namespace {
constexpr double kRingCorner = 6;
} // namespace

RowTable::RowTable(QWidget* parent) : QTableView(parent) {
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void RowTable::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !showsFocusRing(*this))
        return;
    // The position and height are in viewport coordinates, so the ring spans the visible width,
    // inset one pixel on each side.
    const int top = rowViewportPosition(current.row());
    const QRectF row(0, top, viewport()->width(), rowHeight(current.row()));
    QPainter painter(viewport());
    paintFocusRing(painter, row.adjusted(1, 0, -1, 0), kRingCorner, colorScheme(*this));
}

} // namespace zn
