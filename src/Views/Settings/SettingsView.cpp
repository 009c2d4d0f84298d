/*
 * The settings window is a tab widget with a custom tab bar and four pages. Each page is wrapped
 * in a scroll area before it is added. The services passed in go only to the pages that use them.
 * The window has a fixed size, Escape or Ctrl+W closes it, and paintEvent fills the background and
 * draws a hairline under the tabs.
 */
#include "Views/Settings/SettingsView.h"

#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Settings/AboutSettingsView.h"
#include "Views/Settings/CleaningSettingsView.h"
#include "Views/Settings/GeneralSettingsView.h"
#include "Views/Settings/ScheduleSettingsView.h"
#include "Views/Settings/SettingsTabBar.h"

#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>

namespace zn {

namespace {
constexpr int kPageMargin = 20;
} // namespace

SettingsView::SettingsView(SchedulerService& scheduler, UserDefaults& defaults, const LoginItem& loginItem,
                           UrlOpener& urlOpener, const Clock& clock, QWidget* parent)
    : QTabWidget(parent), tabBar_(new SettingsTabBar), general_(new GeneralSettingsView(defaults, loginItem)),
      cleaning_(new CleaningSettingsView(defaults)), schedule_(new ScheduleSettingsView(scheduler, clock)),
      about_(new AboutSettingsView(urlOpener)) {
    // The custom bar must be installed before any addTab call, so the tabs are created on it.
    setTabBar(tabBar_);
    setDocumentMode(true);
    setAutoFillBackground(false);
    addPage(general_, QStringLiteral("General"), "gear");
    // An empty symbol is the product mark.
    addPage(cleaning_, QStringLiteral("Cleaning"), "");
    addPage(schedule_, QStringLiteral("Schedule"), "clock");
    addPage(about_, QStringLiteral("About"), "info.circle");
    setFixedSize(kSize);
    // Each shortcut is parented to this view and closes the window.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
}

void SettingsView::addPage(QWidget* page, const QString& label, const std::string& symbol) {
    // Each page must already have a layout at this point, because its margins are set through it.
    page->layout()->setContentsMargins(kPageMargin, 16, kPageMargin, kPageMargin);
    // A tab taller than the window scrolls rather than squeezing its rows.
    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    // A resizable widget lets the page match the viewport's width, so only vertical scrolling can
    // appear.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The tab's controls take the focus; the scrolling page around them takes none.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and the page stay transparent, so the window fill from paintEvent shows
    // through.
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    // addTab returns the new tab's index, which ties the symbol to that tab.
    tabBar_->setTabSymbol(addTab(scroll, label), symbol);
}

void SettingsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ColorScheme scheme = colorScheme(*this);
    painter.fillRect(rect(), platformColor(PlatformColor::windowBackground, scheme));
    // A hairline under the tabs across the whole window.
    const int y = tabBar_->geometry().bottom() + 1;
    // QRect::bottom is the bar's last row, so the +1 above puts the line on the first row below
    // the bar.
    painter.fillRect(QRect(0, y, width(), 1), platformColor(PlatformColor::separator, scheme));
}

} // namespace zn
