/*
 * Styles a push button as a link: flat, frameless, transparent, with a white underlined caption
 * and a pointing-hand cursor.
 */
#include "ui/controls/link_button.h"

namespace tintwell::ui {

LinkButton::LinkButton(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral(
        "QPushButton { border: none; background: transparent; color: white; padding: 0; }"));
    // The underline goes on a copy of the current font, so its family and size stay.
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

}  // namespace tintwell::ui
