#pragma once

#include <QPixmap>
#include <QString>

class QPushButton;

namespace tintwell::ui {

// The interface image of that name from the images folder of the resource folder (".png"
// added); a null pixmap while it is missing.
QPixmap interfaceImage(const QString& name);

// The button shows the interface image of that name, or the glyph while the image is missing.
void setButtonImage(QPushButton* button, const QString& name, const QString& glyph);

}  // namespace tintwell::ui
