/*
 * Adjusts the Fusion style for the kit. It lets widgets paint past their layout rectangle through
 * a stored margin property, and replaces check boxes, splitter handles and scroll bars with the
 * kit's drawing. As the application's style, it also filters every event in the application. Focus
 * changes go to noteFocusChange, and Return is handled through takeReturnAsSpace. setOverflow must
 * run on a widget before its layout rectangle can shrink; widgets without the property keep
 * Fusion's rectangles.
 */
#include "Views/Kit/Theme/KitStyle.h"

#include "Views/Kit/Controls/CheckBoxPainter.h"
#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Controls/ReturnActivation.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/SchemeColors.h"

#include <QApplication>
#include <QPainter>
#include <QEvent>
#include <QFocusEvent>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace zn {

namespace {
// A dynamic property that holds the overflow margins; an invalid property means none were ever
// set.
constexpr const char* kOverflowProperty = "zn_overflow";
constexpr int kScrollBarExtent = 11;
constexpr int kScrollHandleMinimum = 28;
constexpr double kDarkMenuEdgeOpacity = 0.2;
} // namespace

// QProxyStyle takes ownership of the Fusion base style it is given.
KitStyle::KitStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void KitStyle::polish(QApplication* application) {
    QProxyStyle::polish(application);
    // An application-wide filter sees the events of every object, so each widget's focus and key
    // events pass through eventFilter until unpolish removes it.
    application->installEventFilter(this);
}

void KitStyle::unpolish(QApplication* application) {
    application->removeEventFilter(this);
    QProxyStyle::unpolish(application);
}

bool KitStyle::eventFilter(QObject* watched, QEvent* event) {
    // Focus is noted before Return is examined. A true result from takeReturnAsSpace consumes the
    // event, and the base filter never sees it.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && watched->isWidgetType())
        noteFocusChange(*static_cast<QWidget*>(watched), *static_cast<QFocusEvent*>(event));
    if (takeReturnAsSpace(*watched, *event))
        return true;
    return QProxyStyle::eventFilter(watched, event);
}

void KitStyle::setOverflow(QWidget& widget, const QMargins& overflow) {
    // An unset widget reads as zero margins, so the isValid check still lets a first call with
    // zero margins store the property and take effect.
    if (KitStyle::overflow(widget) == overflow && widget.property(kOverflowProperty).isValid())
        return;
    widget.setProperty(kOverflowProperty, QVariant::fromValue(overflow));
    // Frames and buttons ask the style for their layout margins again on a style change.
    QEvent styleChange(QEvent::StyleChange);
    // The event is sent synchronously, so the widget has re-read its margins before updateGeometry
    // asks its layout to recompute.
    QApplication::sendEvent(&widget, &styleChange);
    widget.updateGeometry();
}

QMargins KitStyle::overflow(const QWidget& widget) {
    // On a widget without the property, value<QMargins>() yields zero margins.
    return widget.property(kOverflowProperty).value<QMargins>();
}

QRect KitStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    // The layout item rectangle is the widget rectangle minus its overflow. For example, a button
    // at 0,0 sized 120×40 with overflow (4,2,4,6) lays out as 112×32 at 4,2.
    if ((element == SE_FrameLayoutItem || element == SE_PushButtonLayoutItem) && widget && option &&
        widget->property(kOverflowProperty).isValid())
        return option->rect.marginsRemoved(overflow(*widget));
    return QProxyStyle::subElementRect(element, option, widget);
}

int KitStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
    if (hint == SH_TabBar_Alignment)
        return Qt::AlignHCenter;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        // Indicators are sized to the kit's check box side, so paintCheckBox fills exactly the
        // square the indicator is given.
        return static_cast<int>(kCheckBoxSide);
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    case PM_ScrollBarSliderMin:
        return kScrollHandleMinimum;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    // Controls draw the kit's focus ring themselves (FocusRing.h), never the dotted rectangle.
    if (element == PE_FrameFocusRect)
        return;
    if (element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck) {
        // State_NoChange is tested first: a partially checked box wins over State_On.
        const Qt::CheckState state = option->state & State_NoChange ? Qt::PartiallyChecked
                                     : option->state & State_On     ? Qt::Checked
                                                                    : Qt::Unchecked;
        paintCheckBox(*painter, QRectF(option->rect), state, option->state & State_Enabled,
                      colorScheme(option->palette));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // The hairline is drawn after Fusion's panel so that it lies on top of the darker edge.
    if (element == PE_PanelMenu && colorScheme(option->palette) == ColorScheme::dark) {
        // Fusion edges a menu a shade darker than its ground, which the dark cards under it swallow; a light
        // hairline over that edge keeps the menu apart from them.
        painter->save();
        painter->setPen(withOpacity(Qt::white, kDarkMenuEdgeOpacity));
        painter->setBrush(Qt::NoBrush);
        // Shrinking by one pixel on the right and bottom keeps the one-pixel pen's far edges
        // inside the panel.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

void KitStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    if (element != CE_Splitter) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect area = option->rect;
    const QColor line = platformColor(PlatformColor::separator, colorScheme(option->palette));
    // A horizontal splitter's handle stands upright between its columns.
    if (option->state & State_Horizontal)
        painter->fillRect(QRect(area.center().x(), area.top(), 1, area.height()), line);
    else
        painter->fillRect(QRect(area.left(), area.center().y(), area.width(), 1), line);
}

QRect KitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                               const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect groove = bar->rect;
    const int length = horizontal ? groove.width() : groove.height();
    const int range = bar->maximum - bar->minimum;
    // The handle takes the share of the groove that one page is of the whole. For example, a
    // length of 400 with range 900 and page step 100 gives 100·400/1000 = 40. qint64 keeps the
    // product from overflowing.
    int handle = range > 0 ? static_cast<int>(static_cast<qint64>(bar->pageStep) * length / (range + bar->pageStep))
                           : length;
    // The minimum is capped at the length, so a groove shorter than 28 pixels gets a handle as
    // long as itself, for example 20 for 20.
    handle = std::clamp(handle, std::min(kScrollHandleMinimum, length), length);
    // The handle's start is mapped into the free span length − handle, which is 360 for the
    // 40-pixel handle in 400. upsideDown reverses the mapping.
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - handle,
                                              bar->upsideDown);
    const QRect slider = horizontal ? QRect(groove.left() + start, groove.top(), handle, groove.height())
                                    : QRect(groove.left(), groove.top() + start, groove.width(), handle);
    switch (subControl) {
    case SC_ScrollBarSlider:
        return slider;
    case SC_ScrollBarGroove:
        return groove;
    case SC_ScrollBarSubPage:
        return horizontal ? QRect(groove.left(), groove.top(), start, groove.height())
                          : QRect(groove.left(), groove.top(), groove.width(), start);
    case SC_ScrollBarAddPage:
        // The add page runs from the pixel after the slider to the groove's end, so the two pages
        // and the slider tile the groove.
        return horizontal ? QRect(slider.right() + 1, groove.top(), groove.right() - slider.right(), groove.height())
                          : QRect(groove.left(), slider.bottom() + 1, groove.width(), groove.bottom() - slider.bottom());
    default:
        // Every other sub-control, including the line arrows, gets an empty rectangle, so the bar
        // has no arrow buttons to hit.
        return {};
    }
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const ColorScheme scheme = colorScheme(option->palette);
    // The handle darkens while hovered or pressed: opacity 0.42 instead of 0.26.
    const bool active = option->state & (State_MouseOver | State_Sunken);
    const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
    // Only the handle is painted, with no groove. Insetting 2.5 on each side turns the 11-pixel
    // bar extent into a 6-pixel-wide handle.
    const QRectF handle = QRectF(slider).adjusted(2.5, 2.5, -2.5, -2.5);
    fillRoundedRect(*painter, handle, capsuleRadius(handle),
                    withOpacity(platformColor(PlatformColor::primaryLabel, scheme), active ? 0.42 : 0.26));
}

} // namespace zn
