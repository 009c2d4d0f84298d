/*
 * Builds the body of the access request sheet as one column: a row with a drag handle, a divider
 * and a prominent button that asks the coordinator to open settings; a strip of steps; a waiting
 * row with a pulsing dot and a help link; a fallback panel that starts hidden; and a list of
 * blocked paths. The help link flips showAdvanced_ and animates reveal_ toward 1 or 0. Each change
 * of reveal_ runs revealHelp, which sets the panel's visibility, height cap and opacity, then asks
 * for a repaint so paintEvent draws the panel's backdrop at the same opacity. The blocked list
 * follows the coordinator's failedItemPathsChanged signal and is also filled once at construction.
 */
#include "Views/Permission/PermissionRequestBody.h"

#include "Services/FullDiskAccessManager.h"
#include "Services/PermissionCoordinator.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/LinkButton.h"
#include "Views/Kit/Labels/TextLabel.h"
#include "Views/Kit/Motion/AnimatedValue.h"
#include "Views/Kit/Motion/WidgetOpacity.h"
#include "Views/Kit/Surfaces/Divider.h"
#include "Views/Kit/Surfaces/RoundedShape.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/TextStyles.h"
#include "Views/Permission/AppBundleDragHandle.h"
#include "Views/Permission/BlockedPathList.h"
#include "Views/Permission/FallbackActionButton.h"
#include "Views/Permission/PermissionStepStrip.h"
#include "Views/Permission/WaitingDot.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zn {

namespace {

// Corner radius of the backdrop that paintEvent draws behind the fallback panel.
constexpr double kPanelCorner = 10;

// Called with false when the row is built and with the new state from toggleHelp, so the link
// always names the action its next click takes.
QString helpToggleTitle(bool showingHelp) {
    return showingHelp ? QStringLiteral("Hide help") : QStringLiteral("Zelva Nexal missing?");
}

} // namespace

// The lambdas below reach the coordinator through coordinator_ long after construction, so the
// coordinator must outlive this widget. reveal_ starts at 0 to match the hidden panel.
PermissionRequestBody::PermissionRequestBody(PermissionCoordinator& coordinator, const BreathingValue& pulse,
                                             QWidget* parent)
    : QWidget(parent), coordinator_(coordinator), reveal_(new AnimatedValue(this, 0)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 18);
    column->setSpacing(18);
    // Rows stack top to bottom in this order, and paintEvent later reads the panel's geometry from
    // this layout.
    column->addLayout(makeTileRow());
    column->addWidget(new PermissionStepStrip);
    column->addLayout(makeWaitingRow(pulse));
    column->addWidget(makeAdvancedPanel());
    blockedList_ = new BlockedPathList;
    column->addWidget(blockedList_);

    // Each animation step re-applies the panel's state, so the panel and its backdrop move
    // together frame by frame.
    connect(reveal_, &AnimatedValue::changed, this, [this] { revealHelp(reveal_->value()); });
    connect(&coordinator, &PermissionCoordinator::failedItemPathsChanged, this,
            &PermissionRequestBody::refreshBlockedList);
    // The signal reports only later changes, so the list is filled once here, and hidden if there
    // are no paths.
    refreshBlockedList();
}

QLayout* PermissionRequestBody::makeTileRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    dragHandle_ = new AppBundleDragHandle;
    row->addWidget(dragHandle_, 0, Qt::AlignVCenter);
    // An aligned widget gets only the height it asks for, and a divider asks for none.
    auto* divider = new Divider(Qt::Vertical);
    // A fixed 110 px gives the divider a height beside the drag handle.
    divider->setFixedHeight(110);
    row->addWidget(divider, 0, Qt::AlignVCenter);

    auto* actions = new QVBoxLayout;
    actions->setSpacing(8);
    // Stretches above and below centre the button and its note vertically against the taller drag
    // handle.
    actions->addStretch(1);
    openSettings_ = new BorderedButton(QStringLiteral("Open access settings"), BorderedButton::Prominence::prominent);
    openSettings_->setControlSize(BorderedButton::ControlSize::large);
    openSettings_->setFont(systemFont(13, QFont::DemiBold));
    openSettings_->setLeadingSymbol("gear");
    openSettings_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A fixed 32 px height with an expanding width lets the button fill the column without growing
    // taller.
    openSettings_->setFixedHeight(32);
    // Return presses it while the sheet asks for access.
    openSettings_->setDefault(true);
    // Desktops here have no haptic feedback to give before it.
    connect(openSettings_, &QPushButton::clicked, this, [this] { coordinator_.openSettings(); });
    actions->addWidget(openSettings_);
    // The note points to the Show app button in the fallback panel, which stays hidden until the
    // help link is clicked.
    auto* note = new TextLabel(QStringLiteral("If Zelva Nexal is missing, use Show app below."), systemFont(11),
                               PlatformColor::tertiaryLabel);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    actions->addWidget(note);
    actions->addStretch(1);
    row->addLayout(actions, 1);
    return row;
}

QLayout* PermissionRequestBody::makeWaitingRow(const BreathingValue& pulse) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new WaitingDot(pulse), 0, Qt::AlignVCenter);
    row->addWidget(
        new TextLabel(QStringLiteral("Waiting for access…"), systemFont(11.5), PlatformColor::secondaryLabel));
    row->addStretch(1);
    // The starting text matches the panel, which starts hidden.
    helpToggle_ = new LinkButton(helpToggleTitle(false), systemFont(11.5));
    connect(helpToggle_, &QAbstractButton::clicked, this, &PermissionRequestBody::toggleHelp);
    row->addWidget(helpToggle_);
    return row;
}

QWidget* PermissionRequestBody::makeAdvancedPanel() {
    advancedPanel_ = new QWidget;
    auto* column = new QVBoxLayout(advancedPanel_);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->addWidget(new TextLabel(QStringLiteral("Try this if Zelva Nexal doesn't appear:"),
                                    systemFont(11.5, QFont::DemiBold), PlatformColor::secondaryLabel));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    showApp_ = new FallbackActionButton("folder.badge.gearshape", QStringLiteral("Show app"),
                                        QStringLiteral("Drag it into the list"));
    askAgain_ = new FallbackActionButton("arrow.clockwise.circle", QStringLiteral("Ask macOS again"),
                                         QStringLiteral("Refresh the permission prompt"));
    // Show app calls the access manager's revealAppInFinder, so the user can drag the app into the
    // settings list.
    connect(showApp_, &QAbstractButton::clicked, this, [this] { coordinator_.accessManager().revealAppInFinder(); });
    // Ask again calls resetAndReprime on the coordinator.
    connect(askAgain_, &QAbstractButton::clicked, this, [this] { coordinator_.resetAndReprime(); });
    buttons->addWidget(showApp_, 1);
    buttons->addWidget(askAgain_, 1);
    column->addLayout(buttons);
    // The panel stays hidden until revealHelp receives a value above 0.
    advancedPanel_->setVisible(false);
    return advancedPanel_;
}

// Flips the state, retitles the link, and animates reveal_ to the new end over kHelpToggleMs with
// ease-in-out.
void PermissionRequestBody::toggleHelp() {
    showAdvanced_ = !showAdvanced_;
    helpToggle_->setText(helpToggleTitle(showAdvanced_));
    reveal_->animateTo(showAdvanced_ ? 1 : 0, Timing::easeInOut(std::chrono::milliseconds(kHelpToggleMs)));
}

void PermissionRequestBody::revealHelp(double shown) {
    // The panel unrolls from the top edge as it fades in, and rolls up again as it fades out.
    advancedPanel_->setVisible(shown > 0);
    // The cap grows in proportion to shown. For example, at 0.5 with a size hint of 80 px the
    // panel is capped at 40 px. At 1 the cap is lifted so the layout can give the panel its
    // natural height.
    advancedPanel_->setMaximumHeight(shown >= 1 ? QWIDGETSIZE_MAX
                                                : qRound(shown * advancedPanel_->sizeHint().height()));
    // The opacity tracks the same value, so the panel fades as it unrolls.
    setWidgetOpacity(*advancedPanel_, shown);
    // A repaint keeps the backdrop that paintEvent draws in step with the panel.
    update();
}

// The list is hidden whenever the coordinator reports no failed paths, so it takes no room in the
// column.
void PermissionRequestBody::refreshBlockedList() {
    blockedList_->setPaths(coordinator_.failedItemPaths());
    blockedList_->setVisible(!coordinator_.failedItemPaths().empty());
}

void PermissionRequestBody::paintEvent(QPaintEvent*) {
    // No backdrop is drawn while the panel is hidden, that is, while reveal_ is at 0.
    if (advancedPanel_->isHidden())
        return;
    QPainter painter(this);
    const ColorScheme scheme = colorScheme(*this);
    // The panel is a child laid out in this widget, so its geometry is already in this widget's
    // coordinates.
    const QRectF panel(advancedPanel_->geometry());
    // The value is clamped to 0..1 before it becomes the painter's opacity.
    const double opacity = std::clamp(reveal_->value(), 0.0, 1.0);
    painter.setOpacity(opacity);
    fillRoundedRect(painter, panel, kPanelCorner, platformColor(PlatformColor::controlBackground, scheme));
    // A faint white hairline, 0.6 px wide, outlines the backdrop.
    strokeRoundedBorder(painter, panel, kPanelCorner, withOpacity(Qt::white, 0.14), 0.6);
}

} // namespace zn
