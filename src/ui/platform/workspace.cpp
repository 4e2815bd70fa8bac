/*
 * Answers file-type questions through QMimeDatabase and opens files and links through
 * QDesktopServices. Trash membership compares lowercased, normalised paths; the one-argument
 * isInTrash fills in the data home and user ID for the three-argument form.
 */
#include "ui/platform/workspace.h"

#include "platform/path_text.h"

#include <unistd.h>

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>

namespace tintwell::ui {

namespace {

std::string normalised(const std::string& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    // When absolute fails, the path is used as given; lexically_normal then folds "." and ".."
    // without touching the disk, e.g. "/a/./b/../c" becomes "/a/c".
    if (error) absolute = path;
    return absolute.lexically_normal().string();
}

std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::string typeOfFile(const std::string& path) {
    const QMimeDatabase database;
    const QString file = QString::fromStdString(path);
    QMimeType type = database.mimeTypeForFile(file, QMimeDatabase::MatchContent);
    // A default type means the content matched nothing known, so the extension decides.
    if (type.isDefault()) type = database.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    return type.name().toStdString();
}

bool typeConformsToImage(std::string_view type) { return type.starts_with("image/"); }

bool isImageFile(const std::string& path) { return typeConformsToImage(typeOfFile(path)); }

bool openFile(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool openURL(const std::string& url) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

bool isInTrash(const std::string& path) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return isInTrash(path, dataHome.toStdString(), unsigned(getuid()));
}

bool isInTrash(const std::string& path, const std::string& dataHome, unsigned uid) {
    const std::string file = platform::lowercased(normalised(path));
    const std::string homeTrash =
        platform::lowercased(withTrailingSlash(normalised(dataHome)) + "trash/");
    // With dataHome "/home/u/.local/share", "/home/u/.local/share/Trash/files/x.png" matches after
    // lowercasing.
    if (file.starts_with(homeTrash)) return true;
    const std::string id = std::to_string(uid);
    // For uid 1000 this matches "/.trash-1000/" or "/.trash/1000/" anywhere in the lowercased
    // path.
    return file.find("/.trash-" + id + "/") != std::string::npos ||
           file.find("/.trash/" + id + "/") != std::string::npos;
}

}  // namespace tintwell::ui
