/*
 * Paints a whole file row by hand: check box, the file's icon or a folder or document glyph, the
 * name over the elided full path, and a right-aligned size. Only hover accessories are real child
 * widgets. A stretch pushes them right, and the layout's right margin, which setSize recomputes,
 * holds them clear of the size. The hover_ animation drives both the background highlight and,
 * through fadeAccessories, the accessories' opacity. textFrame ends the text before any visible
 * accessory. Clicks, Space and the setters change the check state, but only toggle emits toggled.
 */
#include "Views/Kit/Lists/CheckableFileRow.h"

#include "Platform/core/Text/ByteCountFormatter.h"
#include "Platform/core/Files/PathText.h"
#include "Platform/qt/FileIcons.h"
#include "Views/Kit/Controls/CheckBoxPainter.h"
#include "Views/Kit/Controls/ReturnActivation.h"
#include "Views/Kit/Motion/WidgetOpacity.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/DisplayText.h"
#include "Views/Kit/Theme/MonospacedDigits.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/Symbols.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace zn {

namespace {

// Inset of the contents from each side: the highlight's 4 px inset plus 6 more, so 10 px.
constexpr double kHorizontalPadding = 4 + 6;
constexpr double kIconSide = 16;
constexpr double kSpacing = 8;

} // namespace

CheckableFileRow::CheckableFileRow(std::string path, QWidget* parent)
    : QWidget(parent), path_(std::move(path)), name_(shownText(PathText::lastPathComponent(path_))),
      fullPath_(shownText(path_)), accessories_(new QHBoxLayout), hover_(this, 0) {
    // Each animation step re-fades the accessories, so their opacity tracks hover_ frame by frame.
    connect(&hover_, &AnimatedValue::changed, this, &CheckableFileRow::fadeAccessories);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    letReturnActAsSpace(*this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the accessories to the right end, just before the space setSize reserves.
    layout->addStretch(1);
    accessories_->setSpacing(6);
    layout->addLayout(accessories_);
    setToolTip(fullPath_);
}

void CheckableFileRow::setChecked(bool checked) {
    // Each setter returns early on an unchanged value, so repeated calls cost no repaint.
    if (checked == checked_)
        return;
    checked_ = checked;
    update();
}

void CheckableFileRow::setCheckEnabled(bool enabled) {
    if (enabled == checkEnabled_)
        return;
    checkEnabled_ = enabled;
    update();
}

void CheckableFileRow::setSize(std::optional<std::int64_t> size) {
    if (size == size_)
        return;
    size_ = size;
    sizeText_ = size ? QString::fromStdString(formatByteCount(*size)) : QString();
    // The accessories sit just before the size.
    const int sizeWidth =
        size ? qCeil(monospacedDigitsWidth(textFont(TextStyle::body), sizeText_)) + int(kSpacing) : 0;
    // Example: a size text 40.3 px wide gives ceil = 41, plus 8 spacing = 49. The right margin is
    // then 10 + 49 = 59, or just 10 without a size.
    layout()->setContentsMargins(0, 0, int(kHorizontalPadding) + sizeWidth, 0);
    update();
}

void CheckableFileRow::setFolder(bool folder) {
    if (folder == isFolder_)
        return;
    isFolder_ = folder;
    update();
}

void CheckableFileRow::addHoverAccessory(QWidget* accessory) {
    // An accessory added mid-hover or mid-fade joins at the current opacity; otherwise it starts
    // hidden.
    accessory->setVisible(hovering_ || hover_.value() > 0);
    setWidgetOpacity(*accessory, hover_.value());
    accessories_->addWidget(accessory);
}

void CheckableFileRow::toggle() {
    // A disabled row ignores toggling. Unlike setChecked, this path emits toggled.
    if (!checkEnabled_)
        return;
    checked_ = !checked_;
    update();
    emit toggled(checked_);
}

QSize CheckableFileRow::sizeHint() const {
    return {360, fixedHeight};
}

QSize CheckableFileRow::minimumSizeHint() const {
    return {160, fixedHeight};
}

QRectF CheckableFileRow::textFrame() const {
    const double left = kHorizontalPadding + kCheckBoxSide + kSpacing + kIconSide + kSpacing;
    double right = width() - kHorizontalPadding;
    if (size_)
        right -= monospacedDigitsWidth(textFont(TextStyle::body), sizeText_) + kSpacing;
    // Only visible accessories narrow the text, which stops 8 px before the leftmost one. Because
    // a fading accessory stays visible, the text stays narrowed until the fade ends.
    for (int i = 0; i < accessories_->count(); ++i)
        if (QWidget* accessory = accessories_->itemAt(i)->widget(); accessory && accessory->isVisible())
            right = std::min<double>(right, accessory->x() - kSpacing);
    // On a very narrow row the width clamps to zero instead of going negative.
    return QRectF(left, 0, std::max(0.0, right - left), height());
}

void CheckableFileRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = colorScheme(*this);
    const QRectF bounds = QRectF(rect()).adjusted(4, 2, -4, -2);
    // The highlight's alpha is 0.04 times the hover value, so halfway through the fade it is 0.02.
    if (hover_.value() > 0)
        fillRoundedRect(
            painter, bounds, 6,
            withOpacity(platformColor(PlatformColor::primaryLabel, scheme), 0.04 * hover_.value()));

    double x = kHorizontalPadding;
    const double middle = height() / 2.0;
    const QRectF box(x, middle - kCheckBoxSide / 2, kCheckBoxSide, kCheckBoxSide);
    paintCheckBox(painter, box, checked_ ? Qt::Checked : Qt::Unchecked, checkEnabled_ && isEnabled(), scheme);
    paintCheckBoxFocusRing(painter, *this, box);
    x += kCheckBoxSide + kSpacing;

    const QRectF iconFrame(x, middle - kIconSide / 2, kIconSide, kIconSide);
    // A null icon falls back to the glyph. When the icon loads later, the row is repainted from
    // outside.
    const QIcon icon = FileIcons::shared().fileIcon(path_);
    if (!icon.isNull())
        icon.paint(&painter, iconFrame.toRect());
    else
        paintSymbol(painter, iconFrame, isFolder_ ? "folder" : "doc", 13,
                    byScheme(scheme, qColor(Tint::darkBlue), qColor(Tint::blue)));

    const QRectF text = textFrame();
    const QFont nameLineFont = nameFont(TextStyle::body);
    const QFont pathFont = nameFont(TextStyle::caption);
    const QFontMetricsF nameMetrics(nameLineFont);
    const QFontMetricsF pathMetrics(pathFont);
    // Name line, a 2 px gap and the path line form one block, centred on the row's middle.
    const double lines = nameMetrics.height() + 2 + pathMetrics.height();
    const double top = middle - lines / 2;
    painter.setFont(nameLineFont);
    painter.setPen(platformColor(PlatformColor::primaryLabel, scheme));
    painter.drawText(QRectF(text.left(), top, text.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(name_, Qt::ElideRight, text.width()));
    painter.setFont(pathFont);
    painter.setPen(platformColor(PlatformColor::tertiaryLabel, scheme));
    painter.drawText(QRectF(text.left(), top + nameMetrics.height() + 2, text.width(), pathMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, pathMetrics.elidedText(fullPath_, Qt::ElideMiddle, text.width()));

    if (size_) {
        painter.setFont(textFont(TextStyle::body));
        painter.setPen(platformColor(PlatformColor::secondaryLabel, scheme));
        // The size is right-aligned at the same 10 px inset that setSize reserved room for.
        drawMonospacedDigits(painter, QRectF(0, 0, width() - kHorizontalPadding, height()),
                             Qt::AlignRight | Qt::AlignVCenter, sizeText_);
    }
}

void CheckableFileRow::setHovering(bool hovering) {
    if (hovering == hovering_)
        return;
    hovering_ = hovering;
    // fadeAccessories runs at once, so entering shows the accessories immediately at opacity 0,
    // and they fade in over 150 ms.
    hover_.animateTo(hovering ? 1 : 0, Timing::easeInOut(std::chrono::milliseconds(150)));
    fadeAccessories();
    update();
}

void CheckableFileRow::fadeAccessories() {
    // The accessories come in at once, transparent, and leave only once they have faded out.
    const double opacity = std::clamp(hover_.value(), 0.0, 1.0);
    for (int i = 0; i < accessories_->count(); ++i)
        if (QWidget* accessory = accessories_->itemAt(i)->widget()) {
            setWidgetOpacity(*accessory, opacity);
            // While leaving, an accessory stays visible until its opacity reaches 0, and only then
            // hides.
            accessory->setVisible(hovering_ || opacity > 0);
        }
}

void CheckableFileRow::enterEvent(QEnterEvent*) {
    setHovering(true);
}

void CheckableFileRow::leaveEvent(QEvent*) {
    setHovering(false);
}

void CheckableFileRow::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the row toggles, so pressing and dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}

void CheckableFileRow::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is ignored, so holding Space toggles only once.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        toggle();
    else
        QWidget::keyPressEvent(event);
}

void CheckableFileRow::contextMenuEvent(QContextMenuEvent* event) {
    // The row only reports the global position and builds no menu itself.
    emit contextMenuRequested(event->globalPos());
}

} // namespace zn
