/*
 * Owns the environment's services, the theme, the delegate and the tray controller, builds the
 * shared AppState only when something first asks for it, and tracks every main window plus a
 * single settings window through QPointers that go null when a window is destroyed. start applies
 * the stored appearance to the QApplication, runs the delegate's launch step, then opens the first
 * main window. The onboarding flag lives in the defaults store, and changing it emits a signal and
 * rebuilds the tray menu. The destructor removes windows before members such as appState_ are
 * released.
 */
#include "App/ZelvaNexalApp.h"

#include "App/AppWindow.h"
#include "Services/PermissionCoordinator.h"
#include "Services/UpdateService.h"
#include "ViewModels/AppState.h"
#include "Views/Kit/Feedback/ConfettiView.h"
#include "Views/Settings/SettingsView.h"

#include <QApplication>

namespace zn {

// Members initialise in declaration order, so environment_ has been moved in before theme_,
// appTheme_, delegate_ and menuBar_ read its services through it.
ZelvaNexalApp::ZelvaNexalApp(AppEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)), theme_(*environment_.stateServices.defaults),
      appTheme_(theme_, *environment_.desktopColorScheme),
      delegate_(*environment_.accessManager, environment_.trayAvailable),
      menuBar_({[this] { openFullDiskAccessSettings(); }, [] { QApplication::quit(); }},
               *environment_.desktopColorScheme) {}

ZelvaNexalApp::~ZelvaNexalApp() {
    // Windows hold references to the state: they go first.
    for (const QPointer<AppWindow>& window : windows_)
        delete window.data();
    // A settings window that was closed has already deleted itself (WA_DeleteOnClose), which
    // leaves the QPointer null, and deleting null does nothing.
    delete settingsWindow_.data();
}

void ZelvaNexalApp::start() {
    // Every window (main, onboarding, settings) takes the stored appearance from the first frame on.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        appTheme_.apply(*application);
    // The theme goes first so that the window opened next never shows a frame in the wrong
    // appearance.
    delegate_.applicationDidFinishLaunching();
    openMainWindow();
}

AppState& ZelvaNexalApp::appState() {
    // Built once on first use; hasAppState reports whether this has happened without triggering
    // it.
    if (!appState_)
        appState_ = std::make_unique<AppState>(environment_.performStartupTasks, environment_.stateServices);
    return *appState_;
}

bool ZelvaNexalApp::onboardingComplete() const {
    return environment_.stateServices.defaults->boolForKey(QString::fromLatin1(kOnboardingCompleteKey));
}

void ZelvaNexalApp::setOnboardingComplete(bool complete) {
    // An unchanged value writes nothing, emits no signal and leaves the tray menu as it is.
    if (complete == onboardingComplete())
        return;
    environment_.stateServices.defaults->setBool(complete, QString::fromLatin1(kOnboardingCompleteKey));
    emit onboardingCompleteChanged();
    configureMenuBar();
}

AppWindow* ZelvaNexalApp::openMainWindow() {
    auto* window = new AppWindow(*this);
    // Windows destroyed since the last call have null QPointers and are dropped here, so the list
    // holds only live windows plus the new one.
    std::erase_if(windows_, [](const QPointer<AppWindow>& closed) { return closed.isNull(); });
    windows_.emplace_back(window);
    window->show();
    return window;
}

OnboardingServices ZelvaNexalApp::onboardingServices() {
    // The lambdas capture these shared pointers by value, so the onboarding callbacks keep the
    // manager and opener alive after this call returns.
    const std::shared_ptr<const FullDiskAccessManager> access = environment_.accessManager;
    std::shared_ptr<UrlOpener> opener = environment_.urlOpener;
    return {
        [access] { return access->hasFullDiskAccess(); },
        [access] { access->triggerRegistration(); },
        [access, opener] { access->openSettingsPane(*opener, "openSettings()"); },
        [access] { access->revealAppInFinder(); },
        [access] { access->resetFullDiskAccess(); },
        environment_.stateServices.clock,
        environment_.stateServices.defaults,
        ConfettiSources::live().random,
        // Desktops here have no haptic feedback.
        [] {},
        environment_.stateServices.playLevelChangeFeedback,
    };
}

void ZelvaNexalApp::showSettings() {
    // A closed settings window has deleted itself, so the next call builds a fresh one; appState()
    // may create the state at that point.
    if (!settingsWindow_) {
        settingsWindow_ = new SettingsView(appState().scheduler(), *environment_.stateServices.defaults,
                                           *environment_.loginItem, *environment_.urlOpener,
                                           *environment_.stateServices.clock);
        settingsWindow_->setAttribute(Qt::WA_DeleteOnClose);
        settingsWindow_->setWindowTitle(QStringLiteral("Settings"));
    }
    // It opens over the main window it was asked from, in the middle of it.
    if (!settingsWindow_->isVisible())
        if (const QWidget* over = frontMainWindow()) {
            QRect placed(QPoint(), settingsWindow_->size());
            placed.moveCenter(over->geometry().center());
            settingsWindow_->setGeometry(placed);
        }
    settingsWindow_->show();
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
}

AppWindow* ZelvaNexalApp::frontMainWindow() const {
    if (auto* active = qobject_cast<AppWindow*>(QApplication::activeWindow()))
        return active;
    // Walking backwards returns the most recently opened window that is still visible; null
    // entries are skipped.
    for (auto window = windows_.rbegin(); window != windows_.rend(); ++window)
        if (*window && (*window)->isVisible())
            return *window;
    return nullptr;
}

void ZelvaNexalApp::checkForUpdates() {
    environment_.updates->checkForUpdates();
}

void ZelvaNexalApp::openFullDiskAccessSettings() {
    environment_.accessManager->openSettingsPane(*environment_.urlOpener, "openFullDiskAccessSettings()");
}

void ZelvaNexalApp::configureMenuBar() {
    // Calling appState() here creates the state if nothing has yet, and the lambda lets the tray
    // open further main windows.
    menuBar_.configure(&appState(), onboardingComplete(), [this] { openMainWindow(); });
}

} // namespace zn
