/*
 * Builds the About tab as three form sections in a column: an identity block with an optional
 * icon, the name, the version and a tagline; two link rows that pass fixed addresses to the
 * UrlOpener; and a wrapped note. The version is read from the bundle's info keys, with a fallback.
 * Nothing is updated after construction.
 */
#include "Views/Settings/AboutSettingsView.h"

#include "Models/Brand.h"
#include "Platform/core/PropertyLists/Bundle.h"
#include "Platform/core/Text/StringFormat.h"
#include "Platform/qt/UrlOpener.h"
#include "Views/Kit/Controls/LinkButton.h"
#include "Views/Kit/Labels/SymbolView.h"
#include "Views/Kit/Labels/TextLabel.h"
#include "Views/Kit/Theme/AppIcon.h"
#include "Views/Kit/Theme/TextStyles.h"
#include "Views/Settings/FormSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zn {

namespace {
constexpr int kIconSide = 64;
} // namespace

// The link lambdas capture urlOpener by reference, so it must outlive this view.
AboutSettingsView::AboutSettingsView(UrlOpener& urlOpener, QWidget* parent)
    : QWidget(parent),
      website_(new LinkButton(QStringLiteral("Official website"), textFont(TextStyle::body))),
      contact_(new LinkButton(QStringLiteral("Contact"), textFont(TextStyle::body))) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(18);

    auto* header = new FormSection;
    auto* identity = new QWidget;
    auto* line = new QHBoxLayout(identity);
    line->setSpacing(14);
    const QIcon icon = applicationIcon();
    // Without an application icon the image is left out, and the text column starts at the row's
    // left edge.
    if (!icon.isNull()) {
        auto* image = new QLabel;
        image->setPixmap(icon.pixmap(kIconSide, kIconSide));
        image->setFixedSize(kIconSide, kIconSide);
        line->addWidget(image);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(
        new TextLabel(QString::fromLatin1(Brand::name), textFont(TextStyle::title2, QFont::Bold)));
    texts->addWidget(new TextLabel(versionText(), textFont(TextStyle::body), PlatformColor::secondaryLabel));
    texts->addWidget(new TextLabel(QStringLiteral("Free up space without digging through folders."),
                                   textFont(TextStyle::caption), PlatformColor::secondaryLabel));
    line->addLayout(texts);
    // The trailing stretch keeps the name and version packed to the left.
    line->addStretch();
    header->addRow(identity);
    column->addWidget(header);

    auto* links = new FormSection;
    // Each link row carries a small outward-arrow symbol as its trailing control.
    links->addControlRow(website_, new SymbolView("arrow.up.right.square", 12, PlatformColor::tertiaryLabel));
    links->addControlRow(contact_, new SymbolView("arrow.up.right.square", 12, PlatformColor::tertiaryLabel));
    column->addWidget(links);
    // Each click opens its fixed address through the opener. Nothing else happens in this view.
    connect(website_, &LinkButton::clicked, this, [&urlOpener] { urlOpener.open(QUrl(QString::fromLatin1(Brand::websiteAddress))); });
    connect(contact_, &LinkButton::clicked, this, [&urlOpener] { urlOpener.open(QUrl(QString::fromLatin1(Brand::contactAddress))); });

    auto* smallPrint = new FormSection;
    auto* note =
        new TextLabel(QStringLiteral("Made by the Zelva Nexal team. Zelva Nexal works on this computer "
                                     "only and sends nothing about your files anywhere."),
                      textFont(TextStyle::caption), PlatformColor::secondaryLabel);
    note->setWordWrap(true);
    // The wrapping note sits inside a plain row widget, which is what addRow is given.
    auto* noteRow = new QWidget;
    (new QHBoxLayout(noteRow))->addWidget(note);
    smallPrint->addRow(noteRow);
    column->addWidget(smallPrint);
    // The final stretch pushes the sections to the top of the page.
    column->addStretch();
}

QString AboutSettingsView::versionText() {
    // When the info key is absent, the version falls back to "1.0".
    const std::string version = Bundle::stringForInfoKey("CFBundleShortVersionString").value_or("1.0");
    // The version string fills the %@ placeholder, so the fallback reads "Version 1.0".
    return QString::fromStdString(formatString("Version %@", {version}));
}

} // namespace zn
