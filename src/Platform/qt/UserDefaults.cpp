/*
 * Stores typed preferences in an INI file through QSettings. standard() builds one shared instance
 * whose file sits in the writable generic configuration folder and is named after the bundle
 * identifier. Every setter writes its value and syncs at once, so the file follows each change.
 * The integer, string and data getters give nothing for a key with no value, and the integer
 * getter also gives nothing for text that is not a number; booleans default to false.
 */
#include "Platform/qt/UserDefaults.h"

#include "Platform/core/PropertyLists/Bundle.h"

#include <QStandardPaths>

namespace zn {

UserDefaults::UserDefaults(const QString& iniFilePath) : settings_(iniFilePath, QSettings::IniFormat) {}

UserDefaults& UserDefaults::standard() {
    // A function-local static, so the path is worked out and the settings opened once, on the
    // first call, and every later call returns the same object.
    static UserDefaults defaults([] {
        QString identifier =
            QString::fromStdString(Bundle::bundleIdentifierOrDefault());
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + identifier +
               ".ini";
    }());
    return defaults;
}

bool UserDefaults::hasValue(const QString& key) const {
    return settings_.contains(key);
}

bool UserDefaults::boolForKey(const QString& key) const {
    return settings_.value(key, false).toBool();
}

void UserDefaults::setBool(bool value, const QString& key) {
    settings_.setValue(key, value);
    settings_.sync();
}

std::optional<qint64> UserDefaults::integerForKey(const QString& key) const {
    bool isNumber = false;
    // toLongLong clears isNumber both for a missing key and for non-numeric text, so both give
    // nullopt, while a stored 0 still comes back as 0.
    const qint64 number = settings_.value(key).toLongLong(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return number;
}

void UserDefaults::setInteger(qint64 value, const QString& key) {
    settings_.setValue(key, value);
    settings_.sync();
}

std::optional<QString> UserDefaults::stringForKey(const QString& key) const {
    QVariant value = settings_.value(key);
    // Only an absent key gives an invalid QVariant; a key that holds an empty value still returns
    // an empty string.
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void UserDefaults::setString(const QString& value, const QString& key) {
    settings_.setValue(key, value);
    settings_.sync();
}

std::optional<QByteArray> UserDefaults::dataForKey(const QString& key) const {
    QVariant value = settings_.value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toByteArray();
}

void UserDefaults::setData(const QByteArray& value, const QString& key) {
    settings_.setValue(key, value);
    settings_.sync();
}

} // namespace zn
