/*
 * Table model of installed applications: one row per app, a name column with icon, tooltip and
 * font, and a size column with both formatted text and the raw byte count. setApps replaces the
 * list whole, and a row's name cell is redrawn when the icon for its bundle path has finished
 * loading.
 */
#include "Views/Apps/InstalledAppsModel.h"

#include "Platform/core/Text/ByteCountFormatter.h"
#include "Platform/qt/FileIcons.h"
#include "Views/Apps/InstalledAppIcon.h"
#include "Views/Kit/Theme/DisplayText.h"
#include "Views/Kit/Theme/TextStyles.h"

namespace zn {

InstalledAppsModel::InstalledAppsModel(QObject* parent) : QAbstractTableModel(parent) {
    // Icons are read off the main thread: each row shows the generic one until its own has been read.
    connect(&FileIcons::shared(), &FileIcons::iconLoaded, this, [this](const QString& path) {
        const std::string bundle = path.toStdString();
        // Each row whose bundle path matches is redrawn, in its name cell and for the icon role
        // only.
        for (std::size_t row = 0; row < apps_.size(); ++row)
            if (apps_[row].path == bundle) {
                const QModelIndex cell = index(static_cast<int>(row), applicationColumn);
                emit dataChanged(cell, cell, {Qt::DecorationRole});
            }
    });
}

void InstalledAppsModel::setApps(std::vector<InstalledApp> apps) {
    // A full reset: attached views drop their rows and selection and read the new list.
    beginResetModel();
    apps_ = std::move(apps);
    endResetModel();
}

int InstalledAppsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any index with a parent has no rows below it.
    return parent.isValid() ? 0 : static_cast<int>(apps_.size());
}

int InstalledAppsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant InstalledAppsModel::data(const QModelIndex& index, int role) const {
    // An invalid index or a row past the list is answered with an empty value.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const InstalledApp& app = this->app(index.row());
    if (index.column() == applicationColumn) {
        if (role == Qt::DisplayRole)
            return shownText(app.appName);
        if (role == Qt::DecorationRole)
            return installedAppIcon(app.path);
        if (role == Qt::ToolTipRole)
            return shownText(app.bundleIdentifier);
        if (role == Qt::FontRole)
            return nameFont(TextStyle::body);
        return {};
    }
    // Any column other than the name is the size column.
    if (role == Qt::DisplayRole)
        return QString::fromStdString(formatByteCount(app.size));
    // The raw byte count, as a number, alongside the formatted text.
    if (role == kBytesRole)
        return QVariant::fromValue<qint64>(app.size);
    return {};
}

QVariant InstalledAppsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == applicationColumn ? QStringLiteral("Application") : QStringLiteral("Size");
}

} // namespace zn
