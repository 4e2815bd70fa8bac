/*
 * Loads interface pictures from the images folder of the resource folder, adding ".png" to the
 * name when it is missing, and keeps each one in Qt's pixmap cache under a prefixed key.
 * setButtonImage shows the picture as the button's icon at its own size, or the glyph as text
 * while the picture is missing.
 */
#include "ui/screen/interface_image.h"

#include <QPixmapCache>
#include <QPushButton>

#include "platform/resources.h"

namespace tintwell::ui {

QPixmap interfaceImage(const QString& name) {
    const QString file = name.endsWith(QLatin1String(".png")) ? name : name + ".png";
    const QString key = QStringLiteral("tintwell-image:") + file;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    const auto path = platform::resourceDir() / "images" / file.toStdString();
    // A failed load is not cached, so every later call for that name reads the disk again.
    if (pixmap.load(QString::fromStdString(path.string()))) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void setButtonImage(QPushButton* button, const QString& name, const QString& glyph) {
    const QPixmap image = interfaceImage(name);
    if (image.isNull()) {
        button->setIcon(QIcon());
        button->setText(glyph);
        return;
    }
    button->setText(QString());
    button->setIcon(image);
    button->setIconSize(image.size());
}

}  // namespace tintwell::ui
