#pragma once

#include <QPixmap>
#include <QString>

namespace tintwell::ui {

// The interface image of that resource name from the images folder of the resource folder;
// ".png" is added to a name without it. A null pixmap for an empty or unknown name. Pixmaps
// are cached, so callers may look names up at every paint.
QPixmap imageNamed(const QString& name);

}  // namespace tintwell::ui
