#pragma once

// One button in a shown window, driven by pointer events through the window, and a delegate
// that records the hover reports.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/mouse_event_button_delegate.h"
#include "ui/widget_pixels.h"

namespace tintwell::testing {

class RecordingHoverDelegate : public ui::MouseEventButtonDelegate {
  public:
    void mouseHoverOnButton() override { reports.push_back("hover"); }
    void mouseExitedFromButton() override { reports.push_back("exited"); }
    std::vector<std::string> reports;
};

// The button is 100 x 40 at (50, 50) of a 300 x 200 window; the pointer starts outside it.
template <typename Button>
class ButtonWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        button = new Button(window.get());
        button->setGeometry(50, 50, 100, 40);
        button->setDelegate(&delegate);
        ASSERT_TRUE(showAndWait(*window));
        sendPointer(window.get(), QEvent::MouseMove, {10, 10});
    }

    void enter() { sendPointer(window.get(), QEvent::MouseMove, {100, 70}); }
    void leave() { sendPointer(window.get(), QEvent::MouseMove, {250, 150}); }
    void press() { sendPointer(button, QEvent::MouseButtonPress, {50, 20}); }
    void release(QPoint at) { sendPointer(button, QEvent::MouseButtonRelease, at); }

    std::unique_ptr<QWidget> window;
    Button* button = nullptr;
    RecordingHoverDelegate delegate;
};

}  // namespace tintwell::testing
