#pragma once

#include <QTableView>

namespace zn {

// A table whose rows are chosen whole. Tab and Shift+Tab leave it as they leave any control; the arrows move
// inside it. While the keyboard has put the focus on it, its current row carries the kit's focus ring.
class RowTable : public QTableView {
    Q_OBJECT

public:
    explicit RowTable(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zn
