#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>
#include <functional>

#include "ui/controls/highlighted_button_style.h"
#include "ui/controls/mouse_event_button_delegate.h"

class QWidget;

namespace tintwell::ui {

// A push button whose look comes from the style table by its tag: a normal look, and a
// highlighted one while the pointer is over it and for a moment after a press. Looks change
// only while the button is enabled; a disabled button is drawn faded in its last look. While
// the editor reports an open sub-window (the loading overlay), entering changes nothing.
class HighlightedButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(QString imgNormalState READ imgNormalState WRITE setImgNormalState)
    Q_PROPERTY(QString imgSelectedState READ imgSelectedState WRITE setImgSelectedState)
    Q_PROPERTY(QColor bgColorNormal READ bgColorNormal WRITE setBgColorNormal)
    Q_PROPERTY(QColor borderColorNormal READ borderColorNormal WRITE setBorderColorNormal)

  public:
    // How long the highlighted look stays after a press.
    static constexpr int kPressHighlightMilliseconds = 100;

    explicit HighlightedButton(QWidget* parent = nullptr);

    int tag() const { return tag_; }
    void setTag(int tag);
    QString imgNormalState() const { return imgNormalState_; }
    void setImgNormalState(const QString& name);
    QString imgSelectedState() const { return imgSelectedState_; }
    void setImgSelectedState(const QString& name);
    // Kept for the layout; no look uses them.
    QColor bgColorNormal() const { return bgColorNormal_; }
    void setBgColorNormal(const QColor& colour) { bgColorNormal_ = colour; }
    QColor borderColorNormal() const { return borderColorNormal_; }
    void setBorderColorNormal(const QColor& colour) { borderColorNormal_ = colour; }

    HighlightButtonDelegate* delegate() const { return delegate_; }
    void setDelegate(HighlightButtonDelegate* delegate) { delegate_ = delegate; }
    // Asked on every hover: true while the editor shows a sub-window.
    void setSubWindowOpenedQuery(std::function<bool()> query) { isSubWindowOpened_ = query; }

    void setButtonDefault();
    void setButtonHighlighted();
    void setButtonEnabled(bool enabled);
    // The caption, centred, in the colour of the current look (white unless the table says).
    void setTitle(const QString& title);
    // The press: highlighted now, normal again a moment later.
    void highlight();

    bool isHighlighted() const { return isHighlighted_; }

    void mouseEntered();
    void mouseExited();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    bool subWindowOpened() const { return isSubWindowOpened_ && isSubWindowOpened_(); }

    int tag_ = 0;
    QString imgNormalState_, imgSelectedState_;
    QColor bgColorNormal_, borderColorNormal_;
    HighlightButtonDelegate* delegate_ = nullptr;
    std::function<bool()> isSubWindowOpened_;
    bool isHighlighted_ = false;
};

// Gives the query to every highlighted button below root (a screen loaded from its layout).
void setSubWindowOpenedQueryForButtons(QWidget* root, const std::function<bool()>& query);

}  // namespace tintwell::ui
