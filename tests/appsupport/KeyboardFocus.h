#pragma once

#include "support/Patience.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace zn::test {

// Shows `window` as the active one, where the keyboard acts.
inline void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, static_cast<int>(kPatience.count())));
}

// Gives `control` the focus with Tab, as a user would: from its window, Tab until the focus gets there. False
// when it never does.
inline bool tabTo(QWidget& control) {
    control.window()->setFocus(Qt::OtherFocusReason);
    for (int presses = 0; presses < 40 && QApplication::focusWidget() != &control; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == &control;
}

} // namespace zn::test
