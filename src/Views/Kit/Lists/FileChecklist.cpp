/*
 * Shows one CheckableFileRow per distinct path inside a scroll area. Rows are kept by path across
 * setPaths calls, so they keep their state. New rows are made in short turns chained through
 * zero-delay timers until every path has one. Exactly one current row is Tab-reachable; arrow,
 * Home and End keys move that role and the focus among rows in list order.
 */
#include "Views/Kit/Lists/FileChecklist.h"

#include "Platform/qt/FileIcons.h"
#include "Views/Kit/Lists/CheckableFileRow.h"
#include "Views/Kit/Lists/RowColumn.h"
#include "Views/Kit/Theme/SchemeColors.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <set>

namespace zn {

namespace {

// How long one turn may spend making rows: the rest are made in later turns, so the window keeps its frames.
constexpr qint64 kMakingPerTurnMs = 6;

} // namespace

FileChecklist::FileChecklist(std::function<void(CheckableFileRow&)> setUpRow, QWidget* parent)
    : QScrollArea(parent), setUpRow_(std::move(setUpRow)) {
    setFrameShape(QFrame::NoFrame);
    // Its rows take the focus.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column_ = new RowColumn(CheckableFileRow::fixedHeight, 6);
    setWidget(column_);
    // The list's own background shows through; the scroll area would fill the content with the window's.
    column_->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // A row's icon is read off the main thread: the row shows it once it is there.
    connect(&FileIcons::shared(), &FileIcons::iconLoaded, this, [this](const QString& path) {
        // An icon for a path with no row here is ignored.
        if (CheckableFileRow* shown = row(path.toStdString()))
            shown->update();
    });
}

CheckableFileRow* FileChecklist::row(const std::string& path) const {
    auto found = byPath_.find(path);
    return found == byPath_.end() ? nullptr : found->second;
}

void FileChecklist::setPaths(const std::vector<std::string>& paths) {
    // Duplicates keep only their first place: [a, b, a] lists a, b.
    std::set<std::string> listed;
    paths_.clear();
    for (const std::string& path : paths)
        if (listed.insert(path).second)
            paths_.push_back(path);
    for (auto entry = byPath_.begin(); entry != byPath_.end();) {
        if (listed.contains(entry->first)) {
            ++entry;
            continue;
        }
        // Hidden at once so it does not linger until deleteLater runs; erase returns the next
        // entry to check.
        entry->second->hide();
        entry->second->deleteLater();
        entry = byPath_.erase(entry);
    }
    placeRows();
}

void FileChecklist::setRowsPerTurn(std::size_t rows) {
    // At least one row per turn, so chained turns always make progress; once set, a count replaces
    // the time budget.
    rowsPerTurn_ = std::max<std::size_t>(rows, 1);
}

bool FileChecklist::turnAllowsAnother(qint64 spentMs, std::size_t made) const {
    return rowsPerTurn_ ? made < *rowsPerTurn_ : spentMs < kMakingPerTurnMs;
}

void FileChecklist::placeRows() {
    QElapsedTimer making;
    making.start();
    std::size_t made = 0;
    bool unmade = false;
    std::vector<CheckableFileRow*> ordered;
    for (const std::string& path : paths_) {
        CheckableFileRow* row = this->row(path);
        // Existing rows are always placed. Only making new ones is budgeted, and skipped paths
        // wait for a later turn.
        if (!row && !turnAllowsAnother(making.elapsed(), made)) {
            unmade = true;
            continue;
        }
        if (!row) {
            row = new CheckableFileRow(path, column_);
            // New rows start unreachable by Tab; setCurrentRow opens exactly one of them to it.
            row->setFocusPolicy(Qt::NoFocus);
            setUpRow_(*row);
            byPath_[path] = row;
            ++made;
        }
        ordered.push_back(row);
    }
    column_->setRows({ordered.begin(), ordered.end()});
    rows_ = std::move(ordered);
    // The current row stays if it is still listed; otherwise the first row, or none, takes over.
    if (std::find(rows_.begin(), rows_.end(), current_.data()) == rows_.end())
        setCurrentRow(rows_.empty() ? nullptr : rows_.front());
    // placing_ keeps at most one follow-up turn queued. The timer's context drops the turn if the
    // list is destroyed first.
    if (unmade && !placing_) {
        placing_ = true;
        QTimer::singleShot(0, this, [this] {
            placing_ = false;
            placeRows();
        });
    }
}

void FileChecklist::setCurrentRow(CheckableFileRow* row) {
    // The previous current row loses Tab focus, so Tab never stops on more than one row.
    if (current_ && current_ != row)
        current_->setFocusPolicy(Qt::NoFocus);
    current_ = row;
    if (!row)
        return;
    row->setFocusPolicy(Qt::TabFocus);
    // Tab from the widget before the list lands on this row.
    QWidget::setTabOrder(this, row);
}

void FileChecklist::keyPressEvent(QKeyEvent* event) {
    const auto focused = std::find(rows_.begin(), rows_.end(), focusWidget());
    // Keys move between rows only while a row itself holds the focus; otherwise scrolling handles
    // them.
    if (focused == rows_.end() || !(*focused)->hasFocus()) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    const auto index = std::distance(rows_.begin(), focused);
    const auto last = static_cast<std::ptrdiff_t>(rows_.size()) - 1;
    std::ptrdiff_t next = index;
    switch (event->key()) {
    case Qt::Key_Up:
        // Moves clamp at the ends: with 5 rows, Down on index 4 gives min(5, 4) = 4.
        next = std::max<std::ptrdiff_t>(index - 1, 0);
        break;
    case Qt::Key_Down:
        next = std::min(index + 1, last);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = last;
        break;
    default:
        QScrollArea::keyPressEvent(event);
        return;
    }
    CheckableFileRow* row = rows_[static_cast<std::size_t>(next)];
    setCurrentRow(row);
    row->setFocus(next < index ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Zero margins scroll just far enough to show the whole row.
    ensureWidgetVisible(row, 0, 0);
}

void FileChecklist::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // With auto-fill off everywhere, this fill is the list's only background.
    painter.fillRect(viewport()->rect(), platformColor(*this, PlatformColor::controlBackground));
}

} // namespace zn
