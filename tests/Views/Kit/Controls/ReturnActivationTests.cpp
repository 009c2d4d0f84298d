/*
 * Checks that the kit's controls, once the keyboard reaches them, act on Return and keypad Enter
 * just as they do on Space, and that a control focused by a click leaves Return to a window
 * shortcut. Each test lays controls out in a vertical column and shows the window active. It then
 * moves the focus with test::tabTo or a mouse click and sends keys with QTest. It counts clicked
 * and toggled signals, or shortcut activations, in locals captured by the lambdas. The pop-up
 * button is judged by its list becoming visible, not by a counter.
 */
#include "Views/Kit/Controls/ActionButton.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/DisclosureButton.h"
#include "Views/Kit/Controls/LinkButton.h"
#include "Views/Kit/Controls/PlainIconButton.h"
#include "Views/Kit/Controls/PopUpButton.h"
#include "Views/Kit/Controls/SwitchToggle.h"
#include "Views/Kit/Controls/SymbolButton.h"
#include "Views/Kit/Lists/CheckableFileRow.h"
#include "Views/Kit/Lists/FileChecklist.h"
#include "Views/Kit/Theme/TextStyles.h"
#include "Views/MainWindow/SidebarRow.h"
#include "Views/Settings/RadioOption.h"
#include "appsupport/KeyboardFocus.h"
#include "support/Patience.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace zn {
namespace {

// Space, Return and Enter in turn on each kit control the keyboard reached: each key acts once, as Space
// does (a press, a toggle, the list of a pop-up button).
TEST(ReturnActivation, ReturnAndEnterActOnEveryControlSpaceActsOn) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    // Signal counts per control; operator[] reads 0 for a control that never signalled, so a key
    // that should act but does not fails the comparison.
    std::map<QWidget*, int> acted;
    std::vector<QWidget*> controls;
    const auto add = [&](QWidget* control) {
        column->addWidget(control, 0, Qt::AlignLeft);
        controls.push_back(control);
        // Only controls that cast to QAbstractButton get a clicked counter here; the checklist
        // row's counter is connected through the checklist's callback instead.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QObject::connect(button, &QAbstractButton::clicked, [&acted, control] { ++acted[control]; });
    };
    add(new ActionButton(QStringLiteral("Next"), PrimaryActionButtonStyle{Qt::blue}));
    add(new BorderedButton(QStringLiteral("Rescan apps"), BorderedButton::Prominence::standard));
    add(new LinkButton(QStringLiteral("Skip"), textFont(TextStyle::body)));
    add(new SymbolButton("xmark", 12, PlatformColor::secondaryLabel, 4));
    add(new PlainIconButton("folder", 12, PlatformColor::secondaryLabel, QStringLiteral("Reveal in Finder")));
    add(new DisclosureButton(QStringLiteral("3 files"), textFont(TextStyle::body),
                             PlatformColor::secondaryLabel));
    add(new SwitchToggle);
    add(new SidebarRow(
        {AppSection::apps(), QStringLiteral("Uninstall Apps"), "square.grid.2x2.fill", Qt::blue}));
    add(new RadioOption(QStringLiteral("Quick"), QStringLiteral("The usual places")));
    add(new QCheckBox(QStringLiteral("Check box")));
    // The callback is handed a CheckableFileRow, and connecting its toggled signal there gives the
    // row its own entry in acted.
    auto* files = new FileChecklist([&acted](CheckableFileRow& row) {
        QObject::connect(&row, &CheckableFileRow::toggled, [&acted, &row] { ++acted[&row]; });
    });
    files->setPaths({"/home/sam/Library/Caches/com.example.editor"});
    files->setFixedHeight(CheckableFileRow::fixedHeight + 12);
    column->addWidget(files);
    // The row, not the checklist, is tabbed to and keyed, since the row is what emits toggled.
    controls.push_back(files->rows().front());
    auto* popUp = new PopUpButton;
    popUp->addItems({QStringLiteral("Daily"), QStringLiteral("Weekly")});
    column->addWidget(popUp);
    controls.push_back(popUp);
    ASSERT_NO_FATAL_FAILURE(test::showActive(window));

    for (QWidget* control : controls) {
        const char* name = control->metaObject()->className();
        ASSERT_TRUE(test::tabTo(*control)) << name;
        int times = 0;
        // times counts the keys sent so far: after Space, Return and Enter, a control that acts
        // once per key reads 1, 2 and then 3. A key that acts twice or not at all breaks that
        // sequence.
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
            // Enter is the keypad key, so it is sent with KeypadModifier to tell it apart from
            // Return.
            QTest::keyClick(control, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            ++times;
            if (control == popUp) {
                EXPECT_TRUE(popUp->view()->isVisible()) << key;
                // After the list is closed, the test tabs to the pop-up again, so the next key
                // reaches a control the keyboard put the focus on.
                popUp->hidePopup();
                ASSERT_TRUE(test::tabTo(*control));
            } else {
                EXPECT_EQ(acted[control], times) << name << " " << key;
            }
        }
    }
}

// Where the focus shows no ring (a click gave it), Return goes where it went before: to a shortcut of the
// window here. A control the keyboard reached takes it first.
TEST(ReturnActivation, OnlyTheControlShowingTheRingTakesReturnBeforeTheWindowsShortcut) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* next = new BorderedButton(QStringLiteral("Next"), BorderedButton::Prominence::prominent);
    auto* back = new LinkButton(QStringLiteral("Back"), textFont(TextStyle::body));
    column->addWidget(next);
    column->addWidget(back);
    int shortcut = 0, nexts = 0, backs = 0;
    // This shortcut counts each Return that no focused control takes first.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Return), &window), &QShortcut::activated,
                     [&] { ++shortcut; });
    QObject::connect(next, &QAbstractButton::clicked, [&] { ++nexts; });
    QObject::connect(back, &QAbstractButton::clicked, [&] { ++backs; });
    ASSERT_NO_FATAL_FAILURE(test::showActive(window));

    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), next);
    // Focused by a click, next shows no ring, so Return goes to the shortcut. nexts stays at 1,
    // from the click only, and shortcut becomes 1.
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_EQ(nexts, 1); // the click only
    EXPECT_EQ(shortcut, 1);

    // Reached by Tab, back takes Return itself, so backs becomes 1 while shortcut stays at 1.
    ASSERT_TRUE(test::tabTo(*back));
    QTest::keyClick(back, Qt::Key_Return);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(shortcut, 1);
}

} // namespace
} // namespace zn
