/*
 * Tests that the prompter shows a two-button question as an application-modal alert without
 * waiting for it, and reports each answer through its callback exactly once. The fixture's ask()
 * opens a question, finds the visible alert among the top-level widgets and checks that no answer
 * has arrived yet. Answers pile up in a vector in the order they come, so each step compares the
 * whole vector. Every test calls settle() after each answered question before asking the next.
 */
#include "Views/Kit/Feedback/AlertPrompter.h"

#include "Views/Kit/Feedback/AlertDialog.h"
#include "appsupport/Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace zn {
namespace {

// Takes the first visible AlertDialog among the top-level widgets, or null when none is shown; the
// first test ends by using the null case to prove no alert is left open.
AlertDialog* openAlert() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* alert = qobject_cast<AlertDialog*>(widget); alert && alert->isVisible())
            return alert;
    return nullptr;
}

// Matches the exact button text and returns null when no button has it.
QAbstractButton* buttonNamed(AlertDialog& alert, const QString& text) {
    for (QAbstractButton* button : alert.buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

void pressKey(AlertDialog& alert, Qt::Key key) {
    // Falls back to the alert itself when nothing has focus. The event pass afterwards lets the
    // answer callback run before the caller reads the answers.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &alert;
    QTest::keyClick(focus, key);
    QApplication::processEvents();
}

class AlertPrompterTest : public ::testing::Test {
protected:
    // Opens the question and returns its alert; open() must not wait for the answer.
    AlertDialog& ask(const PromptQuestion& question) {
        // The count is taken before opening, so the check below proves open() came back with no
        // answer added.
        const std::size_t answered = answers.size();
        prompter.open(question, [this](bool accepted) { answers.push_back(accepted); });
        QApplication::processEvents();
        AlertDialog* alert = openAlert();
        EXPECT_NE(alert, nullptr);
        EXPECT_EQ(answers.size(), answered);
        return *alert;
    }
    // Lets the closed alerts go, so that the next one found is the next question's.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    AlertPrompter prompter;
    std::vector<bool> answers;
    const PromptQuestion quit{"Quit browsers before cleaning?",
                              "Firefox is open. Browser history and cache can stay locked or be written back "
                              "while a browser is running. Zelva Nexal can quit it now, then clean.",
                              "Quit and Clean", "Cancel"};
    // The trailing true marks this question's accept button as one that Return does not press, as
    // the Return test shows; quit leaves it out.
    const PromptQuestion remove{"Delete \u201CAbandoned Tool\u201D permanently?",
                                "Zelva Nexal couldn't move it to the Trash (No space left on device). If you "
                                "delete it now, it is deleted for good and can't be put back.",
                                "Delete Permanently", "Cancel", true};
};

TEST_F(AlertPrompterTest, ShowsTheQuestionAndAnswersOnceForEachButton) {
    AlertDialog& alert = ask(quit);
    EXPECT_EQ(alert.title().toStdString(), quit.title);
    EXPECT_EQ(alert.windowTitle(), "Zelva Nexal");
    EXPECT_EQ(alert.message().toStdString(), quit.message);
    EXPECT_EQ(alert.windowModality(), Qt::ApplicationModal);
    ASSERT_EQ(alert.buttons().size(), 2u);
    EXPECT_EQ(alert.buttons()[0]->text(), "Quit and Clean");
    EXPECT_EQ(alert.buttons()[1]->text(), "Cancel");
    QTest::mouseClick(buttonNamed(alert, "Quit and Clean"), Qt::LeftButton);
    // The click has already finished the alert. Finishing it again before it is deleted must not
    // add a second answer, so the vector holds one true.
    alert.done(QDialog::Rejected); // finished again before it is gone: still one answer
    QApplication::processEvents();
    EXPECT_EQ(answers, std::vector<bool>{true});
    settle();

    // The accept click, the cancel click, Escape and the window close each add one answer; only
    // the accept click gives true.
    QTest::mouseClick(buttonNamed(ask(quit), "Cancel"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    settle();

    pressKey(ask(quit), Qt::Key_Escape);
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    settle();

    ask(quit).close(); // the window manager's close
    QApplication::processEvents();
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false}));
    settle();
    EXPECT_EQ(openAlert(), nullptr);
}

TEST_F(AlertPrompterTest, ReturnAcceptsOnlyAQuestionWhoseAcceptIsNotDestructive) {
    pressKey(ask(quit), Qt::Key_Return);
    EXPECT_EQ(answers, std::vector<bool>{true});
    settle();

    AlertDialog& deletion = ask(remove);
    // Return on the destructive question adds nothing and leaves the alert open; Escape then
    // rejects it and adds false.
    pressKey(deletion, Qt::Key_Return);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(deletion.isVisible());
    pressKey(deletion, Qt::Key_Escape);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    settle();
}

TEST_F(AlertPrompterTest, TheQuestionsAsTheyAreShown) {
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        for (const auto& [question, name] : {std::pair{&quit, "question-quit-browsers"},
                                             std::pair{&remove, "question-delete-permanently"}}) {
            AlertDialog& alert = ask(*question);
            test::useScheme(alert, scheme);
            // Names come out as, for example, "question-quit-browsers-" plus the scheme's name.
            test::saveScreenshot(alert, QStringLiteral("%1-%2").arg(QLatin1String(name), test::schemeName(scheme)));
            alert.reject();
            QApplication::processEvents();
            settle();
        }
    }
    // Two schemes times two questions, each rejected, give four false answers.
    EXPECT_EQ(answers, std::vector<bool>(4, false));
}

} // namespace
} // namespace zn
