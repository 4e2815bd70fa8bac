/*
 * Loads interface images by name from the resource images folder and caches each loaded pixmap in
 * QPixmapCache under a prefixed key.
 */
#include "ui/controls/image_named.h"

#include <QPixmapCache>

#include "platform/resources.h"

namespace tintwell::ui {

QPixmap imageNamed(const QString& name) {
    if (name.isEmpty()) return {};
    // "knob" becomes "knob.png", with the key "tintwell-image:knob.png".
    const QString file = name.endsWith(QLatin1String(".png")) ? name : name + ".png";
    const QString key = QStringLiteral("tintwell-image:") + file;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    const auto path = platform::resourceDir() / "images" / file.toStdString();
    // Failed loads are not cached, so a missing file is tried again at each call.
    if (pixmap.load(QString::fromStdString(path.string()))) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}  // namespace tintwell::ui
