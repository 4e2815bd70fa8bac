/*
 * Styles a single-line text field and forwards released arrow keys to an optional delegate. Right
 * and up go to its up method, and left and down go to its down method, after the line edit has
 * handled the key itself.
 */
#include "ui/controls/custom_text_field.h"

#include <QKeyEvent>

namespace tintwell::ui {

CustomTextField::CustomTextField(QWidget* parent) : QLineEdit(parent) {
    // The half-point border of the design becomes a one-pixel border at half strength.
    setStyleSheet(
        QStringLiteral("QLineEdit { border-radius: 8px; border: 1px solid rgba(60, 60, 60, 160);"
                       " background-color: rgb(90, 90, 90); color: white; padding: 0 4px;"
                       " selection-background-color: rgb(85, 85, 85); selection-color: white; }"));
    // Keeps the existing horizontal alignment and adds vertical centring.
    setAlignment(alignment() | Qt::AlignVCenter);
}

void CustomTextField::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    // Without a delegate a release is handled only as the line edit's own.
    if (!delegate_) return;
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            delegate_->upArrowKeyOnTextField(this);
            break;
        case Qt::Key_Left:
        case Qt::Key_Down:
            delegate_->downArrowKeyOnTextField(this);
            break;
        default:
            break;
    }
}

}  // namespace tintwell::ui
