/*
 * Wraps a single INI-format QSettings over the chosen file. Each getter and setter converts the
 * UTF-8 key to a QString and forwards to that object, so a write is seen at once by later reads
 * here and reaches disk through synchronize.
 */
#include "ui/platform/user_defaults.h"

#include <QByteArray>
#include <QSettings>
#include <QStandardPaths>
#include <QString>

namespace tintwell::ui {

namespace {

QString qKey(std::string_view key) { return QString::fromUtf8(key.data(), qsizetype(key.size())); }

std::filesystem::path defaultFile() {
    // The generic config location is the XDG config home, so the file is that folder's
    // tintwell/defaults.conf.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(config.toStdString()) / "tintwell" / "defaults.conf";
}

}  // namespace

UserDefaults::UserDefaults() : UserDefaults(defaultFile()) {}

UserDefaults::UserDefaults(const std::filesystem::path& file)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(file.string()),
                                            QSettings::IniFormat)) {}

UserDefaults::~UserDefaults() = default;

bool UserDefaults::hasKey(std::string_view key) const { return settings_->contains(qKey(key)); }

void UserDefaults::removeObjectForKey(std::string_view key) { settings_->remove(qKey(key)); }

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    const QVariant value = settings_->value(qKey(key));
    // An invalid QVariant means the key is absent; a stored empty string still comes back as an
    // empty string.
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

void UserDefaults::setString(std::string_view key, std::string_view value) {
    settings_->setValue(qKey(key), QString::fromUtf8(value.data(), qsizetype(value.size())));
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
    bool ok = false;
    const qlonglong value = settings_->value(qKey(key)).toLongLong(&ok);
    // Absent or non-numeric values such as "abc" fail the conversion and give 0; a stored "42"
    // gives 42.
    return ok ? value : 0;
}

void UserDefaults::setInteger(std::string_view key, std::int64_t value) {
    settings_->setValue(qKey(key), qlonglong(value));
}

std::optional<std::vector<std::uint8_t>> UserDefaults::dataForKey(std::string_view key) const {
    const QVariant value = settings_->value(qKey(key));
    if (!value.isValid()) return std::nullopt;
    // Bytes written by setData come back as stored; other values are converted by
    // QVariant::toByteArray.
    const QByteArray bytes = value.toByteArray();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void UserDefaults::setData(std::string_view key, const std::vector<std::uint8_t>& bytes) {
    settings_->setValue(qKey(key), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                              qsizetype(bytes.size())));
}

bool UserDefaults::synchronize() {
    // sync both writes pending changes and rereads the file, and status then reports any error
    // from it.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

std::filesystem::path UserDefaults::filePath() const { return settings_->fileName().toStdString(); }

}  // namespace tintwell::ui
