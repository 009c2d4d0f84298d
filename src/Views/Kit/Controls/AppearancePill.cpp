/*
 * A three-button pill that picks the system, light or dark appearance, with a highlight that
 * springs between buttons. The highlight's x is animated, and each symbol's colour is mixed by how
 * close the highlight is. Clicks that press and release on one button and Left or Right keys pass
 * through write, which sets the selection and emits selectionWritten. setSelection alone moves the
 * highlight without emitting. boundTo links the pill to a ThemeManager in both directions.
 */
#include "Views/Kit/Controls/AppearancePill.h"

#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Motion/AnimatedValue.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/Symbols.h"
#include "Views/Kit/Theme/ThemeManager.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

namespace zn {

namespace {

struct ModeLook {
    AppearanceMode mode;
    const char* symbol;
    const char* help;
};

// A mode's place in this array must equal its integer value, because indexOf casts the mode and
// the array is indexed with the result.
constexpr std::array<ModeLook, 3> kModes{{
    {AppearanceMode::system, "circle.lefthalf.filled", "System"},
    {AppearanceMode::light, "sun.max.fill", "Light"},
    {AppearanceMode::dark, "moon.fill", "Dark"},
}};

int indexOf(AppearanceMode mode) {
    return static_cast<int>(mode);
}

double buttonLeft(AppearanceMode mode) {
    // Each button is one width plus one spacing further right than the previous one.
    return indexOf(mode) * (AppearancePill::kButtonSize.width() + AppearancePill::kSpacing);
}

// How far the highlight stands over a button: 1 right under it, 0 a whole button away or more.
double highlightShare(double highlightLeft, AppearanceMode mode) {
    const double step = AppearancePill::kButtonSize.width() + AppearancePill::kSpacing;
    // Falls off linearly with distance, e.g. a highlight halfway between two buttons gives each
    // 0.5.
    return std::clamp(1 - std::abs(highlightLeft - buttonLeft(mode)) / step, 0.0, 1.0);
}

const Timing& slide() {
    // Built once on first use and shared by every pill.
    static const Timing timing = Timing::springy(0.32, 0.78);
    return timing;
}

} // namespace

AppearancePill::AppearancePill(AppearanceMode selection, QWidget* parent)
    : QWidget(parent), selection_(selection), highlightX_(new AnimatedValue(this, buttonLeft(selection))) {
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

AppearancePill* AppearancePill::boundTo(ThemeManager& manager, QWidget* parent) {
    auto* pill = new AppearancePill(manager.mode(), parent);
    // Only user choices reach the manager, as selectionWritten is emitted only from write.
    connect(pill, &AppearancePill::selectionWritten, &manager, &ThemeManager::setMode);
    connect(&manager, &ThemeManager::objectWillChange, pill, [pill, &manager] { pill->setSelection(manager.mode()); });
    return pill;
}

void AppearancePill::setSelection(AppearanceMode mode) {
    if (mode == selection_)
        return;
    selection_ = mode;
    highlightX_->animateTo(buttonLeft(mode), slide());
    update();
}

QRect AppearancePill::buttonRect(AppearanceMode mode) const {
    // The left edge is truncated to whole pixels for hit testing, tooltips and the focus ring.
    return QRect(QPoint(static_cast<int>(buttonLeft(mode)), 0), kButtonSize);
}

QSize AppearancePill::sizeHint() const {
    // Three buttons and the two gaps between them.
    return {3 * kButtonSize.width() + 2 * kSpacing, kButtonSize.height()};
}

QColor AppearancePill::symbolColor(AppearanceMode mode) const {
    // The colour follows the highlight's place, so it changes on the highlight's spring.
    const ColorScheme scheme = colorScheme(*this);
    return mixed(platformColor(PlatformColor::secondaryLabel, scheme),
                 platformColor(PlatformColor::primaryLabel, scheme),
                 highlightShare(highlightX_->value(), mode));
}

std::optional<AppearanceMode> AppearancePill::modeAt(const QPoint& position) const {
    for (const ModeLook& look : kModes)
        if (buttonRect(look.mode).contains(position))
            return look.mode;
    return std::nullopt;
}

void AppearancePill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = colorScheme(*this);
    const QRectF highlight(highlightX_->value(), 0, kButtonSize.width(), kButtonSize.height());
    fillRoundedRect(painter, highlight, 6,
                    withOpacity(platformColor(PlatformColor::primaryLabel, scheme), 0.1));
    for (const ModeLook& look : kModes)
        paintSymbol(painter, QRectF(buttonRect(look.mode)), look.symbol, 12, symbolColor(look.mode));
    // The ring marks the selected button, not the highlight's current place.
    paintFocusRing(painter, *this, QRectF(buttonRect(selection_)), 6);
}

void AppearancePill::write(AppearanceMode mode) {
    setSelection(mode);
    emit selectionWritten(mode);
}

void AppearancePill::keyPressEvent(QKeyEvent* event) {
    // Right steps to the next mode, Left to the previous one, and any other key gives 0.
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    const int index = indexOf(selection_) + step;
    // Other keys and steps past either end go to QWidget; the selection does not wrap around.
    if (step == 0 || index < 0 || index >= static_cast<int>(kModes.size())) {
        QWidget::keyPressEvent(event);
        return;
    }
    write(kModes[static_cast<std::size_t>(index)].mode);
}

void AppearancePill::mousePressEvent(QMouseEvent* event) {
    // Only a left press over a button is recorded; anything else clears it.
    pressed_ = event->button() == Qt::LeftButton ? modeAt(event->position().toPoint()) : std::nullopt;
}

void AppearancePill::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<AppearanceMode> released = modeAt(event->position().toPoint());
    // The release must be over the button that was pressed, so dragging to another button picks
    // nothing.
    if (pressed_ && released == pressed_)
        write(*released);
    // Cleared on every release, so each click needs its own press.
    pressed_.reset();
}

bool AppearancePill::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<AppearanceMode> mode = modeAt(help->pos())) {
            const QRect area = buttonRect(*mode);
            // Passing the button's area lets Qt hide the tip once the pointer leaves that button.
            QToolTip::showText(help->globalPos(), QString::fromLatin1(kModes[indexOf(*mode)].help), this, area);
        } else {
            QToolTip::hideText();
        }
        // Tooltip events are consumed either way, so the base class never shows its own tip here.
        return true;
    }
    return QWidget::event(event);
}

} // namespace zn
