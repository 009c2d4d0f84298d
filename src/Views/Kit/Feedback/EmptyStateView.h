#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>


namespace zn {

class BorderedButton;
class TextLabel;

// The centred placeholder a screen shows when there is nothing to list: a large symbol, a title, one
// explanatory line and, when both an action and its label are given, one prominent button.
class EmptyStateView : public QWidget {
    Q_OBJECT

public:
    EmptyStateView(QString title, std::string systemImage, QString description,
                   std::function<void()> action = {}, std::optional<QString> actionLabel = std::nullopt,
                   bool usesNexalActionIcon = false, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    // The action button; none unless both the action and its label were given.
    BorderedButton* actionButton() const { return button_; }
    // The explanatory line, for a screen whose line names something (an application).
    TextLabel& descriptionLabel() const { return *description_; }

private:
    QString title_;
    TextLabel* description_;
    BorderedButton* button_ = nullptr;
};

} // namespace zn
