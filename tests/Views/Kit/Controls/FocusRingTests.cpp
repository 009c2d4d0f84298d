#include "ViewModels/AppSection.h"
#include "Views/CategoryDetail/CategorySelectionBar.h"
#include "Views/Kit/Controls/ActionButton.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/SwitchToggle.h"
#include "Views/Kit/Lists/CheckableFileRow.h"
#include "Views/Kit/Lists/FileChecklist.h"
#include "Views/MainWindow/SidebarRow.h"
#include "Views/Settings/SettingsStepper.h"
#include "Views/Settings/StoredSettings.h"
#include "appsupport/AppStateHarness.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "appsupport/Screenshots.h"
#include "support/Patience.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zn {
namespace {

// The controls the keyboard reaches, as the screens show them, one under the other.
struct Gallery {
    QWidget window;
    BorderedButton button{QStringLiteral("Scan leftovers"), BorderedButton::Prominence::standard};
    ActionButton clean{QStringLiteral("Clean"), PrimaryActionButtonStyle{qColor(Tint::green), Qt::white, 138, 52, 17}};
    FileChecklist files{[](CheckableFileRow&) {}};
    SidebarRow row{{AppSection::apps(), QStringLiteral("Uninstall Apps"), "square.grid.2x2.fill", qColor(Tint::blue)}};
    SidebarRow selectedRow{{AppSection::orphans(), QStringLiteral("Old App Leftovers"), "doc.questionmark.fill",
                            qColor(Tint::blue)}};
    CategorySelectionBar bar;
    SettingsStepper stepper{StoredSettings::kLargeFileThresholdRange, 100};
    SwitchToggle toggle;

    Gallery() {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 16, 20, 16);
        column->setSpacing(12);
        files.setPaths({"/home/sam/Library/Caches/com.example.editor"});
        files.setFixedHeight(CheckableFileRow::fixedHeight + 4);
        selectedRow.setSelected(true);
        toggle.setChecked(true);
        for (QWidget* control : std::initializer_list<QWidget*>{&button, &clean, &files, &row, &selectedRow, &bar})
            column->addWidget(control);
        auto* small = new QHBoxLayout;
        small->addWidget(&stepper);
        small->addSpacing(24);
        small->addWidget(&toggle);
        small->addStretch(1);
        column->addLayout(small);
        window.resize(560, 420);
    }
    // The controls whose focus is looked at, by what takes the focus.
    std::vector<QWidget*> focusable() {
        return {&button, &clean, files.rows().front(), &row, &selectedRow, &bar.sortButton(), &stepper, &toggle};
    }
    QImage around(QWidget& control) {
        const QRect area = QRect(control.mapTo(&window, QPoint()), control.size()).adjusted(-6, -6, 6, 6);
        return window.grab(area).toImage();
    }
};

TEST(FocusRing, OnlyWhereTheKeyboardPutTheFocus) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        Gallery gallery;
        test::useScheme(gallery.window, scheme);
        gallery.window.show();
        gallery.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&gallery.window, static_cast<int>(test::kPatience.count())));
        test::processQueuedWork();
        std::vector<std::pair<QImage, QImage>> shots;
        for (QWidget* control : gallery.focusable()) {
            gallery.window.setFocus(Qt::OtherFocusReason);
            const QImage unfocused = gallery.around(*control);
            control->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(gallery.around(*control), unfocused) << control->metaObject()->className();
            gallery.window.setFocus(Qt::OtherFocusReason);
            control->setFocus(Qt::TabFocusReason);
            const QImage focused = gallery.around(*control);
            EXPECT_NE(focused, unfocused) << control->metaObject()->className();
            shots.emplace_back(unfocused, focused);
        }
        // Each control without and with the ring, side by side.
        int width = 0;
        int height = 0;
        for (const auto& [unfocused, focused] : shots) {
            width = std::max(width, unfocused.width() + focused.width() + 12);
            height += unfocused.height() + 6;
        }
        QImage sheet(width, height, QImage::Format_ARGB32);
        sheet.fill(platformColor(PlatformColor::windowBackground, scheme));
        QPainter painter(&sheet);
        int y = 0;
        for (const auto& [unfocused, focused] : shots) {
            painter.drawImage(0, y, unfocused);
            painter.drawImage(unfocused.width() + 12, y, focused);
            y += unfocused.height() + 6;
        }
        painter.end();
        test::saveImage(sheet, QStringLiteral("focus-rings-%1").arg(test::schemeName(scheme)));
    }
}

} // namespace
} // namespace zn
