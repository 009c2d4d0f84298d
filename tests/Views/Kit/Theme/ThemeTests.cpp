/*
 * Tests how the appearance choice becomes the colour scheme in effect. ThemeManager keeps the
 * choice as a raw string in UserDefaults, and AppTheme combines it with a desktop colour source to
 * pick the scheme and brand tint. AppearancePill writes that choice on every click. Further tests
 * cover the spring curve behind the animations, and PortalColorScheme, which reads the desktop's
 * preference over D-Bus from a fake portal on a private bus and falls back to a window colour.
 * Fixture members are built in declaration order, so the manager reads a defaults file in the
 * test's own tree and the theme watches both the manager and the fake desktop.
 */
#include "Platform/qt/DesktopColorScheme.h"
#include "Platform/qt/UserDefaults.h"
#include "Views/Kit/Controls/AppearancePill.h"
#include "Views/Kit/Motion/Motion.h"
#include "Views/Kit/Motion/Spring.h"
#include "Views/Kit/Theme/AppTheme.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/ThemeManager.h"
#include "appsupport/AppStateHarness.h"
#include "appsupport/FakeDesktopColorScheme.h"
#include "appsupport/PrivateSessionBus.h"
#include "appsupport/SteppedAnimations.h"
#include "support/FixtureTree.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace zn {
namespace {

class ThemeTest : public ::testing::Test {
protected:
    test::FixtureTree tree;
    // The defaults file lives in the fixture's fresh tree, so every test starts with nothing
    // stored and the manager reads "system".
    UserDefaults defaults{QString::fromStdString(tree.path("defaults.ini"))};
    ThemeManager manager{defaults};
    test::FakeDesktopColorScheme desktop;
    AppTheme theme{manager, desktop};

    // Writes the raw text directly under the manager's key, bypassing setMode, so a test can plant
    // values setMode never writes, such as wrong case or an empty string.
    void store(const QString& text) { defaults.setString(text, QString::fromLatin1(ThemeManager::kAppearanceKey)); }
};

TEST_F(ThemeTest, OnlyTheExactRawValuesForceAScheme) {
    EXPECT_EQ(manager.rawValue(), "system");
    EXPECT_EQ(manager.mode(), AppearanceMode::system);
    // Wrong case, empty and unknown text all read as system, and preferredScheme gives no scheme
    // for them. Only the exact lower-case "dark" and "light" below force one.
    for (const QString& text : {QStringLiteral("Dark"), QStringLiteral("LIGHT"), QString(), QStringLiteral("sepia")}) {
        store(text);
        EXPECT_EQ(manager.mode(), AppearanceMode::system) << text.toStdString();
        EXPECT_EQ(AppTheme::preferredScheme(manager.rawValue()), std::nullopt) << text.toStdString();
    }
    store(QStringLiteral("dark"));
    EXPECT_EQ(manager.mode(), AppearanceMode::dark);
    EXPECT_EQ(AppTheme::preferredScheme(manager.rawValue()), ColorScheme::dark);
    store(QStringLiteral("light"));
    EXPECT_EQ(manager.mode(), AppearanceMode::light);
    EXPECT_EQ(AppTheme::preferredScheme(manager.rawValue()), ColorScheme::light);
}

TEST_F(ThemeTest, TheSchemeInEffectFollowsTheChoiceThenTheDesktop) {
    // The spy collects every schemeChanged emission, so the count at the end shows which changes
    // reached listeners and which were masked.
    QSignalSpy changes(&theme, &AppTheme::schemeChanged);
    desktop.set(ColorScheme::dark);
    EXPECT_EQ(theme.scheme(), ColorScheme::dark);
    // The tint follows the scheme in effect: green while dark here, blue once light is forced
    // below.
    EXPECT_EQ(theme.brandTint(), qColor(Tint::green));

    // A forced light scheme wins over a dark desktop, accent included.
    manager.setMode(AppearanceMode::light);
    EXPECT_EQ(theme.scheme(), ColorScheme::light);
    EXPECT_EQ(theme.brandTint(), qColor(Tint::blue));
    // setMode persists the choice as the same raw string that the first test reads back.
    EXPECT_EQ(defaults.stringForKey(QString::fromLatin1(ThemeManager::kAppearanceKey)), "light");

    // While light is forced, these desktop flips emit nothing, so the final count stays at three.
    desktop.set(ColorScheme::light);
    desktop.set(ColorScheme::dark);
    EXPECT_EQ(theme.scheme(), ColorScheme::light);

    manager.setMode(AppearanceMode::system);
    EXPECT_EQ(theme.scheme(), ColorScheme::dark);
    // Three emissions in order: the desktop going dark, the forced light, and the return to the
    // desktop's dark once the choice is system again.
    ASSERT_EQ(changes.count(), 3);
    EXPECT_EQ(changes[1][0].value<ColorScheme>(), ColorScheme::light);
    EXPECT_EQ(changes[2][0].value<ColorScheme>(), ColorScheme::dark);
}

// Press and release are sent directly to the widget, not posted, so its handlers have run before
// the caller's next assertion. The release reports no button held, as after a real click.
void click(QWidget& widget, const QPoint& at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

TEST_F(ThemeTest, TheSwitchWritesEveryPressAndShowsSystemForUnknownText) {
    // Unknown text is shown as system, the same fallback that the manager's mode applies.
    store(QStringLiteral("Dark"));
    std::unique_ptr<AppearancePill> pill(AppearancePill::boundTo(manager));
    EXPECT_EQ(pill->selection(), AppearanceMode::system);
    QSignalSpy writes(&manager, &ThemeManager::objectWillChange);

    // Clicking the button that already looks selected still writes: the count becomes one and
    // "Dark" is replaced by "system".
    click(*pill, pill->buttonRect(AppearanceMode::system).center());
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(manager.rawValue(), "system");

    click(*pill, pill->buttonRect(AppearanceMode::dark).center());
    EXPECT_EQ(manager.rawValue(), "dark");
    EXPECT_EQ(pill->selection(), AppearanceMode::dark);
    // A second press on dark brings the count to three, so a press that changes nothing is written
    // too.
    click(*pill, pill->buttonRect(AppearanceMode::dark).center());
    EXPECT_EQ(writes.count(), 3);

    // The whole 28 by 22 frame is the button, not only the symbol; the gap between buttons is no button.
    click(*pill, pill->buttonRect(AppearanceMode::light).topLeft());
    EXPECT_EQ(manager.rawValue(), "light");
    // The point at x equal to the button width, 10 down, lies just past the first button's frame.
    // The count stays at four, the write from the light click, so the gap wrote nothing.
    click(*pill, QPoint(AppearancePill::kButtonSize.width(), 10));
    EXPECT_EQ(writes.count(), 4);
}

TEST(AppearancePillTest, TheSymbolColoursTravelWithTheHighlight) {
    AppearancePill pill(AppearanceMode::system);
    // The reference colours are taken from the pill itself, so the comparisons hold whatever
    // scheme the pill is drawn in.
    const QRgb primary = platformColor(pill, PlatformColor::primaryLabel).rgba();
    const QRgb secondary = platformColor(pill, PlatformColor::secondaryLabel).rgba();
    const auto color = [&pill](AppearanceMode mode) { return pill.symbolColor(mode).rgba(); };
    EXPECT_EQ(color(AppearanceMode::system), primary);
    EXPECT_EQ(color(AppearanceMode::light), secondary);
    EXPECT_EQ(color(AppearanceMode::dark), secondary);

    pill.show();
    Motion::setEnabled(true);
    // The loop below advances this animation time by 16 ms a step, so the slide is watched frame
    // by frame instead of in real time.
    test::SteppedAnimations time;
    pill.setSelection(AppearanceMode::dark);
    // Nothing switches at once: the colours change as the highlight slides over to "dark", frame by frame.
    EXPECT_EQ(color(AppearanceMode::system), primary);
    EXPECT_EQ(color(AppearanceMode::dark), secondary);
    // Set once the light symbol leaves the secondary colour, which shows the highlight crossed the
    // middle button on its way from system to dark.
    bool passedLight = false;
    const auto settled = [&] {
        return color(AppearanceMode::dark) == primary && color(AppearanceMode::light) == secondary;
    };
    // At most 120 frames of 16 ms, about 1.9 s, and the loop stops as soon as dark is primary and
    // light is back to secondary.
    for (int frame = 0; frame < 120 && !settled(); ++frame) {
        time.step(std::chrono::milliseconds(16));
        passedLight = passedLight || color(AppearanceMode::light) != secondary;
    }
    // Motion is switched off again because setEnabled is a static call, not tied to this pill.
    Motion::setEnabled(false);
    EXPECT_TRUE(settled());
    EXPECT_TRUE(passedLight);
    // Once the highlight has left system, its symbol drops to the secondary colour.
    EXPECT_EQ(color(AppearanceMode::system), secondary);
}

TEST(SpringTest, SettlesOnItsTargetAndOvershootsWhenUnderdamped) {
    // Sampled every 5 ms over 600 ms, this spring must rise above its target of 1.0 at some point.
    const Spring spring{0.32, 0.78};
    double highest = 0;
    for (int ms = 0; ms < 600; ms += 5)
        highest = std::max(highest, springValue(spring, ms / 1000.0));
    EXPECT_GT(highest, 1.0);
    // At its settling duration the value is within 0.001 of 1.0, and that duration is under 700
    // ms.
    EXPECT_NEAR(springValue(spring, settlingDuration(spring).count() / 1000.0), 1.0, 0.001);
    EXPECT_LT(settlingDuration(spring), std::chrono::milliseconds(700));
    // The {0.5, 1.0} spring is checked every 5 ms for 2 s and must never exceed 1.0.
    const Spring critical{0.5, 1.0};
    for (int ms = 0; ms < 2000; ms += 5)
        EXPECT_LE(springValue(critical, ms / 1000.0), 1.0);
}

// The portal's Settings interface, answering Read with a number the test chooses. It runs on a thread of
// its own: the program's Read blocks the main thread until the answer comes.
class FakePortal final : public QDBusVirtualObject {
public:
    // Any member other than Read returns false, so the connection treats it as unhandled.
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != "Read")
            return false;
        // Portals wrap the value in a variant inside the reply's variant.
        const QVariant inner = QVariant::fromValue(QDBusVariant(QVariant::fromValue(value.load())));
        // The reply holds one argument: a D-Bus variant whose content is the inner variant with
        // the number.
        connection.send(message.createReply(QVariantList{QVariant::fromValue(QDBusVariant(inner))}));
        return true;
    }
    // The test thread writes this while the handler reads it on the portal thread.
    std::atomic<unsigned> value = 0;
};

class PortalColorSchemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a daemon there is no bus address, and the test is skipped instead of failing.
        if (bus.address().isEmpty())
            GTEST_SKIP() << "no dbus-daemon to run a private bus";
        // A named connection of its own, separate from the client's, so the client's calls travel
        // through the bus to the portal.
        server = QDBusConnection::connectToBus(bus.address(), "zn-portal-server");
    }
    void TearDown() override {
        // The portal thread is stopped and joined before the connections go, so no Read is being
        // answered while its connection is removed. Dropping both names lets the next test create
        // them afresh.
        portalThread.quit();
        portalThread.wait();
        QDBusConnection::disconnectFromBus("zn-portal-server");
        QDBusConnection::disconnectFromBus("zn-portal-client");
    }
    // The value is stored and the object moved to its thread before registration, so the first
    // Read is already answered off the main thread, which blocks while waiting. registerService
    // claims the portal's well-known name, which lets the client find it.
    void startPortal(unsigned value) {
        portal.value = value;
        portal.moveToThread(&portalThread);
        portalThread.start();
        ASSERT_TRUE(server.registerVirtualObject("/org/freedesktop/portal/desktop", &portal));
        ASSERT_TRUE(server.registerService("org.freedesktop.portal.Desktop"));
    }
    // Each call asks for the "zn-portal-client" connection. Qt returns an existing connection of
    // that name, so tests disconnect it between clients to get a fresh one.
    std::unique_ptr<PortalColorScheme> client(QColor desktopWindow) {
        return std::make_unique<PortalColorScheme>(QDBusConnection::connectToBus(bus.address(), "zn-portal-client"),
                                                   desktopWindow);
    }
    // Emits SettingChanged for the appearance namespace's color-scheme key. Unlike Read's reply,
    // the value is wrapped in a single variant.
    void announce(unsigned value) {
        QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                         "org.freedesktop.portal.Settings", "SettingChanged");
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
        server.send(signal);
    }

    test::FixtureTree tree;
    test::PrivateSessionBus bus{tree};
    QDBusConnection server{QString()};
    FakePortal portal;
    QThread portalThread;
};

TEST_F(PortalColorSchemeTest, ThePortalDecidesAndIsFollowedWhileRunning) {
    startPortal(1);
    auto scheme = client(Qt::white);
    // The portal answering 1 at construction gives dark even though the window colour is white.
    EXPECT_EQ(scheme->current(), ColorScheme::dark);
    QSignalSpy changed(scheme.get(), &DesktopColorScheme::changed);

    announce(2);
    ASSERT_TRUE(test::waitUntil([&] { return changed.count() == 1; }));
    EXPECT_EQ(scheme->current(), ColorScheme::light);
    // No preference: the desktop's window colour decides (white here).
    announce(0);
    // Because 0 resolves to light through the white window, the scheme does not change. Only this
    // dark announcement brings the count to two.
    announce(1);
    ASSERT_TRUE(test::waitUntil([&] { return changed.count() == 2; }));
    EXPECT_EQ(scheme->current(), ColorScheme::dark);
}

TEST_F(PortalColorSchemeTest, WithoutAPortalTheWindowColourDecides) {
    // No portal is registered, so Read gets no answer and the dark grey window decides.
    EXPECT_EQ(client(QColor(40, 40, 40))->current(), ColorScheme::dark);
    // Drops the named connection so that the next client builds a new one instead of reusing this
    // one.
    QDBusConnection::disconnectFromBus("zn-portal-client");
    EXPECT_EQ(client(QColor(236, 236, 236))->current(), ColorScheme::light);
    // With a portal that answers 0, the window colour decides again.
    startPortal(0);
    QDBusConnection::disconnectFromBus("zn-portal-client");
    EXPECT_EQ(client(QColor(40, 40, 40))->current(), ColorScheme::dark);
}

} // namespace
} // namespace zn
