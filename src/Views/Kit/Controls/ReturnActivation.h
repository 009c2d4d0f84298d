#pragma once

class QAbstractButton;
class QEvent;
class QObject;
class QWidget;

namespace zn {

// Return and Enter act on the control that shows the keyboard's focus ring as Space does, as the desktops
// have it: they press a button, a text link or a sidebar row, toggle a check box or a switch, open a pop-up
// button, before any shortcut of the window or a dialog's default button. Where the focus shows no ring (a
// click gave it, or the window did) they go where they went before. The application's style applies this to
// every control (KitStyle).

// Buttons and pop-up buttons act on Space of themselves; another control that Space acts on (a file's row)
// says so here.
void letReturnActAsSpace(QWidget& control);
// Return and Enter never press `button`, even where the keyboard took the focus to it: it acts for good (an
// alert's "Clean selected items"), and Return is pressed out of habit to move on. Space and the click still
// press it.
void markDestructive(QAbstractButton& button);

// For the application's event filter: a Return or Enter key event (or its shortcut check) for a control it
// acts on, passed on as Space. True when the event was taken.
bool takeReturnAsSpace(QObject& receiver, QEvent& event);

} // namespace zn
