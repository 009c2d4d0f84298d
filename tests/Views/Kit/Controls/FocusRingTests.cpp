#include "Views/CategoryDetail/CategorySelectionBar.h"
#include "Views/Kit/Controls/ActionButton.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Lists/CheckableFileRow.h"
#include "Views/Kit/Lists/FileChecklist.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/MainWindow/SidebarRow.h"
#include "Views/Settings/SettingsStepper.h"
#include "Views/Settings/StoredSettings.h"
#include "appsupport/Screenshots.h"
#include "support/Patience.h"

#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zn {
namespace {

// A button, a file's check box, a sidebar row, the sort menu and a stepper drawn unfocused, focused by a
// click (the same) and by the keyboard (a ring); the screenshot sets the first and the last side by side.
TEST(FocusRing, OnlyWhereTheKeyboardPutTheFocus) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        QWidget window;
        BorderedButton button(QStringLiteral("Scan leftovers"), BorderedButton::Prominence::standard);
        FileChecklist files([](CheckableFileRow&) {});
        files.setPaths({"/home/sam/Library/Caches/com.example.editor"});
        files.setFixedHeight(CheckableFileRow::fixedHeight + 4);
        SidebarRow row({AppSection::apps(), QStringLiteral("Uninstall Apps"), "square.grid.2x2.fill",
                        qColor(Tint::blue)});
        CategorySelectionBar bar;
        SettingsStepper stepper(StoredSettings::kLargeFileThresholdRange, 100);
        auto* column = new QVBoxLayout(&window);
        for (QWidget* control : std::initializer_list<QWidget*>{&button, &files, &row, &bar, &stepper})
            column->addWidget(control, 0, Qt::AlignLeft);
        test::useScheme(window, scheme);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, static_cast<int>(test::kPatience.count())));
        QImage sheet(2 * window.width(), window.height(), QImage::Format_ARGB32);
        sheet.fill(platformColor(PlatformColor::windowBackground, scheme));
        QPainter painter(&sheet);
        for (QWidget* control : std::initializer_list<QWidget*>{&button, files.rows().front(), &row,
                                                                &bar.sortButton(), &stepper}) {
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

} // namespace
} // namespace zn
