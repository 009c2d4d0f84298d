/*
 * Loads and caches icons for paths. A first request marks the path as loading, starts find on the
 * thread pool and returns nothing. find reads an application bundle's own image, or else takes
 * theme icon names from the file's MIME type. Back on the main thread the result becomes QIcons,
 * is stored in known_ and announced through iconLoaded. Later requests get the stored icons, or
 * nothing while loading is under way; loading_ counts the requests that have not finished.
 */
#include "Platform/qt/FileIcons.h"

#include "Platform/core/Files/PathText.h"
#include "Platform/core/PropertyLists/PropertyList.h"
#include "Platform/core/Files/RegularFile.h"
#include "Platform/qt/BackgroundTask.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeDatabase>

#include <sys/stat.h>

namespace zn {

namespace {

// Far above any real application icon; a larger file is not an icon worth reading.
constexpr std::size_t kIconFileLimit = 32 * 1024 * 1024;
// What the type sniffing of the icon theme looks at.
constexpr std::size_t kTypeSniffBytes = 4096;

// Takes CFBundleIconFile from the bundle's Info.plist and tries that name as given, then with
// .icns, then with .png, returning the first one Qt can decode. A name containing a slash is
// refused, so the lookup stays inside Resources.
QImage bundleImage(const std::string& bundlePath) {
    auto info = readPropertyListFile(bundlePath + "/Contents/Info.plist");
    const auto name = info ? info->stringForKey("CFBundleIconFile") : std::nullopt;
    if (!name || name->empty() || name->find('/') != std::string::npos)
        return {};
    const std::string resources = bundlePath + "/Contents/Resources/";
    for (const std::string& candidate : {*name, *name + ".icns", *name + ".png"}) {
        auto bytes = readRegularFile(resources + candidate, kIconFileLimit);
        if (!bytes)
            continue;
        QByteArray data = QByteArray::fromStdString(*bytes);
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    return {};
}

// A regular file is typed by its name and first bytes; anything else by its extension alone, so
// folders and devices are never read.
QMimeType fileType(const std::string& path, bool isRegular) {
    static const QMimeDatabase types;
    const QString name = QString::fromStdString(path);
    if (!isRegular)
        return types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    const auto head = readRegularFileHead(path, kTypeSniffBytes);
    return types.mimeTypeForFileNameAndData(name, QByteArray::fromStdString(head.value_or(std::string())));
}

} // namespace

FileIcons& FileIcons::shared() {
    // Never destroyed: icons may be asked for until the program's very end.
    static FileIcons* icons = new FileIcons;
    return *icons;
}

FileIcons::Found FileIcons::find(const std::string& path) {
    Found found;
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    const bool isFolder = exists && S_ISDIR(status.st_mode);
    if (isFolder && PathText::pathExtension(path) == "app")
        found.bundleImage = bundleImage(path);
    // Theme names are worked out whenever there is no bundle image, which includes an app folder
    // whose image could not be read.
    if (found.bundleImage.isNull()) {
        const QMimeType type = fileType(path, exists && S_ISREG(status.st_mode));
        found.themeIconName = type.iconName();
        found.genericThemeIconName = type.genericIconName();
    }
    return found;
}

const FileIcons::Icons* FileIcons::icons(const std::string& path) {
    if (auto known = known_.find(path); known != known_.end())
        return known->second ? &*known->second : nullptr;
    // The empty entry marks the path as loading, so further requests before the answer start no
    // second search and get null.
    known_.emplace(path, std::nullopt);
    ++loading_;
    // find runs off the main thread and touches no member; the completion runs on the main thread,
    // and only while this object still exists.
    runInBackground(this, [path] { return find(path); },
                    [this, path](Found found) {
                        --loading_;
                        Icons icons;
                        if (!found.bundleImage.isNull()) {
                            icons.application = QIcon(QPixmap::fromImage(found.bundleImage));
                            // A bundle image serves as both the application and the file icon; for
                            // any other path application stays a null QIcon.
                            icons.file = icons.application;
                        } else {
                            icons.file = QIcon::fromTheme(found.themeIconName);
                            if (icons.file.isNull())
                                icons.file = QIcon::fromTheme(found.genericThemeIconName);
                        }
                        // Assigning over the placeholder means every later call for this path is
                        // answered from the cache.
                        known_[path] = icons;
                        emit iconLoaded(QString::fromStdString(path));
                    });
    return nullptr;
}

QIcon FileIcons::applicationIcon(const std::string& bundlePath) {
    const Icons* found = icons(bundlePath);
    return found ? found->application : QIcon();
}

QIcon FileIcons::fileIcon(const std::string& path) {
    const Icons* found = icons(path);
    return found ? found->file : QIcon();
}

} // namespace zn
