#pragma once

#include <QFont>
#include <QString>

#include <vector>

class QWidget;

namespace zn::test {

// One run of text a widget drew, with the font it was drawn in.
struct DrawnText {
    QString text;
    QFont font;
};

// Renders the widget and everything shown in it, and gives every run of text it drew.
std::vector<DrawnText> drawnText(QWidget& widget);

} // namespace zn::test
