#include "Views/Kit/Feedback/AlertDialog.h"
#include "appsupport/KeyboardFocus.h"
#include "support/Patience.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace zn {
namespace {

// Opens the alert over a window as the screens do and presses Return wherever the focus landed.
QDialog::DialogCode pressReturn(AlertDialog& alert) {
    alert.open();
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &alert;
    QTest::keyClick(focus, Qt::Key_Return);
    QApplication::processEvents();
    return static_cast<QDialog::DialogCode>(alert.result());
}

class AlertDialogTest : public ::testing::Test {
protected:
    AlertDialogTest() {
        window.resize(400, 300);
        window.show();
    }
    QWidget window;
};

TEST_F(AlertDialogTest, ReturnNeverPressesTheDestructiveButton) {
    AlertDialog review(QStringLiteral("Review before cleaning 7 KB"), QStringLiteral("Review the list."), &window);
    QAbstractButton* clean = review.addButton(QStringLiteral("Clean selected items"), AlertDialog::Role::destructive);
    review.addButton(QStringLiteral("Cancel"), AlertDialog::Role::cancel);
    EXPECT_NE(pressReturn(review), QDialog::Accepted);
    EXPECT_NE(review.clickedButton(), clean);
}

TEST_F(AlertDialogTest, ReturnPressesThePreferredButtonOrALoneOK) {
    AlertDialog question(QStringLiteral("Title"), QStringLiteral("Message"), &window);
    QAbstractButton* go = question.addButton(QStringLiteral("Go"), AlertDialog::Role::preferred);
    question.addButton(QStringLiteral("Cancel"), AlertDialog::Role::cancel);
    EXPECT_EQ(pressReturn(question), QDialog::Accepted);
    EXPECT_EQ(question.clickedButton(), go);

    AlertDialog notice(QStringLiteral("Title"), QStringLiteral("Message"), &window);
    QAbstractButton* ok = notice.addButton(QStringLiteral("OK"), AlertDialog::Role::cancel);
    EXPECT_EQ(pressReturn(notice), QDialog::Rejected);
    EXPECT_EQ(notice.clickedButton(), ok);
}

// The keyboard moves the focus to a button and presses Return (or Space). In a question Return presses the
// button the keyboard reached, not the preferred one; never the destructive one, where it goes to the default
// button if there is one. Space presses the destructive button.
TEST_F(AlertDialogTest, ReturnPressesTheButtonTheKeyboardReachedUnlessItIsDestructive) {
    const auto keyOn = [](AlertDialog& alert, QAbstractButton* button, Qt::Key key) {
        alert.open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&alert, static_cast<int>(test::kPatience.count())));
        EXPECT_TRUE(test::tabTo(*button)) << button->text().toStdString();
        QTest::keyClick(button, key);
        QApplication::processEvents();
    };
    AlertDialog question(QStringLiteral("Title"), QStringLiteral("Message"), &window);
    question.addButton(QStringLiteral("Go"), AlertDialog::Role::preferred);
    QAbstractButton* cancel = question.addButton(QStringLiteral("Cancel"), AlertDialog::Role::cancel);
    keyOn(question, cancel, Qt::Key_Return);
    EXPECT_FALSE(question.isVisible());
    EXPECT_EQ(question.result(), QDialog::Rejected);
    EXPECT_EQ(question.clickedButton(), cancel);

    AlertDialog review(QStringLiteral("Review before cleaning 7 KB"), QStringLiteral("Review the list."),
                       &window);
    QAbstractButton* clean =
        review.addButton(QStringLiteral("Clean selected items"), AlertDialog::Role::destructive);
    review.addButton(QStringLiteral("Cancel"), AlertDialog::Role::cancel);
    keyOn(review, clean, Qt::Key_Return);
    keyOn(review, clean, Qt::Key_Enter);
    EXPECT_TRUE(review.isVisible());
    EXPECT_EQ(review.clickedButton(), nullptr);
    keyOn(review, clean, Qt::Key_Space);
    EXPECT_EQ(review.result(), QDialog::Accepted);
    EXPECT_EQ(review.clickedButton(), clean);

    AlertDialog choice(QStringLiteral("Title"), QStringLiteral("Message"), &window);
    QAbstractButton* keep = choice.addButton(QStringLiteral("Keep"), AlertDialog::Role::preferred);
    QAbstractButton* erase = choice.addButton(QStringLiteral("Delete"), AlertDialog::Role::destructive);
    keyOn(choice, erase, Qt::Key_Return);
    EXPECT_EQ(choice.clickedButton(), keep);
}

// The lines the alert's labels show, checking that each label is as tall as its wrapped lines and none of it
// lies outside the alert.
int shownLines(const AlertDialog& alert) {
    int lines = 0;
    for (QLabel* label : alert.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue; // the icon
        EXPECT_LE(label->minimumSizeHint().width(), label->width());
        EXPECT_LE(label->geometry().right(), alert.contentsRect().right());
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        lines += label->height() / label->fontMetrics().lineSpacing();
    }
    return lines;
}

TEST_F(AlertDialogTest, ALongPathWrapsInsideTheAlertAndStaysVerbatim) {
    const QString path = QStringLiteral("/home/someone/Library/Containers/") + QString(120, QLatin1Char('x')) +
                         QStringLiteral(".helper/Data/Library/Caches/") + QString(80, QChar(0x00E9));
    const QString message = QStringLiteral("Zelva Nexal couldn't remove 1 item(s).\n\n") + path;
    const QString title = QStringLiteral("Remove ") + QString(90, QLatin1Char('y')) + QStringLiteral("?");
    AlertDialog alert(title, QStringLiteral("Short."), &window);
    alert.addButton(QStringLiteral("OK"), AlertDialog::Role::cancel);
    alert.open();
    QApplication::processEvents();
    EXPECT_EQ(alert.title(), title);
    // The window manager's title bar names the program; the title is shown whole in the body.
    EXPECT_EQ(alert.windowTitle(), "Zelva Nexal");
    EXPECT_GE(shownLines(alert), 2 + 1); // the title wraps

    // A new text while it is open: the alert keeps its width and grows to show all of it.
    alert.setMessage(message);
    QApplication::processEvents();
    EXPECT_EQ(alert.message(), message);
    EXPECT_EQ(alert.width(), AlertDialog::kWidth);
    EXPECT_GE(shownLines(alert), 2 + 2 + 5); // the path over five lines or more
}

// The lines a label shows, as its text wraps at its width, without the marks that say where it may break.
QStringList shownLineTexts(const QLabel& label) {
    const QString text = QString(label.text()).replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label.font());
    layout.setTextOption(QTextOption(Qt::AlignLeft));
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(label.contentsRect().width());
    layout.endLayout();
    QStringList lines;
    for (int index = 0; index < layout.lineCount(); ++index)
        lines << text.mid(layout.lineAt(index).textStart(), layout.lineAt(index).textLength())
                     .remove(QChar(0x200B))
                     .remove(QChar(0x2060))
                     .remove(QChar::LineSeparator)
                     .trimmed();
    return lines;
}

TEST_F(AlertDialogTest, APathBreaksAfterASlashRatherThanInsideANameTooWideForALine) {
    const QString folder = QStringLiteral("/media/tree-1/home/Library/Caches/");
    const QString name = QStringLiteral("com.vanishedstudio.sketchbookpro.renderer.thumbnailcache");
    AlertDialog alert(QStringLiteral("Some files could not be removed"), folder + name, &window);
    alert.open();
    QApplication::processEvents();
    const QLabel* message = alert.findChildren<QLabel*>().back();
    ASSERT_EQ(message->text().remove(QChar(0x200B)).remove(QChar(0x2060)).remove(QLatin1Char('\n')),
              folder + name);

    const QStringList lines = shownLineTexts(*message);
    ASSERT_EQ(lines.front(), folder) << lines.join(QLatin1Char('|')).toStdString();
    // The name goes on over the next lines, each ending after one of its dots, never inside a word.
    EXPECT_EQ(lines.mid(1).join(QString()), name);
    for (const QString& line : lines.mid(1, lines.size() - 2))
        EXPECT_TRUE(line.endsWith(QLatin1Char('.'))) << line.toStdString();
}

TEST_F(AlertDialogTest, APathKeepsItsLeadingSlash) {
    // Some length of the word before the path puts its leading "/" at a line's end: it goes to the next.
    for (const QString& path : {QStringLiteral("/home/sam/Library/Containers/com.example.editor/Data"),
                                QStringLiteral("\u201C/home/sam/Library/Application Support/Editor\u201D")})
        for (int length = 1; length <= 40; ++length) {
            AlertDialog alert(QStringLiteral("Couldn't clean everything"),
                              QString(length, u'n') + QStringLiteral(" items such as ") + path, &window);
            alert.adjustSize();
            for (const QString& line : shownLineTexts(*alert.findChildren<QLabel*>().back()))
                EXPECT_FALSE(line.endsWith(u'/') &&
                             (line.size() == 1 || !line[line.size() - 2].isLetterOrNumber()))
                    << line.toStdString();
        }
}

} // namespace
} // namespace zn
