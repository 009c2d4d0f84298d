/*
 * Maps each TextStyle to a size and weight from a table and builds fonts with fallback family
 * lists. The kit's sizes are device-independent pixels. setFontSize and fontSize convert them to
 * and from the toolkit's 1/72-inch points at the primary screen's rounded logical resolution, so
 * every font made here goes through that conversion.
 */
#include "Views/Kit/Theme/TextStyles.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <array>

namespace zn {

namespace {

struct StyleMetrics {
    double size;
    QFont::Weight weight;
};

// In the order of TextStyle.
constexpr std::array<StyleMetrics, 10> kStyles{{
    {26, QFont::Normal},
    {22, QFont::Normal},
    {17, QFont::Normal},
    {15, QFont::Normal},
    {13, QFont::Bold},
    {13, QFont::Normal},
    {12, QFont::Normal},
    {11, QFont::Normal},
    {10, QFont::Normal},
    {10, QFont::Normal},
}};

// Dots per inch of one point; widgets convert toolkit points to pixels at their screen's rounded logical
// resolution, which is the primary screen's for fonts measured without a widget.
double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The resolution is rounded as widgets round it, and is 96 when there is no screen. At 96, a
    // size of 13 is stored as 13·72/96 = 9.75 toolkit points.
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96.0;
}

constexpr double kToolkitPointsPerInch = 72;

} // namespace

double fontSize(const QFont& font) {
    // A font sized in pixels reports that size directly; its point size would be −1.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() * logicalDpi() / kToolkitPointsPerInch;
}

void setFontSize(QFont& font, double size) {
    font.setPointSizeF(size * kToolkitPointsPerInch / logicalDpi());
}

QFont systemFont(double size, QFont::Weight weight) {
    QFont font;
    font.setFamilies(QStringList() << QStringLiteral("Inter") << QStringLiteral("DejaVu Sans") << QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    setFontSize(font, size);
    font.setWeight(weight);
    return font;
}

QFont monospacedFont(double size, QFont::Weight weight) {
    QFont font;
    font.setFamilies(QStringList() << QStringLiteral("DejaVu Sans Mono") << QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    setFontSize(font, size);
    font.setWeight(weight);
    return font;
}

QFont textFont(TextStyle style, std::optional<QFont::Weight> weight) {
    // The enum value is used as an index, so kStyles must keep TextStyle's order and all ten of
    // its entries.
    const StyleMetrics& metrics = kStyles[static_cast<std::size_t>(style)];
    return systemFont(metrics.size, weight.value_or(metrics.weight));
}

QFont nameFont(QFont font) {
    // The OR keeps any strategy bits the font already had.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

QFont nameFont(TextStyle style, std::optional<QFont::Weight> weight) {
    return nameFont(textFont(style, weight));
}

} // namespace zn
