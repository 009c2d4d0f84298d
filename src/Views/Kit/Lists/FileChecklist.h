#pragma once

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zn {

class CheckableFileRow;
class RowColumn;

// A scrolling list of file rows on the control background. Rows are made once per path and kept while the
// path stays listed, so a row's own click never rebuilds the list under it. A long list is made a few
// milliseconds' worth of rows per turn of the event loop, so that a thousand paths never hold the window up.
// The list is one stop of Tab, its current row; Up, Down, Home and End move the focus between the rows.
class FileChecklist : public QScrollArea {
    Q_OBJECT

public:
    // `setUpRow` runs once for each new row: connections, accessories.
    explicit FileChecklist(std::function<void(CheckableFileRow&)> setUpRow, QWidget* parent = nullptr);

    // One row per path, in this order; rows of paths no longer listed are dropped later, not at once.
    void setPaths(const std::vector<std::string>& paths);
    // Makes `rows` new rows a turn (at least one) in place of a few milliseconds' worth, so that the turns
    // are the same on any machine (tests).
    void setRowsPerTurn(std::size_t rows);
    // The rows made so far, in their order; `setUpRow` has run for each.
    const std::vector<CheckableFileRow*>& rows() const { return rows_; }
    CheckableFileRow* row(const std::string& path) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Makes the next rows still missing and puts every row made in its place; the rest in a later turn.
    void placeRows();
    // The row Tab reaches: in the focus chain where the list is, the only row there.
    void setCurrentRow(CheckableFileRow* row);

    // Whether a turn that has spent `spentMs` making `made` rows may make another.
    bool turnAllowsAnother(qint64 spentMs, std::size_t made) const;

    std::function<void(CheckableFileRow&)> setUpRow_;
    std::optional<std::size_t> rowsPerTurn_;
    std::vector<std::string> paths_;
    bool placing_ = false;
    RowColumn* column_;
    std::vector<CheckableFileRow*> rows_;
    std::map<std::string, CheckableFileRow*> byPath_;
    QPointer<CheckableFileRow> current_;
};

} // namespace zn
