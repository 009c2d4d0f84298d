/*
 * Paints one file row from the FileListModel behind the index and reports a fixed row height. The
 * current row may get a tinted rounded shape and a focus ring, and then come the check box (ticked
 * per isSelected), the file symbol, a right-aligned size column and an optional date. The name and
 * path lines take the width that is left between the symbol and the date or size. A separator runs
 * under each row except the last.
 */
#include "Views/CategoryDetail/FileRowDelegate.h"

#include "Platform/core/Text/DateStyleFormatter.h"
#include "Views/CategoryDetail/FileIcon.h"
#include "Views/CategoryDetail/FileListModel.h"
#include "Views/Kit/Controls/CheckBoxPainter.h"
#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/DisplayText.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/Symbols.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QFontMetricsF>
#include <QPainter>

namespace zn {

namespace {

constexpr double kSpacing = 8;
constexpr double kSymbolFrameWidth = 20;
constexpr double kLineSpacing = 2;
constexpr double kCurrentRowCorner = 6;

void drawLine(QPainter& painter, const QRectF& frame, const QFont& font, const QColor& color,
              const QString& text, Qt::TextElideMode elide, Qt::Alignment alignment = Qt::AlignLeft) {
    painter.setFont(font);
    painter.setPen(color);
    // With Qt::ElideNone the text is drawn whole; otherwise it is shortened to the frame's width.
    const QString shown = QFontMetricsF(font).elidedText(text, elide, frame.width());
    painter.drawText(frame, alignment | Qt::AlignVCenter, shown);
}

// Where a row draws its check box.
QRectF checkBoxFrame(const QRect& row) {
    const double padding = FileRowDelegate::kHorizontalPadding;
    // QRect::center rounds down because bottom is top + height - 1; adding 0.5 moves the box
    // toward the true middle, e.g. a row at top 0 with height 48 has center().y() 23, and the box
    // is centred at 23.5.
    return {row.left() + padding, row.center().y() + 0.5 - kCheckBoxSide / 2, kCheckBoxSide, kCheckBoxSide};
}

} // namespace

void FileRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const auto* model = qobject_cast<const FileListModel*>(index.model());
    // An index from any other model paints nothing.
    if (!model)
        return;
    const CleanableItem& item = model->itemAt(index.row());
    const ColorScheme scheme = colorScheme(option.palette);
    const QRect row = option.rect;

    // Saved here and restored at the end, so the hints, fonts and pens set below do not leak into
    // the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    // The row the keyboard acts on (Space ticks it) is drawn while the keyboard has put the focus on the list.
    if (option.state & QStyle::State_HasFocus && option.widget && showsFocusRing(*option.widget)) {
        // Inset 4 horizontally and 2 vertically, so the current row's shape stays clear of its
        // neighbours.
        const QRectF shape = QRectF(row).adjusted(4, 2, -4, -2);
        fillRoundedRect(*painter, shape, kCurrentRowCorner,
                        withOpacity(schemeAccent(scheme), byScheme(scheme, 0.16, 0.1)));
        paintFocusRing(*painter, shape, kCurrentRowCorner, scheme);
    }

    const QRectF box = checkBoxFrame(row);
    paintCheckBox(*painter, box, model->isSelected(index.row()) ? Qt::Checked : Qt::Unchecked, true, scheme);

    double x = box.right() + kSpacing;
    const QRectF symbol(x, row.top(), kSymbolFrameWidth, row.height());
    paintSymbol(*painter, symbol, fileIconSymbol(item.name, item.path), 15,
                platformColor(PlatformColor::secondaryLabel, scheme));
    x = symbol.right() + kSpacing;

    // QRect::right() is left + width - 1, so the +1 gives the row's true right edge before the
    // padding is taken off.
    double right = row.right() + 1 - kHorizontalPadding;
    const QRectF size(right - kSizeColumnWidth, row.top(), kSizeColumnWidth, row.height());
    drawLine(*painter, size, textFont(TextStyle::callout, QFont::Medium),
             platformColor(PlatformColor::primaryLabel, scheme), bytesText(item.size), Qt::ElideNone,
             Qt::AlignRight);
    right = size.left() - kSpacing;

    // Without a modification date, the name and path lines extend up to the size column.
    if (item.lastModified) {
        const QFont font = textFont(TextStyle::caption);
        const QString date = QString::fromStdString(longDateText(*item.lastModified));
        // The frame is the measured advance plus one pixel, and the right limit for the name then
        // moves left by that width plus the spacing.
        const double width = QFontMetricsF(font).horizontalAdvance(date) + 1;
        drawLine(*painter, QRectF(right - width, row.top(), width, row.height()), font,
                 platformColor(PlatformColor::secondaryLabel, scheme), date, Qt::ElideNone, Qt::AlignRight);
        right -= width + kSpacing;
    }

    const QFont nameLineFont = nameFont(TextStyle::body);
    const QFont pathFont = nameFont(TextStyle::caption);
    const double nameHeight = QFontMetricsF(nameLineFont).height();
    const double pathHeight = QFontMetricsF(pathFont).height();
    // Centres the name line, the gap and the path line as one block, e.g. a row of 52 with lines
    // of 17 and 14 and a gap of 2 starts at top + 9.5.
    const double top = row.top() + (row.height() - nameHeight - kLineSpacing - pathHeight) / 2;
    // Clamped at zero, so a row too narrow for the columns gets an empty text frame rather than a
    // negative one.
    const double width = std::max(0.0, right - kSpacing - x);
    drawLine(*painter, QRectF(x, top, width, nameHeight), nameLineFont,
             platformColor(PlatformColor::primaryLabel, scheme), shownText(item.name), Qt::ElideMiddle);
    drawLine(*painter, QRectF(x, top + nameHeight + kLineSpacing, width, pathHeight), pathFont,
             platformColor(PlatformColor::tertiaryLabel, scheme), shownText(item.path), Qt::ElideMiddle);

    // Antialiasing is turned off so the one-pixel separator stays crisp; it starts where the
    // symbol starts, past the check box.
    if (index.row() + 1 < model->rowCount()) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(platformColor(PlatformColor::separator, scheme), 1));
        painter->drawLine(QPointF(box.right() + kSpacing, row.bottom()),
                          QPointF(row.right() + 1 - kHorizontalPadding, row.bottom()));
    }
    painter->restore();
}

QSize FileRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Every row is kRowHeight tall and takes the width it is offered.
    return {option.rect.width(), kRowHeight};
}

} // namespace zn
