#include "Views/Kit/Feedback/AlertDialog.h"

#include "Models/Brand.h"
#include "Models/Tint.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/ReturnActivation.h"
#include "Views/Kit/Labels/TextLabel.h"
#include "Views/Kit/Theme/AppIcon.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <vector>

namespace zn {

namespace {

constexpr int kIconSide = 64;
constexpr int kSideMargin = 20;
constexpr int kTextWidth = AlertDialog::kWidth - 2 * kSideMargin;

constexpr QChar kBreakOpportunity(0x200B); // zero-width space
constexpr QChar kLineBreak(u'\n');
constexpr QChar kWordJoiner(0x2060);

bool fits(const QFontMetricsF& metrics, QStringView text) {
    return metrics.horizontalAdvance(text.toString()) <= kTextWidth;
}

// `run` cut after each of `separators`, each piece keeping the separator that ends it.
std::vector<QStringView> piecesEndingWith(QStringView run, QStringView separators) {
    std::vector<QStringView> pieces;
    qsizetype start = 0;
    for (qsizetype index = 0; index < run.size(); ++index) {
        if (separators.contains(run[index])) {
            pieces.push_back(run.sliced(start, index + 1 - start));
            start = index + 1;
        }
    }
    if (start < run.size())
        pieces.push_back(run.sliced(start));
    return pieces;
}

// A run of text too wide for a line, with a break opportunity between every two of its characters.
void appendBreakableAnywhere(QString& shown, QStringView run) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run.data(), run.size());
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end != -1; end = characters.toNextBoundary()) {
        if (start > 0)
            shown += kBreakOpportunity;
        shown += run.sliced(start, end - start);
        start = end;
    }
}

// A file name too wide for a line ("com.example.editor.cache"): it may break after a ".", "-" or "_", and a
// piece of it still too wide between any two characters.
void appendBreakableName(QString& shown, QStringView name, const QFontMetricsF& metrics) {
    const std::vector<QStringView> pieces = piecesEndingWith(name, u".-_");
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            shown += kBreakOpportunity;
        if (fits(metrics, pieces[index]))
            shown += pieces[index];
        else
            appendBreakableAnywhere(shown, pieces[index]);
    }
}

// How much of `word` leads up to the first "/" of a path that starts it ("/" itself, "“/"); 0 for a word that
// does not start a path.
qsizetype leadingSlashLength(QStringView word) {
    for (qsizetype index = 0; index < word.size(); ++index) {
        if (word[index] == u'/')
            return index + 1;
        if (word[index].isLetterOrNumber())
            return 0;
    }
    return 0;
}

// Messages name files by path, and a path has no spaces to wrap at: a word wider than the text column may
// break after each "/". A name too wide for a line of its own starts one, so that the line before ends at
// its "/" rather than inside the name, and breaks where appendBreakableName lets it. Only the shown text
// carries the breaks.
QString breakableText(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    QString shown;
    auto appendWord = [&](QStringView word) {
        // The toolkit may end a line after any "/": the one that starts a path stays with the name after it.
        if (const qsizetype lead = leadingSlashLength(word); lead > 0 && lead < word.size()) {
            shown += word.first(lead);
            shown += kWordJoiner;
            word = word.sliced(lead);
        }
        if (fits(metrics, word)) {
            shown += word;
            return;
        }
        const std::vector<QStringView> parts = piecesEndingWith(word, u"/");
        for (std::size_t index = 0; index < parts.size(); ++index) {
            const bool fitsALine = fits(metrics, parts[index]);
            if (index > 0)
                shown += fitsALine ? kBreakOpportunity : kLineBreak;
            if (fitsALine)
                shown += parts[index];
            else
                appendBreakableName(shown, parts[index], metrics);
        }
    };
    qsizetype wordStart = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (!text[index].isSpace())
            continue;
        appendWord(QStringView(text).sliced(wordStart, index - wordStart));
        shown += text[index];
        wordStart = index + 1;
    }
    appendWord(QStringView(text).sliced(wordStart));
    return shown;
}

} // namespace

AlertDialog::AlertDialog(const QString& title, const QString& message, QWidget* parent)
    : QDialog(parent), titleLabel_(new TextLabel(QString(), nameFont(systemFont(13, QFont::Bold)))),
      messageLabel_(new TextLabel(QString(), nameFont(systemFont(11)))), buttonRow_(new QHBoxLayout) {
    setFixedWidth(kWidth);
    // The window manager's title bar names the program; the alert's own title is in its body, in full.
    setWindowTitle(QString::fromLatin1(Brand::name));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kSideMargin, 20, kSideMargin, 18);
    column->setSpacing(0);

    auto* icon = new QLabel;
    icon->setPixmap(applicationIcon().pixmap(kIconSide, kIconSide));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    for (TextLabel* label : {titleLabel_, messageLabel_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignHCenter);
    }
    column->addWidget(titleLabel_);
    column->addSpacing(6);
    column->addWidget(messageLabel_);
    column->addSpacing(18);
    buttonRow_->setSpacing(8);
    column->addLayout(buttonRow_);
    setTitle(title);
    setMessage(message);
}

void AlertDialog::setTitle(const QString& title) {
    title_ = title;
    titleLabel_->setText(breakableText(title, titleLabel_->font()));
    fitHeight();
}

void AlertDialog::setMessage(const QString& message) {
    message_ = message;
    messageLabel_->setText(breakableText(message, messageLabel_->font()));
    fitHeight();
}

QSize AlertDialog::sizeHint() const {
    return {kWidth, heightForWidth(kWidth)};
}

void AlertDialog::fitHeight() {
    // An open alert grows or shrinks with a new text; a closed one is sized when it opens.
    if (isVisible())
        adjustSize();
}

QAbstractButton* AlertDialog::addButton(const QString& text, Role role) {
    auto* button = new BorderedButton(text, BorderedButton::Prominence::standard);
    button->setControlSize(BorderedButton::ControlSize::large);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (role == Role::destructive) {
        button->setTint(qColor(Tint::red));
        markDestructive(*button);
    }
    connect(button, &QAbstractButton::clicked, this, [this, button, role] {
        clicked_ = button;
        if (role == Role::cancel)
            reject();
        else
            accept();
    });
    // The first button sits at the trailing end, as the platform orders an alert's buttons.
    buttonRow_->insertWidget(0, button);
    buttons_.push_back(button);
    roles_.push_back(role);
    // Return presses the preferred button, or a lone cancel button ("OK"), drawn filled, unless the keyboard
    // took the focus to another (ReturnActivation.h); never a destructive one, which is drawn red. The others
    // must not become the default when they take the focus, or Return on a freshly opened review would clean.
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        auto* shown = static_cast<BorderedButton*>(buttons_[index]);
        const bool isDefault =
            roles_[index] == Role::preferred || (buttons_.size() == 1 && roles_[index] == Role::cancel);
        shown->setAutoDefault(isDefault);
        shown->setDefault(isDefault);
        shown->setProminence(isDefault || roles_[index] == Role::destructive ? BorderedButton::Prominence::prominent
                                                                              : BorderedButton::Prominence::standard);
    }
    return button;
}

} // namespace zn
