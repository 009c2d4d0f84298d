#include "Views/CategoryDetail/CategorySelectionBar.h"
#include "Views/Kit/Controls/ActionButton.h"
#include "Views/Kit/Controls/AppearancePill.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/DisclosureButton.h"
#include "Views/Kit/Controls/FocusRing.h"
#include "Views/Kit/Controls/LinkButton.h"
#include "Views/Kit/Controls/SwitchToggle.h"
#include "Views/Kit/Lists/CheckableFileRow.h"
#include "Views/Kit/Lists/FileChecklist.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/TextStyles.h"
#include "Views/MainWindow/SidebarRow.h"
#include "Views/Settings/SettingsStepper.h"
#include "Views/Settings/StoredSettings.h"
#include "appsupport/KeyboardFocus.h"
#include "appsupport/Screenshots.h"
#include "support/Patience.h"

#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zn {
namespace {

// A button, a text link, a disclosure, a switch, the appearance switch, a file's check box, a sidebar row,
// the sort menu and a stepper drawn unfocused, focused by a click (the same) and by the keyboard (a ring);
// the screenshot sets the first and the last side by side.
TEST(FocusRing, OnlyWhereTheKeyboardPutTheFocus) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        QWidget window;
        BorderedButton button(QStringLiteral("Scan leftovers"), BorderedButton::Prominence::standard);
        LinkButton link(QStringLiteral("Skip"), textFont(TextStyle::body));
        DisclosureButton disclosure(QStringLiteral("3 files still protected"),
                                    systemFont(11.5, QFont::DemiBold), PlatformColor::secondaryLabel);
        SwitchToggle toggle;
        AppearancePill appearance(AppearanceMode::system);
        FileChecklist files([](CheckableFileRow&) {});
        files.setPaths({"/home/sam/Library/Caches/com.example.editor"});
        files.setFixedHeight(CheckableFileRow::fixedHeight + 4);
        SidebarRow row({AppSection::apps(), QStringLiteral("Uninstall Apps"), "square.grid.2x2.fill",
                        qColor(Tint::blue)});
        CategorySelectionBar bar;
        SettingsStepper stepper(StoredSettings::kLargeFileThresholdRange, 100);
        auto* column = new QVBoxLayout(&window);
        column->setSpacing(12); // the pictures' margins stay apart
        for (QWidget* control : std::initializer_list<QWidget*>{&button, &link, &disclosure, &toggle,
                                                                &appearance, &files, &row, &bar, &stepper})
            column->addWidget(control, 0, Qt::AlignLeft);
        test::useScheme(window, scheme);
        ASSERT_NO_FATAL_FAILURE(test::showActive(window));
        QImage sheet(2 * window.width(), window.height(), QImage::Format_ARGB32);
        sheet.fill(platformColor(PlatformColor::windowBackground, scheme));
        QPainter painter(&sheet);
        for (QWidget* control :
             std::initializer_list<QWidget*>{&button, &link, &disclosure, &toggle, &appearance,
                                             files.rows().front(), &row, &bar.sortButton(), &stepper}) {
            const QRect area =
                QRect(control->mapTo(&window, QPoint()), control->size()).adjusted(-4, -4, 4, 4);
            window.setFocus(Qt::OtherFocusReason);
            const QImage unfocused = window.grab(area).toImage();
            control->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(window.grab(area).toImage(), unfocused) << control->metaObject()->className();
            window.setFocus(Qt::OtherFocusReason);
            control->setFocus(Qt::TabFocusReason);
            const QImage focused = window.grab(area).toImage();
            EXPECT_NE(focused, unfocused) << control->metaObject()->className();
            painter.drawImage(area.topLeft(), unfocused);
            painter.drawImage(area.topLeft() + QPoint(window.width(), 0), focused);
        }
        painter.end();
        test::saveImage(sheet, QStringLiteral("focus-rings-%1").arg(test::schemeName(scheme)));
    }
}

// The toolkit passes the focus on "by Tab" when the control that has it hides (its screen changed) or is
// disabled (it started a scan): the next control shows a ring only if the one it came from did, so the mouse
// alone never leaves one, and the keyboard's user still sees where the focus went.
TEST(FocusRing, PassedOnItShowsOnlyWhereTheKeyboardHadIt) {
    QWidget window;
    BorderedButton rescan(QStringLiteral("Rescan apps"), BorderedButton::Prominence::standard);
    AppearancePill appearance(AppearanceMode::system);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(&rescan);
    column->addWidget(&appearance);
    ASSERT_NO_FATAL_FAILURE(test::showActive(window));
    for (const bool byKeyboard : {false, true})
        for (const bool hidden : {true, false}) {
            rescan.show();
            rescan.setEnabled(true);
            if (byKeyboard)
                ASSERT_TRUE(test::tabTo(rescan));
            else
                QTest::mouseClick(&rescan, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), &rescan);
            if (hidden)
                rescan.hide();
            else
                rescan.setEnabled(false);
            ASSERT_EQ(QApplication::focusWidget(), &appearance);
            EXPECT_EQ(showsFocusRing(appearance), byKeyboard)
                << "keyboard " << byKeyboard << ", hidden " << hidden;
        }
}

// The box round what `before` draws (its pixels unlike its corner), and the pixels `after` changes.
struct Drawn {
    QRect ink;
    std::vector<QPoint> changed;
};
Drawn compare(const QImage& before, const QImage& after) {
    Drawn drawn;
    const QRgb ground = before.pixel(0, 0);
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != ground)
                drawn.ink |= QRect(x, y, 1, 1);
            if (after.pixel(x, y) != before.pixel(x, y))
                drawn.changed.emplace_back(x, y);
        }
    return drawn;
}

// The ring of a text link goes round its words ("Skip" has a descender, "Back" an ascender), and a
// disclosure's round its label, changing no pixel of the letters.
TEST(FocusRing, AroundTextItLeavesTheLettersWhole) {
    const std::vector<std::function<QAbstractButton*()>> makers{
        [] { return new LinkButton(QStringLiteral("Skip"), textFont(TextStyle::body)); },
        [] { return new LinkButton(QStringLiteral("Back"), textFont(TextStyle::body)); },
        [] {
            return new DisclosureButton(QStringLiteral("3 files still protected"),
                                        systemFont(11.5, QFont::DemiBold), PlatformColor::secondaryLabel);
        },
    };
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark})
        for (const auto& make : makers) {
            QWidget window;
            QAbstractButton* control = make();
            const std::string text = control->text().toStdString();
            auto* column = new QVBoxLayout(&window);
            column->addWidget(control, 0, Qt::AlignLeft);
            test::useScheme(window, scheme);
            ASSERT_NO_FATAL_FAILURE(test::showActive(window));
            const QRect area = control->geometry().adjusted(-4, -4, 4, 4);
            const QImage unfocused = window.grab(area).toImage();
            ASSERT_TRUE(test::tabTo(*control));
            const Drawn drawn = compare(unfocused, window.grab(area).toImage());
            ASSERT_FALSE(drawn.ink.isEmpty());
            ASSERT_FALSE(drawn.changed.empty()) << "a ring";
            QRect ring;
            int overLetters = 0;
            for (const QPoint& point : drawn.changed) {
                overLetters += drawn.ink.contains(point) ? 1 : 0;
                ring |= QRect(point, QSize(1, 1));
            }
            EXPECT_EQ(overLetters, 0) << text;
            EXPECT_TRUE(ring.contains(drawn.ink.adjusted(-1, -1, 1, 1))) << text;
        }
}

} // namespace
} // namespace zn
