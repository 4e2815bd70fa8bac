/*
 * Draws a push button from a look chosen by its tag and keeps a highlighted flag that pointer
 * entry, exit and presses switch. Hover and exit go through mouseEntered and mouseExited, which
 * consult an optional query for an open sub-window and tell an optional delegate. A press
 * highlights the button and schedules a return to normal. Painting looks up the style on each
 * paint and falls back to the platform button when the tag has none; otherwise it fills the layer
 * and centres an image and the caption together.
 */
#include "ui/controls/highlighted_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "ui/controls/image_named.h"
#include "ui/controls/system_font.h"

namespace tintwell::ui {

namespace {

// Opacity for everything painted while the button is disabled.
constexpr qreal kDisabledOpacity = 0.45;
// Space between image and caption, used only when both are present.
constexpr qreal kImageCaptionGap = 6;

}  // namespace

// Flat, so the platform draws no raised frame.
HighlightedButton::HighlightedButton(QWidget* parent) : QPushButton(parent) { setFlat(true); }

void HighlightedButton::setTag(int tag) {
    tag_ = tag;
    update();
}

void HighlightedButton::setImgNormalState(const QString& name) {
    imgNormalState_ = name;
    update();
}

void HighlightedButton::setImgSelectedState(const QString& name) {
    imgSelectedState_ = name;
    update();
}

void HighlightedButton::setButtonDefault() {
    // Both look setters change nothing while disabled, which keeps a disabled button in its last
    // look.
    if (!isEnabled()) return;
    isHighlighted_ = false;
    update();
}

void HighlightedButton::setButtonHighlighted() {
    if (!isEnabled()) return;
    isHighlighted_ = true;
    update();
}

void HighlightedButton::setButtonEnabled(bool enabled) {
    // The reset comes before the change. A button being disabled is reset while still enabled, so
    // it fades in its normal look. A disabled button being enabled is not reset, since it is still
    // disabled at this call.
    setButtonDefault();
    setEnabled(enabled);
}

void HighlightedButton::setTitle(const QString& title) {
    setText(title);
    update();
}

void HighlightedButton::highlight() {
    setButtonHighlighted();
    // The timer is tied to this button, so it does not fire after the button is destroyed; 100 ms
    // later the look returns to normal.
    QTimer::singleShot(kPressHighlightMilliseconds, this, [this] {
        if (subWindowOpened() && !isEnabled()) return;
        setButtonDefault();
    });
}

void HighlightedButton::mouseEntered() {
    // Entry during an open sub-window changes neither the cursor, the look nor the delegate.
    if (subWindowOpened() || !isEnabled()) return;
    setCursor(Qt::PointingHandCursor);
    setButtonHighlighted();
    if (delegate_) delegate_->mouseHoverOnButton();
}

void HighlightedButton::mouseExited() {
    // The cursor and the delegate are updated on every exit; the look is kept while a sub-window
    // is open.
    setCursor(Qt::ArrowCursor);
    if (!subWindowOpened()) setButtonDefault();
    if (delegate_) delegate_->mouseExitedFromButton();
}

void HighlightedButton::mousePressEvent(QMouseEvent* event) {
    // Calling the base first keeps QPushButton's pressed state and click handling.
    QPushButton::mousePressEvent(event);
    highlight();
}

void HighlightedButton::enterEvent(QEnterEvent* event) { mouseEntered(); }

void HighlightedButton::leaveEvent(QEvent* event) { mouseExited(); }

void HighlightedButton::paintEvent(QPaintEvent* event) {
    // Looked up at every paint, so a tag change shows at the next redraw.
    const auto style = highlightedButtonStyle(tag_);
    if (!style) {
        QPushButton::paintEvent(event);
        return;
    }
    const HighlightLook& look = isHighlighted_ ? style->highlighted : style->normal;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
    const QRectF bounds = rect();
    if (look.fill) {
        QPainterPath layer;
        layer.addRoundedRect(bounds, look.radius, look.radius);
        painter.fillPath(layer, *look.fill);
    }

    QPixmap image;
    if (look.image == HighlightLook::Image::Normal) image = imageNamed(imgNormalState_);
    if (look.image == HighlightLook::Image::Selected) image = imageNamed(imgSelectedState_);
    const QFont captionFont =
        look.captionUntouched ? font() : systemFontOfSizeOf(font(), isHighlighted_);
    const QColor captionColour = look.captionUntouched ? palette().color(QPalette::ButtonText)
                                                       : look.caption.value_or(Qt::white);

    // The image stands left of the caption; the two are centred together.
    const QSizeF imageSize = image.isNull() ? QSizeF() : image.deviceIndependentSize();
    const qreal textWidth = QFontMetricsF(captionFont).horizontalAdvance(text());
    const qreal gap = !image.isNull() && !text().isEmpty() ? kImageCaptionGap : 0;
    // A width of 100 with a 16-wide image, a gap of 6 and a 40-wide caption starts at x 19: the
    // image spans 19 to 35 and the caption starts at 41.
    qreal x = bounds.left() + (bounds.width() - imageSize.width() - gap - textWidth) / 2;
    if (!image.isNull()) {
        painter.drawPixmap(
            QRectF(QPointF(x, bounds.top() + (bounds.height() - imageSize.height()) / 2),
                   imageSize),
            image, image.rect());
        x += imageSize.width() + gap;
    }
    if (!text().isEmpty()) {
        painter.setFont(captionFont);
        painter.setPen(captionColour);
        painter.drawText(QRectF(x, bounds.top(), textWidth + 1, bounds.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

void setSubWindowOpenedQueryForButtons(QWidget* root, const std::function<bool()>& query) {
    // findChildren searches all descendants, so buttons inside nested widgets get the query too.
    for (HighlightedButton* button : root->findChildren<HighlightedButton*>()) {
        button->setSubWindowOpenedQuery(query);
    }
}

}  // namespace tintwell::ui
