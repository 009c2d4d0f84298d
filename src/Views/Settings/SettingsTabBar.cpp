/*
 * A tab bar that paints every tab itself: a rounded highlight for the current tab, a fainter one
 * for the hovered tab, then an icon above the label. Each tab's symbol name is stored in its tab
 * data, and an empty name draws the product mark instead. Every tab reports the same size,
 * kTabSize.
 */
#include "Views/Settings/SettingsTabBar.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/NexalIcon.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/Symbols.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QPainter>

namespace zn {

namespace {
constexpr double kHighlightInset = 3;
// Room above the tabs, below the window's title bar.
constexpr double kTopMargin = 7;
constexpr double kIconSize = 18;
constexpr double kMarkSize = 15;
} // namespace

SettingsTabBar::SettingsTabBar(QWidget* parent) : QTabBar(parent) {
    // No base line and no stretching of tabs. The window draws its own separator under the bar.
    setDrawBase(false);
    setExpanding(false);
    setDocumentMode(true);
    setFont(textFont(TextStyle::footnote, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    // Hovering a tab lightens it.
    setAttribute(Qt::WA_Hover);
}

void SettingsTabBar::setTabSymbol(int index, const std::string& symbol) {
    // The symbol is kept in the tab's data slot, so it stays with the tab for paintEvent.
    setTabData(index, QString::fromStdString(symbol));
}

std::string SettingsTabBar::tabSymbol(int index) const {
    // A tab with no data gives an empty string, which paintEvent draws as the product mark.
    return tabData(index).toString().toStdString();
}

QSize SettingsTabBar::tabSizeHint(int) const {
    return kTabSize;
}

void SettingsTabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = colorScheme(*this);
    const QColor primary = platformColor(PlatformColor::primaryLabel, scheme);
    const QColor secondary = platformColor(PlatformColor::secondaryLabel, scheme);
    const QColor accent = schemeAccent(scheme);
    // The pointer is read fresh on each paint, so the hover highlight follows the repaints that
    // WA_Hover triggers.
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    for (int index = 0; index < count(); ++index) {
        const QRectF cell =
            QRectF(tabRect(index))
                .adjusted(kHighlightInset, kHighlightInset + kTopMargin, -kHighlightInset, -kHighlightInset);
        const bool selected = index == currentIndex();
        if (selected)
            fillRoundedRect(painter, cell, 8, withOpacity(primary, byScheme(scheme, 0.12, 0.07)));
        else if (underMouse() && tabRect(index).contains(pointer))
            fillRoundedRect(painter, cell, 8, withOpacity(primary, 0.04));

        const QColor foreground = selected ? accent : secondary;
        // The icon sits in a 24 × 22 frame, centred horizontally and 6 px below the cell's top.
        const QRectF iconFrame(cell.center().x() - 12, cell.top() + 6, 24, 22);
        const std::string symbol = tabSymbol(index);
        if (symbol.empty()) {
            // The product mark takes the tab's colour, as the platform draws a tab's image as a template.
            QRectF mark(0, 0, kMarkSize + 3, kMarkSize + 3);
            mark.moveCenter(iconFrame.center());
            NexalIcon::paint(painter, mark, foreground);
        } else {
            // A named symbol is drawn in the accent colour when selected and in the secondary
            // colour otherwise.
            paintSymbol(painter, iconFrame, symbol, kIconSize, foreground);
        }
        painter.setFont(font());
        painter.setPen(selected ? primary : secondary);
        // The label sits in a 16 px band, 3 px under the icon frame.
        painter.drawText(QRectF(cell.left(), iconFrame.bottom() + 3, cell.width(), 16),
                         Qt::AlignHCenter | Qt::AlignTop, tabText(index));
        // The arrows move between the tabs: the chosen one carries the bar's focus.
        if (selected)
            paintFocusRing(painter, *this, cell, 8);
    }
}

} // namespace zn
