/*
 * A small up/down arrow control that holds an integer value within a StepRange. A left press picks
 * the upper or lower half and steps once. If the button is held, a timer repeats the step after
 * 400 ms and then every 60 ms until release. The Up and Down keys step once. setValue clamps,
 * ignores unchanged values, repaints and emits valueChanged, and each arrow dims at its end of the
 * range.
 */
#include "Views/Settings/SettingsStepper.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/ChevronPainter.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/SchemeColors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace zn {

namespace {
constexpr int kWidth = 16;
constexpr int kHeight = 22;
constexpr double kCornerRadius = 5;
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 60;
} // namespace

SettingsStepper::SettingsStepper(StepRange range, qint64 value, QWidget* parent)
    : QWidget(parent), range_(range), value_(range.snapped(value)) {
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The first timeout comes after kRepeatDelayMs and switches the timer to the faster interval.
    // Each new press restarts with start(kRepeatDelayMs), which restores the longer delay.
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(kRepeatIntervalMs);
        stepPressedArrow();
    });
}

void SettingsStepper::setValue(qint64 value) {
    // Here the value is clamped to the range but not snapped to a step.
    const qint64 kept = std::clamp(value, range_.minimum, range_.maximum);
    // Clicking or holding at a limit clamps to the same value and returns here, so no signal or
    // repaint follows.
    if (kept == value_)
        return;
    value_ = kept;
    update();
    emit valueChanged(static_cast<int>(value_));
}

void SettingsStepper::stepBy(int steps) {
    // For example, with a step of 5 and a value of 10, stepBy(-1) asks for 5. Any request past
    // either end is clamped to that end.
    setValue(value_ + steps * range_.step);
}

QSize SettingsStepper::sizeHint() const {
    return {kWidth, kHeight};
}

QRectF SettingsStepper::arrowsRect() const {
    // Half-pixel insets keep the face's edges on pixel centres, with an extra half pixel off the
    // bottom.
    return QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1);
}

void SettingsStepper::stepPressedArrow() {
    if (pressed_ == Arrow::up)
        stepUp();
    else if (pressed_ == Arrow::down)
        stepDown();
}

void SettingsStepper::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press above the midline counts as the up arrow, and anything at or below it as the down
    // arrow.
    pressed_ = event->position().y() < arrowsRect().center().y() ? Arrow::up : Arrow::down;
    stepPressedArrow();
    repeat_.start(kRepeatDelayMs);
    update();
}

void SettingsStepper::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Releasing stops the repeat and clears the pressed arrow, so the face repaints as unpressed.
    repeat_.stop();
    pressed_ = Arrow::none;
    update();
}

void SettingsStepper::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        stepUp();
    else if (event->key() == Qt::Key_Down)
        stepDown();
    else
        QWidget::keyPressEvent(event);
}

void SettingsStepper::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = colorScheme(*this);
    const QRectF arrows = arrowsRect();
    BorderedButton::paintStandardFace(painter, arrows, kCornerRadius, scheme, pressed_ != Arrow::none);
    const QColor label = platformColor(PlatformColor::primaryLabel, scheme);
    const QColor disabled = platformColor(PlatformColor::tertiaryLabel, scheme);
    const QRectF upHalf(arrows.left(), arrows.top(), arrows.width(), arrows.height() / 2);
    const QRectF downHalf(arrows.left(), arrows.center().y(), arrows.width(), arrows.height() / 2);
    // Each chevron is nudged 1 px toward the centre, and it dims once the value reaches its end of
    // the range.
    paintChevron(painter, upHalf.translated(0, 1), true, value_ < range_.maximum ? label : disabled);
    paintChevron(painter, downHalf.translated(0, -1), false, value_ > range_.minimum ? label : disabled);
    paintFocusRing(painter, *this, arrows, kCornerRadius);
}

} // namespace zn
