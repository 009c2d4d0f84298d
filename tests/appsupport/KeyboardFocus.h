#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace zn::test {

// Gives `control` the focus with Tab, as a user would: from its window, Tab until the focus gets there. False
// when it never does.
inline bool tabTo(QWidget& control) {
    control.window()->setFocus(Qt::OtherFocusReason);
    for (int presses = 0; presses < 40 && QApplication::focusWidget() != &control; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == &control;
}

} // namespace zn::test
