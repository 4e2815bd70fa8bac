/*
 * Restyles a two-state choice button for its selected state. The button becomes checkable and is
 * checked to match, takes the system font at its own size, and gets a style sheet whose fill,
 * caption, hover, press and disabled colours all come from the chosen fill and caption colours.
 */
#include "ui/controls/segment_look.h"

#include <QColor>
#include <QPushButton>
#include <QStringList>

#include "ui/controls/system_font.h"

namespace tintwell::ui {

namespace {

bool isStrokeToolButton(const QPushButton* button) {
    static const QStringList names{"btnNativePaint", "btnGrayscalePaint", "btnRecolorPaint",
                                   "btnPanPaint"};
    // Buttons are recognised only by object name, so renaming one changes the fill it gets when
    // selected.
    return names.contains(button->objectName());
}

// Hex form #rrggbb, without alpha, as the style sheet expects.
QString rgb(const QColor& colour) { return colour.name(QColor::HexRgb); }

QColor halfway(const QColor& a, const QColor& b) {
    // Channel-wise average rounded down: white with (60, 60, 60) gives (157, 157, 157).
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

void changeSegmentUiForButton(QPushButton* button, bool IsSelected, bool isRounded) {
    // Selected stroke tools get a darker grey than other selected segments.
    const QColor fill = !IsSelected                  ? QColor(60, 60, 60)
                        : isStrokeToolButton(button) ? QColor(140, 140, 140)
                                                     : QColor(200, 200, 200);
    const QColor caption = IsSelected ? QColor(30, 30, 30) : QColor(Qt::white);
    button->setCheckable(true);
    button->setChecked(IsSelected);
    // The size comes from the button's current font, so only the family changes.
    button->setFont(systemFontOfSizeOf(button->font()));
    // Hover and press shade the fill a little, so the segments answer the pointer like the
    // other buttons of the screen; a disabled segment's caption fades halfway into the fill.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid black;"
                       " border-radius: %2px; color: %3; padding: 0 6px; }"
                       "QPushButton:hover { background-color: %4; }"
                       "QPushButton:pressed { background-color: %5; }"
                       "QPushButton:disabled { color: %6; }")
            .arg(rgb(fill))
            .arg(isRounded ? 4 : 0)
            .arg(rgb(caption), rgb(fill.lighter(112)), rgb(fill.darker(118)),
                 rgb(halfway(caption, fill))));
}

}  // namespace tintwell::ui
