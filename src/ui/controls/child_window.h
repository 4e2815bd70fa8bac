#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace tintwell::ui {

// Attaches a window to a parent window the way a child window is attached: kept above the
// parent by the window manager (transient for it) and moved along when the parent moves.
class ChildWindowAttachment : public QObject {
    Q_OBJECT

  public:
    ChildWindowAttachment() = default;
    ~ChildWindowAttachment() override;

    // Attaches child above parentWindow; a previous attachment ends first.
    void attach(QWidget* child, QWidget* parentWindow);
    void detach();
    bool isAttached() const { return child_ && parent_; }
    QWidget* child() const { return child_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> child_;
    QPointer<QWidget> parent_;
    QPoint lastParentPosition_;
};

}  // namespace tintwell::ui
