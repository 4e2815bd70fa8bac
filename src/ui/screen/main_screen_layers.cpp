/*
 * Fits the photo into the preview area and switches between a scrollable zoomed view and a
 * zoomed-out holder. resizeImageToApsectFit reserves the right column, reads the preview size and
 * asks compose::layoutPreview for frames, which applyPreviewLayout then applies. Across each
 * re-layout the visible point is kept, because clipOrigin is read before the change and
 * scrollClipTo is applied after it. The zoomed content view is moved between the two holders as
 * the zoom crosses sides. isLayingOutPreview_ stops layoutPhotoArea, which runs on every size
 * change, from starting another fit during one that is already under way.
 */
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "filters/intake.h"
#include "ui/canvas/ak_paint_view.h"
#include "ui/canvas/image_view.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

namespace {

// Each value is rounded on its own with lround, which rounds halves away from zero. For example, x
// 10.5 becomes 11 and width 99.4 becomes 99.
QRect pixelRect(const platform::Rect& frame) {
    return QRect(int(std::lround(frame.origin.x)), int(std::lround(frame.origin.y)),
                 int(std::lround(frame.size.width)), int(std::lround(frame.size.height)));
}

}  // namespace

void MainScreenViewController::resizeImageToApsectFit(const platform::Image&, bool isZooming) {
    // No photo means no readable extension and no decoded image. The right column then collapses
    // and the add-photo prompt replaces the preview.
    if (!filters::hasReadableExtension(imageUrl_) && inputImage_.empty()) {
        reservedRightWidth_ = 0;
        layoutWorkArea();
        ui_->txtAddPhoto->show();
        ui_->vwPreviewContainer->hide();
        return;
    }
    // The column's width is settled before the preview's size is read: narrowing the main
    // container resizes the preview area.
    isLayingOutPreview_ = true;
    reservedRightWidth_ = kRightContainerWidth;
    layoutWorkArea();
    ui_->txtAddPhoto->hide();
    ui_->vwPreviewContainer->show();
    const QSize preview = ui_->vwPreviewContainer->size();
    const compose::PreviewLayout layout = compose::layoutPreview(
        inputImage_.size(), {double(preview.width()), double(preview.height())},
        currentZooomFactor_, aspectFitSizeInitialy_);
    applyPreviewLayout(layout, isZooming);
    isLayingOutPreview_ = false;
}

void MainScreenViewController::applyPreviewLayout(const compose::PreviewLayout& layout,
                                                  bool isZooming) {
    // Read before any frame changes, so the same point of the image stays in view after the
    // re-layout.
    const QPointF origin = clipOrigin();
    aspectFitSizeInitialy_ = layout.aspectFitSizeInitialy;
    // While zooming, the working image keeps its size; any other fit schedules one at the new
    // working size.
    if (!isZooming) scheduleWorkingImage(layout.workingSize);
    imageContainerFrame_ = layout.imageContainer;
    ui_->vwImageContainer->resize(pixelRect(layout.imageContainer).size());
    ui_->vwForZoomin->setGeometry(ui_->vwPreviewContainer->geometry());
    ui_->scrollZoomContentVw->setGeometry(pixelRect(layout.content));
    // The three image views share one frame at the content's origin, so the paint strokes line up
    // with the picture.
    const QRect views(QPoint(0, 0), pixelRect({{}, layout.imageViews}).size());
    for (QWidget* picture : std::initializer_list<QWidget*>{
             ui_->imgvwAfterBokesh, ui_->imgvwBeforeBokesh, ui_->paintView}) {
        picture->setGeometry(views);
    }
    ui_->imgvwBeforeBokesh->hide();
    ui_->vwImageContainer->setVisible(!layout.zoomedOut);
    ui_->vwForZoomin->setVisible(layout.zoomedOut);
    // The zoomed-out holder covers the scroll view, scroll bars included.
    ui_->vwPreviewContainer->setVisible(!layout.zoomedOut);
    if (layout.zoomedOut) {
        // The content moves only when it changes sides, so a zoom that stays below 1 leaves
        // it where it is.
        if (!isZooming || !flagForHidingScrollviewWhileZooming_) {
            moveContentView(ui_->vwForZoomin);
        }
        flagForHidingScrollviewWhileZooming_ = true;
    } else {
        // The same rule applies the other way: the content moves back only when leaving the
        // zoomed-out side, or on any non-zoom fit.
        if (!isZooming || flagForHidingScrollviewWhileZooming_) {
            moveContentView(ui_->vwImageContainer);
        }
        flagForHidingScrollviewWhileZooming_ = false;
        // Scroll bars appear at any zoom other than exactly 1.
        setPreviewScrollers(currentZooomFactor_ != 1.0f);
    }
    scrollClipTo(origin);
}

void MainScreenViewController::moveContentView(QWidget* holder) {
    QWidget* content = ui_->scrollZoomContentVw;
    // Already in the right holder means no reparenting.
    if (content->parentWidget() == holder) return;
    const QRect frame = content->geometry();
    // setParent hides the widget and resets its placement, so the frame is put back and the widget
    // shown again.
    content->setParent(holder);
    content->setGeometry(frame);
    content->show();
}

void MainScreenViewController::setPreviewScrollers(bool on) {
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    ui_->vwPreviewContainer->setHorizontalScrollBarPolicy(policy);
    ui_->vwPreviewContainer->setVerticalScrollBarPolicy(policy);
}

// True only when both bars are forced on.
bool MainScreenViewController::hasScrollers() const {
    return ui_->vwPreviewContainer->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn &&
           ui_->vwPreviewContainer->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

// Maps the scroll position to a point in the container's frame. For example, a frame origin of
// (20, 10) with scroll values (100, 50) gives (120, 60), and scrollClipTo subtracts the origin
// back.
QPointF MainScreenViewController::clipOrigin() const {
    return {imageContainerFrame_.origin.x + ui_->vwPreviewContainer->horizontalScrollBar()->value(),
            imageContainerFrame_.origin.y + ui_->vwPreviewContainer->verticalScrollBar()->value()};
}

void MainScreenViewController::scrollClipTo(QPointF origin) {
    // The scroll area keeps its document at the top-left of its scrolling range: a value of 0
    // shows the image container's left edge, whose frame begins at imageContainerFrame_.
    ui_->vwPreviewContainer->horizontalScrollBar()->setValue(
        int(std::lround(origin.x() - imageContainerFrame_.origin.x)));
    ui_->vwPreviewContainer->verticalScrollBar()->setValue(
        int(std::lround(origin.y() - imageContainerFrame_.origin.y)));
}

void MainScreenViewController::resetPreviewImage() { resizeImageToApsectFit(inputImage_, false); }

void MainScreenViewController::layoutPhotoArea() {
    const QRect area = ui_->vwPhotoArea->rect();
    // The preview and the zoomed-out holder are inset by kPreviewMargin on every side, while the
    // background fills the whole area.
    const QRect preview =
        area.adjusted(kPreviewMargin, kPreviewMargin, -kPreviewMargin, -kPreviewMargin);
    ui_->vwPreviewContainer->setGeometry(preview);
    ui_->vwForZoomin->setGeometry(preview);
    ui_->imageVwBG->setGeometry(area);
    QRect box(QPoint(0, 0), ui_->leftBox->size());
    box.moveCenter(area.center());
    ui_->leftBox->setGeometry(box);
    // A bar 3 pixels high along the top edge of the area.
    ui_->progressBar->setGeometry(0, 0, area.width(), 3);
    // Any change of the preview area's size fits the photo again, wherever it came from.
    if (!inputImage_.empty() && !isLayingOutPreview_) resizeImageToApsectFit(inputImage_, false);
}

void MainScreenViewController::windowisResizing() {
    resizeImageToApsectFit(inputImage_, false);
    // The strokes are hidden while the window is dragged and come back at the end, when the filter
    // is applied again at the final size.
    ui_->paintView->hide();
}

void MainScreenViewController::windowEndResizing() {
    resizeImageToApsectFit(inputImage_, false);
    ui_->paintView->show();
    applyCustomEnhanceFilterOnPreviewImage();
}

}  // namespace tintwell::ui
