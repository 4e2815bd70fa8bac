/*
 * Replays a recorded stroke on the paint view as if the user drew it. Points and the brush
 * diameter are scaled from the recorded canvas to the view's current size. The mode is chosen by
 * clicking its button and the sliders are set, then a press, the moves and a release are sent
 * through the view's own pointer handling.
 */
#include <QSlider>
#include <cmath>

#include "ui/canvas/ak_paint_view.h"
#include "ui/platform/pointer_events.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

void MainScreenViewController::paintStrokeAsUser(const paint::StrokeRecord& stroke,
                                                 platform::Size canvas) {
    // The negated comparison also rejects a NaN canvas size.
    if (stroke.points.empty() || !(canvas.width > 0) || !(canvas.height > 0)) return;
    AKPaintView* view = ui_->paintView;
    // Example: a canvas 1000 wide shown in a view 500 wide gives scaleX 0.5, so a diameter of 40
    // is replayed as 20.
    const double scaleX = view->width() / canvas.width;
    const double scaleY = view->height() / canvas.height;
    // The recolour colour is set before the mode button is clicked.
    if (stroke.mode == int(paint::BrushStrokeMode::Recolor)) setRecolorColor(stroke.color);
    QPushButton* modes[] = {ui_->btnNativePaint, ui_->btnGrayscalePaint, ui_->btnRecolorPaint};
    // Modes 0 to 2 map to the native, grayscale and recolour buttons in that order, and any other
    // value stops the replay.
    if (stroke.mode < 0 || stroke.mode >= int(std::size(modes))) return;
    modes[stroke.mode]->click();
    // The sliders take whole values, as under the user's hand.
    ui_->sliderBrushDiameter->setValue(int(std::lround(stroke.diameter * scaleX)));
    ui_->sliderBrushHardness->setValue(int(std::lround(stroke.hardness)));
    auto local = [&](platform::Point p) { return QPointF(p.x * scaleX, p.y * scaleY); };
    sendPointer(view, QEvent::MouseButtonPress, local(stroke.points.front()));
    for (std::size_t i = 1; i < stroke.points.size(); ++i) {
        sendPointer(view, QEvent::MouseMove, local(stroke.points[i]));
    }
    // The release is sent at the last point, so a one-point stroke gets a press and a release at
    // the same spot.
    sendPointer(view, QEvent::MouseButtonRelease, local(stroke.points.back()));
}

}  // namespace tintwell::ui
