/*
 * Shows a category's file rows and turns clicks, Space and the context menu into calls on the
 * model and the file viewer rather than on the view's own selection. A left press records its row
 * in pressed_ and makes it current, and the release ticks that row through model_.toggle only if
 * it lands on the same row. The context menu offers one action, which reveals the row's path.
 */
#include "Views/CategoryDetail/FileListView.h"

#include "Platform/qt/FileViewer.h"
#include "Views/CategoryDetail/FileListModel.h"
#include "Views/CategoryDetail/FileRowDelegate.h"
#include "Views/Kit/Controls/ReturnActivation.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace zn {

FileListView::FileListView(FileListModel& model, FileViewer& fileViewer, QWidget* parent)
    : QListView(parent), model_(model), fileViewer_(fileViewer) {
    setModel(&model);
    setItemDelegate(new FileRowDelegate(this));
    setUniformItemSizes(true);
    // Ticking goes through model_.toggle, so the view keeps no selection of its own, while
    // setCurrentIndex still moves the row the keyboard acts on.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    letReturnActAsSpace(*this);
}

void FileListView::mousePressEvent(QMouseEvent* event) {
    // Only a left press records a row; a press on empty space gives an invalid index, and nothing
    // is toggled on release.
    pressed_ = event->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                                                 : QPersistentModelIndex();
    if (pressed_.isValid())
        setCurrentIndex(pressed_);
    event->accept();
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click: it toggles on its release like any other press.
    mousePressEvent(event);
}

void FileListView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
    // pressed_ is cleared before any early return, so a stale press never carries over into a
    // later release.
    const QPersistentModelIndex pressed = std::exchange(pressed_, QPersistentModelIndex());
    event->accept();
    if (event->button() != Qt::LeftButton || !pressed.isValid())
        return;
    // Dragging off the pressed row before releasing cancels the toggle.
    if (indexAt(event->position().toPoint()) == QModelIndex(pressed))
        model_.toggle(pressed.row());
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    // Without a current row, Space falls through to QListView like any other key.
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        model_.toggle(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

QMenu* FileListView::contextMenuForRow(int row) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The path is taken now: by the time the menu is used the rows may have been rebuilt.
    const std::string path = model_.itemAt(row).path;
    // The lambda captures the path by value, so it still holds after the model's rows change.
    menu->addAction(QString::fromLatin1(kRevealText), this, [this, path] { fileViewer_.reveal(path); });
    return menu;
}

void FileListView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    // The menu deletes itself once closed, as WA_DeleteOnClose was set when it was built.
    contextMenuForRow(index.row())->popup(event->globalPos());
    event->accept();
}

} // namespace zn
