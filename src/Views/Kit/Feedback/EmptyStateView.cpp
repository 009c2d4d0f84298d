/*
 * Builds a centred placeholder column: a symbol, a bold title, a wrapped description and, when
 * both an action and a label are given, a prominent button that runs the action. Equal stretches
 * above and below keep the group in the vertical middle. Only the description label and the
 * optional button are kept as members, for callers to reach afterwards.
 */
#include "Views/Kit/Feedback/EmptyStateView.h"

#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Feedback/CentredWrapping.h"
#include "Views/Kit/Labels/SymbolView.h"
#include "Views/Kit/Labels/TextLabel.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zn {

EmptyStateView::EmptyStateView(QString title, std::string systemImage, QString description,
                               std::function<void()> action, std::optional<QString> actionLabel,
                               bool usesNexalActionIcon, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    // This stretch and the closing one share factor 1, so any spare height is split evenly above
    // and below.
    column->addStretch(1);

    auto* symbol = new SymbolView(std::move(systemImage), 40, PlatformColor::secondaryLabel);
    column->addWidget(symbol, 0, Qt::AlignHCenter);

    auto* titleLabel = new TextLabel(title_, textFont(TextStyle::title3, QFont::Bold));
    titleLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(titleLabel, 0, Qt::AlignHCenter);

    description_ = new TextLabel(description, textFont(TextStyle::callout), PlatformColor::secondaryLabel);
    description_->setAlignment(Qt::AlignCenter);
    description_->setWordWrap(true);
    // The 300 px cap makes a long description wrap into several lines instead of widening the
    // view.
    description_->setMaximumWidth(300);
    column->addLayout(centredWrapping(description_));

    // If either the action or its label is missing, no button is made and button_ stays null.
    if (action && actionLabel) {
        column->addSpacing(4);
        button_ = new BorderedButton(*actionLabel, BorderedButton::Prominence::prominent);
        if (usesNexalActionIcon)
            button_->setLeadingNexalMark(true, 15);
        // The action moves into the lambda, so the connection owns it for the button's lifetime.
        connect(button_, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
        column->addWidget(button_, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
}

} // namespace zn
