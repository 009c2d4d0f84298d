/*
 * Lists the installed applications in a sortable, searchable table beside a detail pane for the
 * one chosen. Choosing a row makes it the state's selected app and starts a search for its extra
 * files, which the AppFilesView in the detail pane shows. The state's change signals redraw the
 * list, the loading and empty pages, the detail pane and the Remove button. The search field and
 * the rescan and remove buttons are built here but kept out of this widget's layout, and each show
 * the program makes clears the search, the chosen row and the order, and has any pending removal
 * outcome judged.
 */
#include "Views/Apps/AppListView.h"

#include "ViewModels/AppState.h"
#include "Views/Apps/AppFilesView.h"
#include "Views/Apps/ByteCountDelegate.h"
#include "Views/Apps/InstalledAppsFilter.h"
#include "Views/Apps/InstalledAppsModel.h"
#include "Views/Kit/Controls/BorderedButton.h"
#include "Views/Kit/Controls/SearchField.h"
#include "Views/Kit/Feedback/BusyIndicator.h"
#include "Views/Kit/Feedback/EmptyStateView.h"
#include "Views/Kit/Labels/TextLabel.h"
#include "Views/Kit/Lists/RowTable.h"
#include "Views/Kit/Lists/TableHeader.h"
#include "Views/Kit/Surfaces/HairlineSplitter.h"
#include "Views/Kit/Theme/SchemeColors.h"
#include "Views/Kit/Theme/TextStyles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace zn {

namespace {

constexpr int kRowHeight = 28;

} // namespace

AppListView::AppListView(AppState& state, FileViewer& fileViewer, QuestionPrompter& prompter, QWidget* parent)
    : QWidget(parent), state_(&state), search_(new SearchField(QStringLiteral("Search apps"), this)),
      items_(new QWidget(this)) {
    // Both start hidden and are never added to the column below.
    search_->hide();
    items_->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    rescan_ = new BorderedButton(QStringLiteral("Rescan apps"), BorderedButton::Prominence::standard);
    rescan_->setLeadingSymbol("arrow.clockwise");
    remove_ = new BorderedButton(QString(), BorderedButton::Prominence::prominent);
    remove_->setTint(qColor(Tint::red));
    remove_->setLeadingNexalMark(true, 15);
    auto* items = new QHBoxLayout(items_);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(8);
    items->addWidget(rescan_);
    items->addWidget(remove_);

    splitter_ = new HairlineSplitter;
    column->addWidget(splitter_, 1);

    // App pane: loading_, noApps_ or table_, as refreshAppPane picks it.
    appPane_ = new QStackedWidget;
    appPane_->setMinimumWidth(300);
    appPane_->setMaximumWidth(600);
    loading_ = new QWidget;
    auto* loading = new QVBoxLayout(loading_);
    loading->setSpacing(12);
    loading->addStretch(1);
    loading->addWidget(new BusyIndicator(BusyIndicator::Style::spinning), 0, Qt::AlignHCenter);
    loading->addWidget(new TextLabel(QStringLiteral("Looking for apps..."), textFont(TextStyle::body)), 0,
                       Qt::AlignHCenter);
    loading->addStretch(1);
    appPane_->addWidget(loading_);
    noApps_ = new EmptyStateView(QStringLiteral("No apps found"), "square.grid.2x2",
                                 QStringLiteral("Zelva Nexal couldn't find apps on this Mac."), [this] { rescan(); },
                                 QStringLiteral("Retry"), false);
    appPane_->addWidget(noApps_);

    // The table reads the model through filter_, so a table row has to be mapped back to a model
    // row before its app is read.
    model_ = new InstalledAppsModel(this);
    filter_ = new InstalledAppsFilter(*model_, this);
    table_ = new RowTable;
    table_->setHorizontalHeader(new TableHeader(table_));
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    // Sorted by name at first; showEvent puts this order back on each show.
    table_->sortByColumn(InstalledAppsModel::applicationColumn, Qt::AscendingOrder);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(true);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setIconSize(QSize(20, 20));
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(InstalledAppsModel::applicationColumn, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(InstalledAppsModel::sizeColumn, QHeaderView::Interactive);
    table_->horizontalHeader()->setMinimumSectionSize(70);
    table_->horizontalHeader()->resizeSection(InstalledAppsModel::sizeColumn, 90);
    // Size cells are drawn by ByteCountDelegate.
    table_->setItemDelegateForColumn(InstalledAppsModel::sizeColumn, new ByteCountDelegate(table_));
    table_->setFont(textFont(TextStyle::body));
    appPane_->addWidget(table_);
    splitter_->addWidget(appPane_);

    detailPane_ = new QStackedWidget;
    detailPane_->setMinimumWidth(300);
    chooseApp_ = new EmptyStateView(QStringLiteral("Choose an app"), "cursorarrow.click.2",
                                    QStringLiteral("Pick an app to see the extra files it may have left behind."));
    detailPane_->addWidget(chooseApp_);
    files_ = new AppFilesView(state, fileViewer, prompter);
    // This view is the files view's host: that view judges a removal outcome only while this one
    // is visible.
    files_->setHost(*this);
    detailPane_->addWidget(files_);
    splitter_->addWidget(detailPane_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({380, 600});

    // Each change of the search text narrows the rows through the filter.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { filter_->setSearchText(text); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &AppListView::selectionChanged);
    connect(rescan_, &QPushButton::clicked, this, &AppListView::rescan);
    connect(remove_, &QPushButton::clicked, this, [this] { state_->removeSelectedFiles(); });
    connect(&state, &AppState::installedAppsChanged, this, &AppListView::refreshApps);
    connect(&state, &AppState::isLoadingAppsChanged, this, &AppListView::refreshAppPane);
    connect(&state, &AppState::selectedAppChanged, this, &AppListView::refreshDetailPane);
    connect(&state, &AppState::selectedFilesChanged, this, &AppListView::refreshRemoveButton);
    // The first fill, from whatever the state already holds.
    refreshApps();
    refreshDetailPane();
    refreshRemoveButton();
}

// search_ and items_ were parented to this view but sit outside its layout; they are deleted here,
// before QWidget's destructor deletes the remaining children.
AppListView::~AppListView() {
    delete search_.data();
    delete items_.data();
}

// The loading flag is set first, so the loading page shows while loadInstalledApps runs.
void AppListView::rescan() {
    state_->setIsLoadingApps(true);
    state_->loadInstalledApps();
}

void AppListView::refreshApps() {
    // A new list keeps the chosen row when its application is still there.
    const auto selected = selection_;
    // The flag makes selectionChanged ignore both the model reset and the reselection, so keeping
    // the same app does not start a new file search.
    restoringSelection_ = true;
    model_->setApps(state_->installedApps());
    if (selected)
        selectRow(*selected);
    restoringSelection_ = false;
    // The title counts all installed apps, not the filtered rows: 42 apps give "Uninstall Apps
    // (42)".
    setWindowTitle(
        QStringLiteral("Uninstall Apps (%1)").arg(static_cast<qlonglong>(state_->installedApps().size())));
    refreshAppPane();
}

// Finds the app by id among the filtered, sorted rows, mapping each to the model; an app that the
// search hides, or that is no longer listed, leaves no row selected.
void AppListView::selectRow(const Uuid& id) {
    for (int row = 0; row < filter_->rowCount(); ++row) {
        const QModelIndex index = filter_->index(row, 0);
        if (model_->app(filter_->mapToSource(index).row()).id == id) {
            table_->selectRow(row);
            return;
        }
    }
}

// Loading wins over the list; an empty list once loading is over shows the page with Retry.
void AppListView::refreshAppPane() {
    if (state_->isLoadingApps())
        appPane_->setCurrentWidget(loading_);
    else if (state_->installedApps().empty())
        appPane_->setCurrentWidget(noApps_);
    else
        appPane_->setCurrentWidget(table_);
}

// With no app chosen the pane asks for one; otherwise the files view is given the app before it is
// shown.
void AppListView::refreshDetailPane() {
    const auto& app = state_->selectedApp();
    if (!app) {
        detailPane_->setCurrentWidget(chooseApp_);
        return;
    }
    files_->setApp(*app);
    detailPane_->setCurrentWidget(files_);
}

// Follows the state's selected files, which the files view changes too: hidden at zero, else e.g.
// "Remove app files (3)".
void AppListView::refreshRemoveButton() {
    const auto count = state_->selectedFiles().size();
    remove_->setVisible(count > 0);
    remove_->setText(QStringLiteral("Remove app files (%1)").arg(static_cast<qlonglong>(count)));
}

void AppListView::selectionChanged() {
    // Only a user's choice acts: a row restored by refreshApps is ignored.
    if (restoringSelection_)
        return;
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // No row chosen: the detail pane keeps the application it shows.
    if (rows.isEmpty())
        return;
    // The first selected row, the only one under single selection, is mapped through the filter to
    // its app, whose id is kept for refreshApps to restore.
    const Uuid id = model_->app(filter_->mapToSource(rows.first()).row()).id;
    selection_ = id;
    const auto& apps = state_->installedApps();
    const auto found = std::find_if(apps.begin(), apps.end(), [&](const InstalledApp& app) { return app.id == id; });
    // An id missing from the state's list changes nothing but the kept id.
    if (found == apps.end())
        return;
    const InstalledApp app = *found;
    // The app is made current first, then the search for its files starts.
    state_->setSelectedApp(app);
    state_->scanForAppFiles(app);
}

void AppListView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show from the window system, such as the window coming back into view, changes nothing;
    // only a show the program makes starts over.
    if (event->spontaneous())
        return;
    // A removal that ended while the screen was away is judged now, after this turn of the event loop.
    QMetaObject::invokeMethod(files_, &AppFilesView::reviewRemovalOutcome, Qt::QueuedConnection);
    // Shown anew: the search, the chosen row and the order start over.
    search_->clear();
    selection_.reset();
    table_->clearSelection();
    table_->sortByColumn(InstalledAppsModel::applicationColumn, Qt::AscendingOrder);
}

} // namespace zn
