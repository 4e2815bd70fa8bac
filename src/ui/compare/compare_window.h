#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/image.h"
#include "ui/controls/child_window.h"

class QLabel;
class QWidget;

namespace Ui {
class CompareWindow;
}

namespace tintwell::ui {
class HighlightedButton;
}

namespace tintwell::ui {

// The two application-wide flags the compare window sets; the application delegate owns them
// and the canvas cursor reads them.
struct CompareWindowFlags {
    std::function<void(bool)> setIsAppActive;
    std::function<void(bool)> setIsCompareWinOpen;
};

// The before/after window: the photo as loaded on the left, the edited image as shown at the
// moment of opening on the right, captioned "BEFORE" and "AFTER", over the main window below
// its title bar and attached to it, until "CLOSE" (or Escape, or the window manager) closes it.
// While it is open the application counts as inactive for the canvas cursor.
class CompareWindow : public QObject {
    Q_OBJECT

  public:
    using Localizer = std::function<std::string(std::string_view key)>;

    CompareWindow(CompareWindowFlags flags, Localizer localize);
    ~CompareWindow() override;

    void setLocalizedStrings();

    // Lays the window out again from the main window's frame and the photo, and shows it.
    void showCompareWindow(QWidget* mainWindow, const platform::Image& inputImage,
                           const platform::Image& editedImage);
    // Closes the window; nothing when it is not open.
    void btnCloseCompareTapped();
    bool isOpen() const;

    QWidget* winCompare() const { return winCompare_.get(); }
    QWidget* vwContanerCompareWin() const;
    QLabel* imgVwBeforeOnCompare() const;
    QLabel* imgVwAfterOnCompare() const;
    QLabel* btnBefore() const;
    QLabel* btnAfter() const;
    HighlightedButton* btnClose() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layOutPictures();

    CompareWindowFlags flags_;
    Localizer localize_;
    std::unique_ptr<Ui::CompareWindow> ui_;
    std::unique_ptr<QWidget> winCompare_;
    ChildWindowAttachment attachment_;
    // Kept while open, to lay the pictures out again when the window changes size.
    platform::Image before_;
    platform::Image after_;
};

}  // namespace tintwell::ui
