// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/AppSettings.h"

#include <QSettings>
#include <QVariant>
#include <memory>

namespace strativa {

namespace {

// The one store behind all the functions here. It starts out null, and until useUserSettings or
// useFile sets it, reads find nothing and writes do nothing.
std::unique_ptr<QSettings>& store() {
    static std::unique_ptr<QSettings> settings;
    return settings;
}

void write(const QString& key, const QVariant& value) {
    if (QSettings* settings = store().get()) {
        settings->setValue(key, value);
        // Written out at once, so a setting does not wait for the event loop or the end of the
        // program.
        settings->sync();
    }
}

// No store and an unknown key look the same to the caller: an invalid QVariant.
QVariant read(const QString& key) {
    QSettings* settings = store().get();
    return settings != nullptr ? settings->value(key) : QVariant();
}

// A stored whole number within [low, high], or nullopt.
std::optional<int> readInt(const QString& key, int low, int high) {
    bool ok = false;
    // A missing or unreadable value converts to 0, which the ranges used here would accept; only
    // the ok flag tells it from a stored 0.
    const int value = read(key).toInt(&ok);
    if (!ok || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void AppSettings::useUserSettings() {
    // Assigning a new store destroys the one used before.
    store() = std::make_unique<QSettings>(QStringLiteral("Strativa"), QStringLiteral("Strativa"));
}

void AppSettings::useFile(const QString& path) {
    store() = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void AppSettings::useNone() {
    store().reset();
}

bool AppSettings::inUse() {
    return store() != nullptr;
}

QString AppSettings::lastFolder() {
    return read(QStringLiteral("files/lastFolder")).toString();
}

void AppSettings::setLastFolder(const QString& folder) {
    write(QStringLiteral("files/lastFolder"), folder);
}

std::optional<Units> AppSettings::fileUnits() {
    const std::optional<int> code = readInt(QStringLiteral("openFile/fileUnits"), 0, 2);
    // readInt has already limited the code to 0 to 2, so the narrowing cast cannot change it.
    return code ? std::optional(UnitsOfFileCode(static_cast<std::int16_t>(*code))) : std::nullopt;
}

void AppSettings::setFileUnits(Units units) {
    write(QStringLiteral("openFile/fileUnits"), FileUnitsCode(units));
}

std::optional<Units> AppSettings::graphUnits() {
    const std::optional<int> code = readInt(QStringLiteral("openFile/graphUnits"), 0, 1);
    return code ? std::optional(UnitsOfGraphCode(static_cast<std::int16_t>(*code))) : std::nullopt;
}

void AppSettings::setGraphUnits(Units units) {
    write(QStringLiteral("openFile/graphUnits"), GraphUnitsCode(units));
}

std::optional<int> AppSettings::titleLines() {
    return readInt(QStringLiteral("openFile/titleLines"), 0, 15);
}

void AppSettings::setTitleLines(int lines) {
    write(QStringLiteral("openFile/titleLines"), lines);
}

std::optional<int> AppSettings::u2Column() {
    // The range still lets 1, 2 and 3 through; the next check refuses them, leaving 0, 4 and 5.
    const std::optional<int> column = readInt(QStringLiteral("openFile/u2Column"), 0, 5);
    if (column && *column != 0 && *column != 4 && *column != 5) {
        return std::nullopt;
    }
    return column;
}

void AppSettings::setU2Column(int column) {
    write(QStringLiteral("openFile/u2Column"), column);
}

std::optional<bool> AppSettings::toggle(const QString& name) {
    const QVariant value = read(QStringLiteral("charts/") + name);
    if (!value.isValid()) {
        return std::nullopt;
    }
    // Compared as text because an INI file gives a stored bool back as the string "true" or
    // "false". Anything else, such as "1", counts as not stored.
    const QString text = value.toString();
    if (text == QLatin1String("true")) {
        return true;
    }
    if (text == QLatin1String("false")) {
        return false;
    }
    return std::nullopt;
}

void AppSettings::setToggle(const QString& name, bool on) {
    write(QStringLiteral("charts/") + name, on);
}

std::optional<QSize> AppSettings::windowSize(const QString& window) {
    const QSize size = read(QStringLiteral("windows/") + window).toSize();
    // A missing entry reads as an invalid size. One like 0 x 600 is valid to Qt but empty, and is
    // refused too.
    if (!size.isValid() || size.isEmpty()) {
        return std::nullopt;
    }
    return size;
}

void AppSettings::setWindowSize(const QString& window, QSize size) {
    write(QStringLiteral("windows/") + window, size);
}

// Cleans the list on each read: empty paths go, a repeated path keeps its first place, and the
// length is cut to kRecentFiles.
QStringList AppSettings::recentFiles() {
    QStringList files = read(QStringLiteral("files/recent")).toStringList();
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, kRecentFiles);
}

void AppSettings::addRecentFile(const QString& path) {
    QStringList files = recentFiles();
    // Removing the path first moves a known file to the front instead of listing it twice: A, B, C
    // with C added becomes C, A, B.
    files.removeAll(path);
    files.prepend(path);
    write(QStringLiteral("files/recent"), files.mid(0, kRecentFiles));
}

void AppSettings::addRecentFile(const QString& path, const LoadChoices& choices) {
    // Has to come first: the list read next then holds this path and no longer the file it pushed
    // out.
    addRecentFile(path);
    // Kept for the recent files only: a file that drops off the list takes its choices along.
    const QStringList files = recentFiles();
    const QVariantMap stored = read(QStringLiteral("files/recentChoices")).toMap();
    QVariantMap kept;
    for (const QString& file : files) {
        if (stored.contains(file)) {
            kept.insert(file, stored.value(file));
        }
    }
    // recentChoices reads these by position, so the order here and there must stay the same.
    kept.insert(path, QVariantList{FileUnitsCode(choices.fileUnits), choices.titleLines,
                                   choices.format, choices.location, choices.u2Column});
    write(QStringLiteral("files/recentChoices"), kept);
}

std::optional<AppSettings::LoadChoices> AppSettings::recentChoices(const QString& path) {
    // A path without stored choices gives an empty list, which the size check turns away.
    const QVariantList stored =
        read(QStringLiteral("files/recentChoices")).toMap().value(path).toList();
    // Choices stored before the u2 column was kept have four entries: no u2.
    if (stored.size() != 4 && stored.size() != 5) {
        return std::nullopt;
    }
    bool unitsOk = false;
    bool linesOk = false;
    // With four entries there is no column to convert, so the flag starts as true and the column
    // becomes 0. With five it starts as false and toInt sets it.
    bool columnOk = stored.size() == 4;
    const int code = stored[0].toInt(&unitsOk);
    LoadChoices choices{UnitsOfFileCode(static_cast<std::int16_t>(code)), stored[1].toInt(&linesOk),
                        stored[2].toString(), stored[3].toString(),
                        columnOk ? 0 : stored[4].toInt(&columnOk)};
    // One bad entry discards the whole set. The units code is checked as the full int, because the
    // cast above can turn 65537 into 1.
    if (!unitsOk || !linesOk || !columnOk || code < 0 || code > 2 || choices.titleLines < 0 ||
        choices.titleLines > 15 ||
        (choices.u2Column != 0 && choices.u2Column != 4 && choices.u2Column != 5)) {
        return std::nullopt;
    }
    return choices;
}

}  // namespace strativa
