#include "ViewModels/AppState.h"
#include "Views/Apps/AppFilesView.h"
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
#include <QTableView>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace zn {
namespace {

using test::processQueuedWork;

// Inter draws "3x9" as "3×9" and "->" as an arrow when it is allowed to.
const QString kName = QStringLiteral("k3x9 a->b");

// A device that draws nothing and keeps the font of every run of text naming kName.
class NameFonts : public QPaintDevice, QPaintEngine {
public:
    explicit NameFonts(QWidget& widget) : QPaintEngine(AllFeatures), size_(widget.size()) { widget.render(this); }
    std::vector<QFont> fonts;

private:
    QPaintEngine* paintEngine() const override { return const_cast<NameFonts*>(this); }
    int metric(PaintDeviceMetric metric) const override {
        return metric == PdmWidth ? size_.width() : metric == PdmHeight ? size_.height() : metric == PdmDepth ? 32
               : metric == PdmDevicePixelRatioScaled ? static_cast<int>(devicePixelRatioFScale()) : metric == PdmDevicePixelRatio ? 1 : 96;
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        if (item.text().contains(QStringLiteral("k3x9")))
            fonts.push_back(item.font());
    }
    Type type() const override { return User; }
    QSize size_;
};

// `kName` shaped in `font` is the glyph of each of its characters: no ligature, no alternate.
bool shapedAsWritten(const QFont& font) {
    QTextLayout layout(kName, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.size() == 1 && runs[0].glyphIndexes() == runs[0].rawFont().glyphIndexesForString(kName);
}

void expectNamesDrawnAsWritten(QWidget& widget, const char* place) {
    widget.resize(std::max(widget.width(), 700), std::max(widget.height(), 60));
    processQueuedWork();
    const NameFonts drawn(widget);
    EXPECT_FALSE(drawn.fonts.empty()) << place;
    for (const QFont& font : drawn.fonts)
        EXPECT_TRUE(shapedAsWritten(font)) << place << " in " << font.toString().toStdString();
}

TEST(NameFont, NamesAndPathsAreDrawnWithTheirOwnCharacters) {
    // The text styles around them keep their shaping, which draws other glyphs for these characters.
    ASSERT_FALSE(shapedAsWritten(textFont(TextStyle::body)));
    const std::string name = kName.toStdString();
    CheckableFileRow row("/home/sam/Library/" + name);
    expectNamesDrawnAsWritten(row, "file row");

    test::UninstallerFixture uninstaller;
    const InstalledApp app = uninstaller.addApp(name, "com.example." + name, 1000);
    processQueuedWork();
    expectNamesDrawnAsWritten(uninstaller.view->table(), "application list");
    auto& pane = *uninstaller.view->findChild<AppFilesView*>();
    uninstaller.showFiles(app, {});
    expectNamesDrawnAsWritten(pane, "application files pane, empty");
    uninstaller.showFiles(app, {uninstaller.homeFile("Library/Caches/" + name)});
    expectNamesDrawnAsWritten(pane, "application files pane");

    test::AppStateHarness harness;
    AppState& state = harness.makeState();
    test::RecordingFileViewer viewer;
    CategoryDetailView detail(state, CleaningCategory::largeFiles, viewer);
    state.setCategoryResults({{CleaningCategory::largeFiles,
                               test::makeResult(CleaningCategory::largeFiles,
                                                {test::makeItem(CleaningCategory::largeFiles, "/home/sam/" + name, 4000, true)})}});
    ASSERT_TRUE(test::waitUntil([&] { return !detail.fileModel().isPreparing(); }));
    detail.resize(900, 640);
    expectNamesDrawnAsWritten(detail, "category detail");

    AlertDialog alert(QStringLiteral("Remove %1?").arg(kName), QStringLiteral("/home/sam/") + kName);
    expectNamesDrawnAsWritten(alert, "alert");
    PermissionSheetHeader header;
    header.setTitle(QStringLiteral("Allow access to finish removing files for %1 (2)").arg(kName));
    expectNamesDrawnAsWritten(header, "permission sheet headline");
    BlockedPathList blocked;
    blocked.setPaths({"/home/sam/Library/" + name});
    blocked.setExpanded(true);
    expectNamesDrawnAsWritten(blocked, "protected paths");
}

TEST(NameFont, Screenshots) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        FileChecklist list([](CheckableFileRow& row) { row.setSize(4'200'000); });
        list.setPaths({"/home/sam/.mozilla/firefox/k3x9.default-release", "/home/sam/Library/" + kName.toStdString(),
                       "/home/sam/Library/Caches/1920x1080 -> 4k => done"});
        list.rows().front()->setChecked(true);
        test::useScheme(list, scheme);
        list.resize(460, 3 * CheckableFileRow::fixedHeight + 16);
        test::saveScreenshot(list, QStringLiteral("name-rows-%1").arg(test::schemeName(scheme)));
    }
}

} // namespace
} // namespace zn
