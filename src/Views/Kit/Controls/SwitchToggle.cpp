/*
 * A checkable switch whose knob_ value runs from 0 (off) to 1 (on). Both paths that change the
 * check state start a spring towards the new state: checkStateSet covers setChecked, and
 * nextCheckState covers clicks and keys. paintEvent reads the value to place the knob and to fade
 * the track from the neutral fill to the accent.
 */
#include "Views/Kit/Controls/SwitchToggle.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Motion/AnimatedValue.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Surfaces/ShadowPainter.h"
#include "Views/Kit/Theme/SchemeColors.h"

#include <QPainter>

namespace zn {

namespace {
constexpr double kKnobInset = 2;
} // namespace

SwitchToggle::SwitchToggle(QWidget* parent) : QAbstractButton(parent), knob_(new AnimatedValue(this, 0)) {
    setCheckable(true);
    setFixedSize(kSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void SwitchToggle::checkStateSet() {
    moveKnob();
}

void SwitchToggle::nextCheckState() {
    // The base class toggles first, so isChecked already reads the new state when moveKnob runs.
    QAbstractButton::nextCheckState();
    moveKnob();
}

void SwitchToggle::moveKnob() {
    knob_->animateTo(isChecked() ? 1 : 0, Timing::springy(0.35, 0.78));
}

// Any point in the widget presses the switch.
bool SwitchToggle::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void SwitchToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = colorScheme(*this);
    const QRectF track = QRectF(rect());
    const double on = knob_->value();
    const QColor off = withOpacity(platformColor(PlatformColor::primaryLabel, scheme), byScheme(scheme, 0.2, 0.12));
    QColor accent = schemeAccent(scheme);
    if (!isEnabled())
        accent = withOpacity(accent, 0.45);
    // The track fades from the neutral fill to the accent as the knob travels.
    fillRoundedRect(painter, track, capsuleRadius(track), off);
    // The spring can overshoot past 0 or 1, so the opacity is clamped, while the knob's position
    // below uses the raw value and visibly overshoots.
    fillRoundedRect(painter, track, capsuleRadius(track), withOpacity(accent, std::clamp(on, 0.0, 1.0)));

    // Example: a 38 by 22 track gives an 18 side and 38 − 4 − 18 = 16 of travel; at 0.5 the knob's
    // left edge is 2 + 8 = 10.
    const double side = track.height() - 2 * kKnobInset;
    const double travel = track.width() - 2 * kKnobInset - side;
    const QRectF knob(kKnobInset + travel * on, kKnobInset, side, side);
    paintRoundedShadow(painter, knob, side / 2, ShadowSpec{1.5, QPointF(0, 0.5), QColor(0, 0, 0, 60)});
    fillRoundedRect(painter, knob, side / 2, QColor(255, 255, 255, isEnabled() ? 255 : 200));
    // The ring follows the track's capsule shape.
    paintFocusRing(painter, *this, track, capsuleRadius(track));
}

} // namespace zn
