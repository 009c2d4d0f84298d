/*
 * Checks that file names and paths are drawn from their own characters, with no ligature or
 * alternate glyphs, in every view that shows them, even though the body text style shapes the same
 * string. The string goes into checklist rows, an uninstaller pane, a category detail, an alert, a
 * permission header and a blocked-path list. Each view is rendered onto NamesDrawn, a paint device
 * whose engine draws nothing. Instead, it checks the font of each text item containing the string.
 */
#include "Views/Apps/UninstallerFixture.h"
#include "Views/CategoryDetail/CategoryDetailView.h"
#include "Views/CategoryDetail/FileListModel.h"
#include "Views/Kit/Feedback/AlertDialog.h"
#include "Views/Kit/Lists/CheckableFileRow.h"
#include "Views/Kit/Lists/FileChecklist.h"
#include "Views/Kit/Theme/TextStyles.h"
#include "Views/Permission/BlockedPathList.h"
#include "Views/Permission/PermissionSheetHeader.h"
#include "appsupport/Screenshots.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace zn {
namespace {

using enum CleaningCategory;

// Inter draws "3x9" as "3×9" and "->" as an arrow when it is allowed to.
const QString kName = QStringLiteral("k3x9 a->b");

// `kName` shaped in `font` is the glyph of each of its characters: no ligature, no alternate.
bool shapedAsWritten(const QFont& font) {
    // Lays the name out on one line, then compares the glyphs of its single run with the raw
    // font's one-glyph-per-character lookup. A ligature, an alternate or a split into more than
    // one run makes the check false.
    QTextLayout layout(kName, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.size() == 1 && runs[0].glyphIndexes() == runs[0].rawFont().glyphIndexesForString(kName);
}

// Draws nothing, and checks the font of every run of text naming kName drawn on it.
struct NamesDrawn : QImage, QPaintEngine {
    // It is both the image that gives size and format and its own paint engine, so painting onto
    // it sends every call to the overrides below. Only the text items are checked.
    explicit NamesDrawn(QSize size) : QImage(size, Format_ARGB32), QPaintEngine(AllFeatures) {}
    QPaintEngine* paintEngine() const override { return const_cast<NamesDrawn*>(this); }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        // Text without "k3x9" is ignored; the count shows the name was drawn at least once.
        if (!item.text().contains(QStringLiteral("k3x9")))
            return;
        ++count;
        EXPECT_TRUE(shapedAsWritten(item.font())) << item.text().toStdString();
    }
    Type type() const override { return User; }
    int count = 0;
};

TEST(NameFont, NamesAndPathsAreDrawnWithTheirOwnCharactersWhereTheTextAroundThemIsShaped) {
    ASSERT_FALSE(shapedAsWritten(textFont(TextStyle::body)));
    const std::string name = kName.toStdString();
    FileChecklist rows([](CheckableFileRow& row) { row.setSize(4'200'000); });
    rows.setPaths({"/home/sam/.mozilla/firefox/k3x9.default-release", "/home/sam/Library/" + name,
                   "/home/sam/Library/Caches/1920x1080 -> 4k => done"});
    rows.rows().front()->setChecked(true);
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        test::useScheme(rows, scheme);
        // Sized to fit three fixed-height rows plus 16.
        rows.resize(460, 3 * CheckableFileRow::fixedHeight + 16);
        test::saveScreenshot(rows, QStringLiteral("name-rows-%1").arg(test::schemeName(scheme)));
    }

    test::UninstallerFixture uninstaller; // the list and the pane of the application chosen, with no files
    uninstaller.showFiles(uninstaller.addApp(name, "com.example." + name, 1000), {});
    CategoryDetailView detail(*uninstaller.state, largeFiles, uninstaller.viewer);
    uninstaller.state->setCategoryResults(
        {{largeFiles, test::makeResult(largeFiles, {test::makeItem(largeFiles, "/" + name, 4000, true)})}});
    // Waits until the file model has finished preparing, so the detail view is filled before it is
    // rendered.
    ASSERT_TRUE(test::waitUntil([&] { return !detail.fileModel().isPreparing(); }));
    AlertDialog alert(QStringLiteral("Remove %1?").arg(kName), QStringLiteral("/home/sam/") + kName);
    PermissionSheetHeader headline;
    headline.setTitle(QStringLiteral("Allow access to finish removing files for %1 (2)").arg(kName));
    BlockedPathList paths;
    paths.setPaths({"/home/sam/Library/" + name});
    paths.setExpanded(true);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{&rows, uninstaller.view, &detail, &alert, &headline, &paths}) {
        // Each widget is grown to at least 900 by 60, and queued work runs before it is rendered.
        widget->resize(std::max(widget->width(), 900), std::max(widget->height(), 60));
        test::processQueuedWork();
        NamesDrawn drawn(widget->size());
        widget->render(&drawn);
        // Each widget must draw the name at least once; the class name shows which one did not.
        EXPECT_GT(drawn.count, 0) << widget->metaObject()->className();
    }
}

} // namespace
} // namespace zn
