/*
 * Declares an image button whose look and caption come from string and colour properties that a
 * layout file can set. Setters for image names and colours only repaint, while the margin,
 * separator and bold setters also mark the caption for a new layout at the next paint. The press
 * handlers, the event override and the paint path share the down, hover and cached caption fields.
 * Paint fills the pattern, colour and caption fields that the read-only accessors expose.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "ui/controls/caption_fitting.h"

namespace tintwell::ui {

// A push button drawn from named three-part images, one set per state (off or on, enabled or
// disabled), with a hover overlay and a caption sized to fit. A press disables the button
// until the release; a release inside sends clicked() and then toggles the state, a release
// outside only enables it again. With enableImmediately false the button stays disabled after
// its action until its owner enables it.
//
// The image names and the other settings are properties, so a layout file can set them.
// Names are looked up at every paint: a change shows at the next redraw.
class IMGButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString imgOffState_Md READ imgOffState_Md WRITE setImgOffState_Md)
    Q_PROPERTY(QString imgOffState_St READ imgOffState_St WRITE setImgOffState_St)
    Q_PROPERTY(QString imgOffState_En READ imgOffState_En WRITE setImgOffState_En)
    Q_PROPERTY(QString imgOffStateDis_Md READ imgOffStateDis_Md WRITE setImgOffStateDis_Md)
    Q_PROPERTY(QString imgOffStateDis_St READ imgOffStateDis_St WRITE setImgOffStateDis_St)
    Q_PROPERTY(QString imgOffStateDis_En READ imgOffStateDis_En WRITE setImgOffStateDis_En)
    Q_PROPERTY(QString imgOnState_Md READ imgOnState_Md WRITE setImgOnState_Md)
    Q_PROPERTY(QString imgOnState_St READ imgOnState_St WRITE setImgOnState_St)
    Q_PROPERTY(QString imgOnState_En READ imgOnState_En WRITE setImgOnState_En)
    Q_PROPERTY(QString imgOnStateDis_Md READ imgOnStateDis_Md WRITE setImgOnStateDis_Md)
    Q_PROPERTY(QString imgOnStateDis_St READ imgOnStateDis_St WRITE setImgOnStateDis_St)
    Q_PROPERTY(QString imgOnStateDis_En READ imgOnStateDis_En WRITE setImgOnStateDis_En)
    Q_PROPERTY(QString imgMouseHover READ imgMouseHover WRITE setImgMouseHover)
    Q_PROPERTY(QColor colorOnState READ colorOnState WRITE setColorOnState)
    Q_PROPERTY(QColor colorOnStateDis READ colorOnStateDis WRITE setColorOnStateDis)
    Q_PROPERTY(QColor colorOffState READ colorOffState WRITE setColorOffState)
    Q_PROPERTY(QColor colorOffStateDis READ colorOffStateDis WRITE setColorOffStateDis)
    Q_PROPERTY(int marginLeft READ marginLeft WRITE setMarginLeft)
    Q_PROPERTY(int marginRight READ marginRight WRITE setMarginRight)
    Q_PROPERTY(int marginTop READ marginTop WRITE setMarginTop)
    Q_PROPERTY(int marginBottom READ marginBottom WRITE setMarginBottom)
    Q_PROPERTY(int marginTopML READ marginTopML WRITE setMarginTopML)
    Q_PROPERTY(int marginBottomML READ marginBottomML WRITE setMarginBottomML)
    Q_PROPERTY(QString multiLineStr READ multiLineStr WRITE setMultiLineStr)
    Q_PROPERTY(bool enableImmediately READ enableImmediately WRITE setEnableImmediately)
    Q_PROPERTY(bool makeBoldFont READ makeBoldFont WRITE setMakeBoldFont)
    // The view's own background, drawn first: what a layer background colour is elsewhere.
    Q_PROPERTY(QColor layerBackgroundColor READ layerBackgroundColor WRITE setLayerBackgroundColor)
    Q_PROPERTY(qreal layerCornerRadius READ layerCornerRadius WRITE setLayerCornerRadius)

  public:
    // Checkable and flat, never taking keyboard focus, with a pointing-hand cursor.
    explicit IMGButton(QWidget* parent = nullptr);

    // Each state has start, middle and end image names; an empty name gives a null pixmap for that
    // piece.
    QString imgOffState_Md() const { return imgOffState_Md_; }
    QString imgOffState_St() const { return imgOffState_St_; }
    QString imgOffState_En() const { return imgOffState_En_; }
    QString imgOffStateDis_Md() const { return imgOffStateDis_Md_; }
    QString imgOffStateDis_St() const { return imgOffStateDis_St_; }
    QString imgOffStateDis_En() const { return imgOffStateDis_En_; }
    QString imgOnState_Md() const { return imgOnState_Md_; }
    QString imgOnState_St() const { return imgOnState_St_; }
    QString imgOnState_En() const { return imgOnState_En_; }
    QString imgOnStateDis_Md() const { return imgOnStateDis_Md_; }
    QString imgOnStateDis_St() const { return imgOnStateDis_St_; }
    QString imgOnStateDis_En() const { return imgOnStateDis_En_; }
    QString imgMouseHover() const { return imgMouseHover_; }
    // Each name setter only stores the name and repaints; the pixmap is looked up at the next
    // paint.
    void setImgOffState_Md(const QString& name) { setName(imgOffState_Md_, name); }
    void setImgOffState_St(const QString& name) { setName(imgOffState_St_, name); }
    void setImgOffState_En(const QString& name) { setName(imgOffState_En_, name); }
    void setImgOffStateDis_Md(const QString& name) { setName(imgOffStateDis_Md_, name); }
    void setImgOffStateDis_St(const QString& name) { setName(imgOffStateDis_St_, name); }
    void setImgOffStateDis_En(const QString& name) { setName(imgOffStateDis_En_, name); }
    void setImgOnState_Md(const QString& name) { setName(imgOnState_Md_, name); }
    void setImgOnState_St(const QString& name) { setName(imgOnState_St_, name); }
    void setImgOnState_En(const QString& name) { setName(imgOnState_En_, name); }
    void setImgOnStateDis_Md(const QString& name) { setName(imgOnStateDis_Md_, name); }
    void setImgOnStateDis_St(const QString& name) { setName(imgOnStateDis_St_, name); }
    void setImgOnStateDis_En(const QString& name) { setName(imgOnStateDis_En_, name); }
    void setImgMouseHover(const QString& name) { setName(imgMouseHover_, name); }

    // Caption colours per state: the enabled states default to white and the disabled ones to grey
    // 96.
    QColor colorOnState() const { return colorOnState_; }
    QColor colorOnStateDis() const { return colorOnStateDis_; }
    QColor colorOffState() const { return colorOffState_; }
    QColor colorOffStateDis() const { return colorOffStateDis_; }
    void setColorOnState(const QColor& colour) { setColour(colorOnState_, colour); }
    void setColorOnStateDis(const QColor& colour) { setColour(colorOnStateDis_, colour); }
    void setColorOffState(const QColor& colour) { setColour(colorOffState_, colour); }
    void setColorOffStateDis(const QColor& colour) { setColour(colorOffStateDis_, colour); }

    // Side margins inset the caption box in both forms; top and bottom apply to one line, and the
    // ML pair to two lines.
    int marginLeft() const { return marginLeft_; }
    int marginRight() const { return marginRight_; }
    int marginTop() const { return marginTop_; }
    int marginBottom() const { return marginBottom_; }
    int marginTopML() const { return marginTopML_; }
    int marginBottomML() const { return marginBottomML_; }
    // A margin change marks the caption for relayout.
    void setMarginLeft(int margin) { setMargin(marginLeft_, margin); }
    void setMarginRight(int margin) { setMargin(marginRight_, margin); }
    void setMarginTop(int margin) { setMargin(marginTop_, margin); }
    void setMarginBottom(int margin) { setMargin(marginBottom_, margin); }
    void setMarginTopML(int margin) { setMargin(marginTopML_, margin); }
    void setMarginBottomML(int margin) { setMargin(marginBottomML_, margin); }

    // The separator that hasTwoLineForm and twoLineForm use to split the caption; a single space
    // by default.
    QString multiLineStr() const { return multiLineStr_; }
    void setMultiLineStr(const QString& separator);
    bool enableImmediately() const { return enableImmediately_; }
    // Read at each release inside the bounds, so a change needs no repaint.
    void setEnableImmediately(bool enable) { enableImmediately_ = enable; }
    bool makeBoldFont() const { return makeBoldFont_; }
    // Passed to the caption fitting for both forms.
    void setMakeBoldFont(bool bold);
    QColor layerBackgroundColor() const { return layerBackgroundColor_; }
    // Redraws with the new colour; an invalid colour turns the background off.
    void setLayerBackgroundColor(const QColor& colour) { setColour(layerBackgroundColor_, colour); }
    qreal layerCornerRadius() const { return layerCornerRadius_; }
    void setLayerCornerRadius(qreal radius);

    // True between a left press on an enabled button and its release.
    bool isMouseDown() const { return isMouseDown_; }
    // True after entering while enabled, until the pointer leaves.
    bool isMouseHover() const { return isMouseHover_; }

    // What the last paint chose and laid out.
    const QPixmap& pattern_St() const { return pattern_St_; }
    // The middle piece, from the same choice as the start piece.
    const QPixmap& pattern_Mdl() const { return pattern_Mdl_; }
    const QPixmap& pattern_En() const { return pattern_En_; }
    // The caption colour chosen together with the images.
    QColor colorText() const { return colorText_; }
    // The text as last laid out, compared with text() to detect a caption change.
    QString oTitle() const { return oTitle_; }
    // The two-line form, empty when the caption has none.
    QString mTitle() const { return mTitle_; }
    // True when the two-line form was chosen.
    bool isMultiLine() const { return isMultiLine_; }
    // rectText equals rectTextM or rectTextNoM, whichever form was chosen.
    QRectF rectText() const { return rectText_; }
    QRectF rectTextM() const { return rectTextM_; }
    QRectF rectTextNoM() const { return rectTextNoM_; }
    // Fitted sizes that are compared by area to choose the form.
    QSizeF sizeM() const { return sizeM_; }
    QSizeF sizeNoM() const { return sizeNoM_; }
    // Fonts the fitting chose for the two-line and one-line forms.
    QFont dictM() const { return dictM_; }
    QFont dictNoM() const { return dictNoM_; }

    // The press and hover handling, called by the event handlers below.
    void mouseDown(const QMouseEvent& event);
    // Ignored unless a press is pending; clicks only for a release inside the bounds.
    void mouseUp(const QMouseEvent& event);
    // Ignored while the button is disabled.
    void mouseEntered();
    // Always clears the hover flag, even when the button is disabled.
    void mouseExited();

  protected:
    // Delivers the release of a pending press even while the button is disabled.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Does not call QPushButton's handler, so the base never sees the press.
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Told after the hover flag changed: entered an enabled button, or left it.
    virtual void hoverChanged(bool entered) {}

  private:
    // Stores the name and repaints.
    void setName(QString& field, const QString& name);
    void setColour(QColor& field, const QColor& colour);
    // Stores the margin and marks the caption as changed.
    void setMargin(int& field, int margin);
    // Fills the pattern and colorText fields from the checked and enabled state.
    void chooseImagesForState();
    // Fills the caption fields, skipping the work when nothing changed.
    void layOutCaption();
    // The caption fitted into the bounds inset by the side margins and these.
    CaptionAttributes captionInBox(const QString& caption, int top, int bottom) const;
    // Sets captionChanged_ and repaints.
    void markCaptionChanged();

    // Image names, three per state. The disabled sets are used whenever the button is disabled,
    // including during a press.
    QString imgOffState_Md_, imgOffState_St_, imgOffState_En_;
    QString imgOffStateDis_Md_, imgOffStateDis_St_, imgOffStateDis_En_;
    QString imgOnState_Md_, imgOnState_St_, imgOnState_En_;
    QString imgOnStateDis_Md_, imgOnStateDis_St_, imgOnStateDis_En_;
    QString imgMouseHover_;
    // Pixmaps chosen by the last paint.
    QPixmap pattern_St_, pattern_Mdl_, pattern_En_;
    QColor colorOnState_{Qt::white}, colorOffState_{Qt::white};
    QColor colorOnStateDis_{96, 96, 96}, colorOffStateDis_{96, 96, 96};
    // Copied from one of the four state colours at each paint.
    QColor colorText_;
    // Invalid by default, which draws no background.
    QColor layerBackgroundColor_;
    qreal layerCornerRadius_ = 0;
    // Sinks the caption by one point while set.
    bool isMouseDown_ = false;
    bool isMouseHover_ = false;
    // Defaults are 5 on each side for one line and 2 above and below for two lines.
    int marginLeft_ = 5, marginRight_ = 5, marginTop_ = 5, marginBottom_ = 5;
    int marginTopML_ = 2, marginBottomML_ = 2;
    QString oTitle_, mTitle_;
    bool isMultiLine_ = false;
    QString multiLineStr_{QStringLiteral(" ")};
    QRectF rectText_, rectTextM_, rectTextNoM_;
    QSizeF sizeM_, sizeNoM_;
    QFont dictM_, dictNoM_;
    // The size the caption was last laid out for; a resize triggers a new layout.
    QSize laidOutSize_;
    // Starts true so the first paint lays out the caption.
    bool captionChanged_ = true;
    // When true, a click re-enables the button at once.
    bool enableImmediately_ = true;
    bool makeBoldFont_ = false;
};

}  // namespace tintwell::ui
