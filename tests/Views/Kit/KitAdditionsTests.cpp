/*
 * Tests small view-kit pieces: a repeating animation, the scale-about transform, a progress bar, a
 * card surface, a hairline splitter, half-point text sizes, a scale-fade transition and a numeric
 * label that shrinks its font. Motion is off by default in tests, so the animation checks turn it
 * on with MotionOn and drive time with stepped animations. Most visual checks grab the widget into
 * an image and count pixels along a row or column rather than comparing whole pictures.
 */
#include "Views/Kit/Feedback/LinearProgressBar.h"
#include "Views/Kit/Labels/NumericTextLabel.h"
#include "Views/Kit/Labels/TextLabel.h"
#include "Views/Kit/Motion/Motion.h"
#include "Views/Kit/Motion/RepeatingAnimation.h"
#include "Views/Kit/Motion/ScaleAbout.h"
#include "Views/Kit/Motion/ScaleFade.h"
#include "Views/Kit/Surfaces/CardSurface.h"
#include "Views/Kit/Surfaces/HairlineSplitter.h"
#include "Views/Kit/Theme/MonospacedDigits.h"
#include "Views/Kit/Theme/TextDrawing.h"
#include "Views/Kit/Theme/TextStyles.h"
#include "appsupport/AppStateHarness.h"
#include "appsupport/Screenshots.h"
#include "appsupport/SteppedAnimations.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zn {
namespace {

// Motion is off in tests; these turn it on for a moment and always turn it off again.
struct MotionOn {
    MotionOn() { Motion::setEnabled(true); }
    ~MotionOn() { Motion::setEnabled(false); }
};

// The animation runs only while it is wanted, motion is on and the widget is shown; each step
// below flips one of these and checks the result.
TEST(RepeatingAnimationTest, RunsOnlyWhileWantedShownAndMoving) {
    QWidget widget;
    auto* cycle = new RepeatingAnimation(widget, 1000);
    cycle->setWanted(true);
    EXPECT_FALSE(cycle->isRunning()); // motion off
    {
        MotionOn motion;
        // Wanted is set again once motion is on, and the check after it shows that it still waits
        // for the widget to be shown.
        cycle->setWanted(true);
        EXPECT_FALSE(cycle->isRunning()); // not on screen
        widget.show();
        EXPECT_TRUE(cycle->isRunning());
        widget.hide();
        EXPECT_FALSE(cycle->isRunning());
        // Hiding stops it and puts the phase back at zero.
        EXPECT_EQ(cycle->phase(), 0);
        widget.show();
        cycle->setWanted(false);
        EXPECT_FALSE(cycle->isRunning());
    }
}

TEST(ScaleAboutTest, TheCentreStaysAndEverythingElseMovesByTheFactor) {
    QImage canvas(10, 10, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    // A point p maps to centre + 0.5 × (p − centre): (60, 0) goes to (40 + 10, 20 − 10) = (50,
    // 10), and the centre maps to itself.
    scaleAbout(painter, QPointF(40, 20), 0.5);
    EXPECT_EQ(painter.transform().map(QPointF(40, 20)), QPointF(40, 20));
    EXPECT_EQ(painter.transform().map(QPointF(60, 0)), QPointF(50, 10));
}

TEST(LinearProgressBarTest, SweepsOnlyWithoutAValue) {
    MotionOn motion;
    LinearProgressBar bar{QColor(Qt::blue)};
    bar.show();
    // Without a value the bar sweeps with its repeating animation. A value stops the sweep, and
    // 1.7 is clamped to 1.0.
    bar.setValue(std::nullopt);
    EXPECT_EQ(bar.findChild<RepeatingAnimation*>()->isRunning(), true);
    bar.setValue(1.7);
    EXPECT_EQ(bar.value(), 1.0);
    EXPECT_FALSE(bar.findChild<RepeatingAnimation*>()->isRunning());
}

TEST(CardSurfaceTest, ItsPictureFollowsTheAccentAndTheScheme) {
    CardSurface card(16, QColor(Qt::red), CardElevation::flat);
    card.resize(200, 100);
    const auto edge = [&] {
        const QImage image = card.grab().toImage();
        // Reads the pixel at the middle of the surface's top edge. Changing the accent from red to
        // blue must move the red and blue channels there in opposite directions.
        return image.pixelColor(100, static_cast<int>(card.surfaceRect().top()));
    };
    const QColor red = edge();
    card.setAccent(QColor(Qt::blue));
    const QColor blue = edge();
    EXPECT_GT(red.red(), blue.red());
    EXPECT_GT(blue.blue(), red.blue());
    // The pixel at the card's centre must be darker in the dark scheme than in the default one.
    const QColor light = card.grab().toImage().pixelColor(100, 50);
    test::useScheme(card, ColorScheme::dark);
    EXPECT_LT(card.grab().toImage().pixelColor(100, 50).lightness(), light.lightness());
}

TEST(CardSurfaceTest, AFlatCardCastsNoShadowAndNoElevationChangesItsSize) {
    // Drawn with room around it: only the surface may be inked.
    const QRectF shape(20, 20, 160, 60);
    // Paints the card through the static paint() into a transparent image larger than the shape.
    // It counts the pixels with any alpha outside the shape grown by one pixel on each side, which
    // leaves room for antialiasing at the border. A flat card leaves none there; a raised one
    // casts a shadow there.
    const auto outside = [&](CardElevation elevation) {
        QImage image(200, 110, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        CardSurface::paint(painter, shape, ColorScheme::dark, std::nullopt, elevation);
        painter.end();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += !shape.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5)) &&
                         qAlpha(image.pixel(x, y)) > 0;
        return inked;
    };
    EXPECT_EQ(outside(CardElevation::flat), 0);
    EXPECT_GT(outside(CardElevation::raised), 0);

    // The same content gives the same card, whatever its elevation, in a layout that leaves room around it.
    std::vector<QSize> surfaces;
    std::vector<QSize> layouts;
    // Each elevation gets a fresh column with 20-pixel margins, holding a card with fixed 120 by
    // 40 content. The surface size and the column size must match across elevations: 152 = 120 + 2
    // × 16 and 72 = 40 + 2 × 16.
    for (const CardElevation elevation :
         {CardElevation::flat, CardElevation::standard, CardElevation::raised}) {
        QWidget column;
        auto* rows = new QVBoxLayout(&column);
        rows->setContentsMargins(20, 20, 20, 20);
        auto* card = new CardSurface(16, std::nullopt, elevation);
        auto* content = new QWidget;
        content->setFixedSize(120, 40);
        card->contentLayout()->addWidget(content);
        rows->addWidget(card);
        column.show();
        column.adjustSize();
        surfaces.push_back(card->surfaceRect().toRect().size());
        layouts.push_back(column.size());
    }
    EXPECT_EQ(surfaces[0], QSize(152, 72));
    EXPECT_EQ(surfaces[1], surfaces[0]);
    EXPECT_EQ(surfaces[2], surfaces[0]);
    EXPECT_EQ(layouts[1], layouts[0]);
    EXPECT_EQ(layouts[2], layouts[0]);
}

TEST(HairlineSplitterTest, TheDividerIsOneLineOfItsOwnColour) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        HairlineSplitter splitter;
        splitter.addWidget(new QWidget);
        splitter.addWidget(new QWidget);
        // Filled panes give a single background colour, so the pixel at (5, 20) stands for the
        // pane. Along row 20 exactly one column may differ, the divider, in either scheme.
        splitter.setAutoFillBackground(true);
        test::useScheme(splitter, scheme);
        splitter.resize(201, 40);
        splitter.setSizes({100, 100});
        const QImage image = splitter.grab().toImage();
        const QColor pane = image.pixelColor(5, 20);
        int lines = 0;
        for (int x = 0; x < image.width(); ++x)
            lines += image.pixelColor(x, 20) != pane;
        EXPECT_EQ(lines, 1) << test::schemeName(scheme).toStdString();
    }
}

// The columns between the first and the last one inked by the label's text.
int inkedWidth(TextLabel& label) {
    // Scans the columns from left to right. A column counts as inked as soon as any of its pixels
    // is darker than grey 160, and the first and last inked columns give the width.
    label.resize(label.sizeHint());
    const QImage image = label.grab().toImage();
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                first = std::min(first, x);
                last = x;
                break;
            }
    return last - first + 1;
}

TEST(TextStylesTest, HalfPointSizesAreDrawnAsNamed) {
    // The font engine rounds 11.5 up to 12: measuring and drawing keep the half point.
    const QString text = QStringLiteral("Drag into Settings");
    const QFont half = systemFont(11.5, QFont::DemiBold);
    EXPECT_DOUBLE_EQ(fontSize(half), 11.5);
    const double width = TextMetrics(half).horizontalAdvance(text);
    EXPECT_GT(width, TextMetrics(systemFont(11, QFont::DemiBold)).horizontalAdvance(text) + 1);
    EXPECT_LT(width, TextMetrics(systemFont(12, QFont::DemiBold)).horizontalAdvance(text) - 1);

    TextLabel smaller(text, systemFont(11, QFont::DemiBold), PlatformColor::primaryLabel);
    TextLabel named(text, half, PlatformColor::primaryLabel);
    TextLabel larger(text, systemFont(12, QFont::DemiBold), PlatformColor::primaryLabel);
    EXPECT_GT(inkedWidth(named), inkedWidth(smaller) + 1);
    EXPECT_LT(inkedWidth(named), inkedWidth(larger) - 1);
    EXPECT_LT(named.sizeHint().height(), larger.sizeHint().height() + 1);
}

TEST(ScaleFadeTest, ComesGrowingAndGoesShrinkingThenHides) {
    QWidget window;
    window.resize(200, 60);
    auto* item = new QWidget(&window);
    item->setGeometry(50, 20, 100, 20);
    item->setAutoFillBackground(true);
    QPalette black = item->palette();
    black.setColor(QPalette::Window, Qt::black);
    item->setPalette(black);
    // The transition lasts 400 ms. With motion off, setPresent(false, true) hides the item at
    // once.
    auto* transition = new ScaleFade(*item, std::chrono::milliseconds(400));
    window.show();
    transition->setPresent(false, true);
    EXPECT_TRUE(item->isHidden()); // motion off: at once

    MotionOn motion;
    test::SteppedAnimations time;
    // With stepped time at 200 of 400 ms, the eased amount is 0.5. The 100-wide item then inks
    // about 100 × 0.5 = 50 columns of row 30, within 3. Its darkest pixel stays above grey 40
    // because it is partly faded.
    transition->setPresent(true, true);
    EXPECT_FALSE(item->isHidden());
    EXPECT_EQ(transition->amount(), 0.0);
    time.step(std::chrono::milliseconds(200));
    // Midway the item is smaller about its centre and paler.
    const double amount = transition->amount();
    EXPECT_NEAR(amount, 0.5, 0.01); // halfway through an ease in and out
    const QImage midway = window.grab().toImage();
    int darkest = 255;
    int inked = 0;
    for (int x = 0; x < midway.width(); ++x) {
        const int grey = qGray(midway.pixel(x, 30));
        darkest = std::min(darkest, grey);
        inked += grey < 200;
    }
    EXPECT_NEAR(inked, 100 * amount, 3);
    EXPECT_GT(darkest, 40);
    time.step(std::chrono::milliseconds(200));
    // At the end the amount is exactly 1 and the item has no graphics effect left.
    EXPECT_EQ(transition->amount(), 1.0);
    EXPECT_EQ(item->graphicsEffect(), nullptr);

    // The item stays visible while it goes out; after the full 400 ms it is hidden and the amount
    // is 0.
    transition->setPresent(false, true);
    EXPECT_FALSE(item->isHidden()); // it stays while it goes
    time.step(std::chrono::milliseconds(400));
    EXPECT_TRUE(item->isHidden());
    EXPECT_EQ(transition->amount(), 0.0);
}

TEST(NumericTextLabelTest, TakesNewFiguresAndShrinksOnlyAsFarAsAllowed) {
    NumericTextLabel label(systemFont(40), PlatformColor::primaryLabel);
    label.setText(QStringLiteral("1.23 GB"));
    EXPECT_EQ(label.text(), "1.23 GB");
    const QFont font = systemFont(40);
    // With 1000 of width the text keeps 40 points. With a width of 1 it shrinks only to 0.8 × 40 =
    // 32. After a minimum scale of 0.5, the minimum width is half the size hint rounded up, for
    // example 201 gives 101.
    EXPECT_DOUBLE_EQ(fontSize(fontFitting(font, label.text(), 1000, 0.8)), 40);
    EXPECT_DOUBLE_EQ(fontSize(fontFitting(font, label.text(), 1, 0.8)), 32);
    label.setMinimumScaleFactor(0.5);
    EXPECT_EQ(label.minimumSizeHint().width(), (label.sizeHint().width() + 1) / 2);
}

} // namespace
} // namespace zn
