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
#include "appsupport/DrawnText.h"
#include "appsupport/Screenshots.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTableView>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace zn {
namespace {

using test::processQueuedWork;

// Inter draws "3x9" as "3×9" and "->" as an arrow when it is allowed to.
const QString kName = QStringLiteral("k3x9 a->b");

// `text` shaped in `font` is the glyph of each of its characters: no ligature, no alternate.
::testing::AssertionResult shapedAsWritten(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1)
        return ::testing::AssertionFailure() << runs.size() << " glyph runs";
    const QList<quint32> shaped = runs.front().glyphIndexes();
    const QList<quint32> written = runs.front().rawFont().glyphIndexesForString(text);
    if (shaped != written)
        return ::testing::AssertionFailure()
               << "in " << font.toString().toStdString() << ": " << shaped.size() << " glyphs, "
               << written.size() << " characters";
    return ::testing::AssertionSuccess();
}

// Every run of text naming `kName` that the widget drew was drawn as written; the widget drew at least one.
void expectNamesDrawnAsWritten(QWidget& widget, const char* place) {
    widget.resize(std::max(widget.width(), 700), std::max(widget.height(), 60));
    processQueuedWork();
    int names = 0;
    for (const test::DrawnText& drawn : test::drawnText(widget)) {
        if (!drawn.text.contains(QStringLiteral("k3x9")))
            continue;
        ++names;
        EXPECT_TRUE(shapedAsWritten(drawn.font, kName)) << place << ": " << drawn.text.toStdString();
    }
    EXPECT_GT(names, 0) << place;
}

TEST(NameFont, NamesAndPathsAreDrawnWithTheirOwnCharacters) {
    // The text styles around them keep their shaping: Inter turns these characters into other glyphs.
    ASSERT_FALSE(shapedAsWritten(textFont(TextStyle::body), kName));

    CheckableFileRow row("/home/sam/Library/" + kName.toStdString());
    expectNamesDrawnAsWritten(row, "file row");

    test::UninstallerFixture uninstaller;
    const InstalledApp app = uninstaller.addApp(kName.toStdString(), "com.example." + kName.toStdString(), 1000);
    processQueuedWork();
    expectNamesDrawnAsWritten(uninstaller.view->table(), "application list");
    uninstaller.showFiles(app, {});
    expectNamesDrawnAsWritten(*uninstaller.view->findChild<AppFilesView*>(), "application files pane, empty");
    uninstaller.showFiles(app, {uninstaller.homeFile("Library/Caches/" + kName.toStdString())});
    expectNamesDrawnAsWritten(*uninstaller.view->findChild<AppFilesView*>(), "application files pane");

    test::AppStateHarness harness;
    AppState& state = harness.makeState();
    test::RecordingFileViewer viewer;
    CategoryDetailView detail(state, CleaningCategory::largeFiles, viewer);
    auto results = state.categoryResults();
    results[CleaningCategory::largeFiles] = test::makeResult(
        CleaningCategory::largeFiles,
        {test::makeItem(CleaningCategory::largeFiles, "/home/sam/Downloads/" + kName.toStdString(), 4000, true)});
    state.setCategoryResults(std::move(results));
    processQueuedWork();
    ASSERT_TRUE(test::waitUntil([&] { return !detail.fileModel().isPreparing(); }));
    detail.resize(900, 640);
    expectNamesDrawnAsWritten(detail, "category detail");

    AlertDialog alert(QStringLiteral("Remove %1?").arg(kName), QStringLiteral("/home/sam/") + kName);
    expectNamesDrawnAsWritten(alert, "alert");

    PermissionSheetHeader header;
    header.setTitle(QStringLiteral("Allow access to finish removing files for %1 (2)").arg(kName));
    expectNamesDrawnAsWritten(header, "permission sheet headline");

    BlockedPathList blocked;
    blocked.setPaths({"/home/sam/Library/" + kName.toStdString()});
    blocked.setExpanded(true);
    expectNamesDrawnAsWritten(blocked, "protected paths");
}

// A list of files named with characters the system font would draw as others, in both schemes.
TEST(NameFont, Screenshots) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        FileChecklist list([](CheckableFileRow&) {});
        list.setPaths({"/home/sam/.mozilla/firefox/k3x9.default-release", "/home/sam/Library/" + kName.toStdString(),
                       "/home/sam/Library/Caches/1920x1080 -> 4k => done"});
        for (CheckableFileRow* row : list.rows())
            row->setSize(4'200'000);
        list.rows().front()->setChecked(true);
        test::useScheme(list, scheme);
        list.resize(460, 3 * CheckableFileRow::fixedHeight + 16);
        test::saveScreenshot(list, QStringLiteral("name-rows-%1").arg(test::schemeName(scheme)));
    }
}

} // namespace
} // namespace zn
