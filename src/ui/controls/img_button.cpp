/*
 * Implements an image button's press cycle, hover state and painting. A left press disables the
 * button and sets a down flag. event() catches the release that the disabled widget would
 * otherwise drop and hands it to mouseUp, which either clicks and toggles or only re-enables the
 * button. Each paint chooses the three images and the caption colour for the current checked and
 * enabled state and draws them. It lays out the caption again only when its text, size or settings
 * changed, and adds the hover overlay over an unchecked button.
 */
#include "ui/controls/img_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/controls/caption_fitting.h"
#include "ui/controls/image_named.h"
#include "ui/controls/three_part_image.h"

namespace tintwell::ui {

namespace {

// Used to compare the two caption layouts by the area their fitted text covers.
qreal area(const QSizeF& size) { return size.width() * size.height(); }

}  // namespace

IMGButton::IMGButton(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    setFlat(true);
    // A press must not take the keyboard focus from the text fields of the panels.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void IMGButton::setName(QString& field, const QString& name) {
    field = name;
    update();
}

void IMGButton::setColour(QColor& field, const QColor& colour) {
    field = colour;
    update();
}

void IMGButton::setMargin(int& field, int margin) {
    field = margin;
    // Margins, the separator and boldness change the fitted caption, so the next paint lays it out
    // again.
    markCaptionChanged();
}

void IMGButton::setMultiLineStr(const QString& separator) {
    multiLineStr_ = separator;
    markCaptionChanged();
}

void IMGButton::setMakeBoldFont(bool bold) {
    makeBoldFont_ = bold;
    markCaptionChanged();
}

void IMGButton::setLayerCornerRadius(qreal radius) {
    layerCornerRadius_ = radius;
    update();
}

void IMGButton::markCaptionChanged() {
    captionChanged_ = true;
    update();
}

void IMGButton::mouseDown(const QMouseEvent& event) {
    if (!isEnabled() || event.button() != Qt::LeftButton) return;
    isMouseDown_ = true;
    // Disabled while pressed, so a second press or a hover does nothing until the release.
    setEnabled(false);
    update();
}

void IMGButton::mouseUp(const QMouseEvent& event) {
    if (!isMouseDown_) return;
    isMouseDown_ = false;
    const QPointF point = event.position();
    update();
    // A release outside the bounds cancels: there is no click and no toggle, and the button is
    // only enabled again.
    if (point.x() < 0 || point.y() < 0 || point.x() > width() || point.y() > height()) {
        setEnabled(true);
        return;
    }
    // clicked carries the state before the toggle: an unchecked button sends false and then
    // becomes checked.
    emit clicked(isChecked());
    setChecked(!isChecked());
    // Otherwise the button stays disabled until its owner enables it.
    if (enableImmediately_) setEnabled(true);
}

void IMGButton::mouseEntered() {
    // No hover on a disabled button, which includes a pressed one.
    if (!isEnabled()) return;
    isMouseHover_ = true;
    update();
    hoverChanged(true);
}

void IMGButton::mouseExited() {
    isMouseHover_ = false;
    update();
    hoverChanged(false);
}

bool IMGButton::event(QEvent* event) {
    // The button is disabled while pressed, and a disabled widget drops mouse events; the
    // release that ends the press must still arrive.
    if (event->type() == QEvent::MouseButtonRelease && isMouseDown_) {
        mouseUp(*static_cast<QMouseEvent*>(event));
        return true;
    }
    return QPushButton::event(event);
}

void IMGButton::mousePressEvent(QMouseEvent* event) { mouseDown(*event); }

void IMGButton::enterEvent(QEnterEvent* event) { mouseEntered(); }

void IMGButton::leaveEvent(QEvent* event) { mouseExited(); }

void IMGButton::chooseImagesForState() {
    struct Choice {
        const QString &start, &middle, &end;
        const QColor& text;
    };
    const bool on = isChecked();
    // When enabled, the checked state picks the on or off set; when disabled, it picks the
    // matching disabled set. The Choice holds references to the name and colour members, which
    // outlive it.
    const Choice choice =
        isEnabled()
            ? (on ? Choice{imgOnState_St_, imgOnState_Md_, imgOnState_En_, colorOnState_}
                  : Choice{imgOffState_St_, imgOffState_Md_, imgOffState_En_, colorOffState_})
            : (on ? Choice{imgOnStateDis_St_, imgOnStateDis_Md_, imgOnStateDis_En_,
                           colorOnStateDis_}
                  : Choice{imgOffStateDis_St_, imgOffStateDis_Md_, imgOffStateDis_En_,
                           colorOffStateDis_});
    pattern_St_ = imageNamed(choice.start);
    pattern_Mdl_ = imageNamed(choice.middle);
    pattern_En_ = imageNamed(choice.end);
    colorText_ = choice.text;
}

CaptionAttributes IMGButton::captionInBox(const QString& caption, int top, int bottom) const {
    const QRectF box = QRectF(rect()).adjusted(marginLeft_, top, -marginRight_, -bottom);
    return getAttributesForRect(caption, box, makeBoldFont_);
}

void IMGButton::layOutCaption() {
    // The last layout is kept unless the text, the size or a setting changed.
    if (!captionChanged_ && oTitle_ == text() && laidOutSize_ == size()) return;
    captionChanged_ = false;
    oTitle_ = text();
    laidOutSize_ = size();
    const CaptionAttributes oneLine = captionInBox(oTitle_, marginTop_, marginBottom_);
    dictNoM_ = oneLine.font;
    sizeNoM_ = oneLine.size;
    rectTextNoM_ = oneLine.rect;
    isMultiLine_ = false;
    mTitle_.clear();
    // The two-line form is tried only when hasTwoLineForm accepts the caption with the separator.
    if (hasTwoLineForm(oTitle_, multiLineStr_)) {
        mTitle_ = twoLineForm(oTitle_, multiLineStr_);
        const CaptionAttributes twoLines = captionInBox(mTitle_, marginTopML_, marginBottomML_);
        dictM_ = twoLines.font;
        sizeM_ = twoLines.size;
        rectTextM_ = twoLines.rect;
        // The two-line form wins only when its fitted size covers more area: one line at 60 by 12
        // (720) loses to two lines at 50 by 24 (1200).
        isMultiLine_ = area(sizeM_) > area(sizeNoM_);
    }
    rectText_ = isMultiLine_ ? rectTextM_ : rectTextNoM_;
}

void IMGButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    // An invalid colour, the default, draws no background.
    if (layerBackgroundColor_.isValid()) {
        QPainterPath background;
        background.addRoundedRect(bounds, layerCornerRadius_, layerCornerRadius_);
        painter.fillPath(background, layerBackgroundColor_);
    }
    chooseImagesForState();
    drawThreePartImage(painter, bounds, pattern_St_, pattern_Mdl_, pattern_En_);

    layOutCaption();
    if (!oTitle_.isEmpty()) {
        painter.setFont(isMultiLine_ ? dictM_ : dictNoM_);
        painter.setPen(colorText_);
        // Pressed captions sink by a point, the way a pushed key does.
        const QRectF where = isMouseDown_ ? rectText_.translated(1, 1) : rectText_;
        painter.drawText(where, Qt::AlignHCenter | Qt::AlignTop, isMultiLine_ ? mTitle_ : oTitle_);
    }
    // Hovering an unchecked button draws the on-state start and middle images, with the hover
    // image as the end piece, over the images just drawn.
    if (isMouseHover_ && !isChecked()) {
        drawThreePartImage(painter, bounds, imageNamed(imgOnState_St_), imageNamed(imgOnState_Md_),
                           imageNamed(imgMouseHover_));
    }
}

}  // namespace tintwell::ui
