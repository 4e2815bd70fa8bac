/*
 * Drives the right-hand tool menu and its settings column. A row selection, ignored for the
 * current tool and while an effect is applying, locks the table and highlights that row. It then
 * resets the preview and rebuilds the settings for the chosen tool. The settings groups are taken
 * out of the layout and put back in a fixed order, each time with only the groups that apply
 * shown. layoutWorkArea shrinks the main container by reservedRightWidth_ and always places the
 * column at the right edge.
 */
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "adjust/saved_sliders_settings.h"
#include "ui/canvas/ak_paint_view.h"
#include "ui/controls/segment_look.h"
#include "ui/screen/main_screen_view_controller.h"
#include "ui_MainScreenViewController.h"

namespace tintwell::ui {

namespace {

// The chosen row stands out; the others keep the table's text colour.
void reloadMenuItems(QTableWidget* table, int selectedRow) {
    // Only column 0 is recoloured, and rows without an item are skipped.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem* item = table->item(row, 0)) {
            item->setForeground(row == selectedRow ? QBrush(QColor(97, 195, 167)) : QBrush());
        }
    }
}

}  // namespace

void MainScreenViewController::showHideRightMenu() {
    // With no photo the column hides and gives its width back. Once a menu row has been chosen, a
    // photo leaves the column's state as it is.
    if (inputImage_.empty()) {
        ui_->vwRightContainer->hide();
        reservedRightWidth_ = 0;
    } else if (menuSelectedIndex_ == -1) {
        ui_->vwRightContainer->show();
        reservedRightWidth_ = kRightContainerWidth;
    }
    layoutWorkArea();
}

void MainScreenViewController::layoutWorkArea() {
    const QSize area = ui_->vwBody->size();
    // With reservedRightWidth_ equal to kRightContainerWidth, the main container ends exactly
    // where the column begins.
    ui_->vwMainContainer->setGeometry(0, 0, area.width() - reservedRightWidth_, area.height());
    ui_->vwRightContainer->setGeometry(area.width() - kRightContainerWidth, 0, kRightContainerWidth,
                                       area.height());
}

void MainScreenViewController::tableViewSelectionDidChange() {
    QTableWidget* table = ui_->tblMenuItems;
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.first().row();
    // Taken only for a row within the tool menu that is not the current tool, and only when no
    // effect is applying.
    if (row >= 0 && row < int(adjust::kToolMenuRowCount) && row != toolType_ &&
        !isEffectApplying_) {
        // Further clicks are ignored until enableTblvwClick clears isEffectApplying_.
        disbaleTblvwClick();
        menuSelectedIndex_ = row;
        reloadMenuItems(table, menuSelectedIndex_);
        setupRightSettingOptionWithSelectionIndex(row);
    }
    if (!selected.isEmpty()) {
        // Clearing the selection lets the same row be chosen again later, and the blocker keeps
        // the table's own signals quiet meanwhile.
        const QSignalBlocker quiet(table);
        table->clearSelection();
    }
}

void MainScreenViewController::setupRightSettingOptionWithSelectionIndex(int row) {
    // On the first choice made during setup, the column is shown before it is filled.
    if (toolType_ == kToolTypeDuringSetup) showHideRightMenu();
    ui_->paintView->clearDrawing();
    clearAllOverlayViews();
    clearAllRightSettingViews();
    // The preview is reset while toolType_ still holds the old tool, and the new tool is stored
    // only after that.
    resetPreviewImage();
    toolType_ = row;
    if (row == adjust::kPaintingToolType) adjustPaintEraseview();
    setSettingUIwithTool(row);
    // Every new tool opens on the foreground (native colour) segment.
    btnNativeColorOrBackgroundTapped(ui_->btnNativeColor);
}

void MainScreenViewController::setSettingUIwithTool(int tool) {
    clearAllRightSettingViews();
    // The edge blur applies to the other tools only.
    ui_->sliderEdgeBlurAmount->setVisible(tool != adjust::kPaintingToolType);
    ui_->txtEdgeBlurAmount->setVisible(tool != adjust::kPaintingToolType);
    // The blur group shows only for the background and the in-focus group only for the foreground;
    // all other groups always show.
    const bool backgroundShown = ui_->btnBackgroundColor->isChecked();
    QWidget* const groups[] = {ui_->vwMasking, ui_->vwAdjustHeader, ui_->vwBlur, ui_->vwInfocus,
                               ui_->vwEffects};
    int index = 0;
    for (QWidget* group : groups) {
        // Put back at positions 0 to 4 in this order, ahead of anything else in the layout.
        ui_->settingsLayout->insertWidget(index++, group);
        group->setVisible(group == ui_->vwBlur      ? backgroundShown
                          : group == ui_->vwInfocus ? !backgroundShown
                                                    : true);
    }
    ui_->scrollvwSettings->verticalScrollBar()->setValue(0);
}

void MainScreenViewController::resizeRightPanel() {
    // The painting group's height follows the mode's rows (grey type, colour picker), which
    // the stroke mode shows or hides; the column is rebuilt around it.
    setSettingUIwithTool(toolType_);
}

void MainScreenViewController::disbaleTblvwClick() {
    isEffectApplying_ = true;
    timer_.start();
}

void MainScreenViewController::enableTblvwClick() { isEffectApplying_ = false; }

void MainScreenViewController::clearAllOverlayViews() { ui_->scrollvwSettings->show(); }

void MainScreenViewController::clearAllRightSettingViews() {
    for (QWidget* group :
         {ui_->vwMasking, ui_->vwAdjustHeader, ui_->vwBlur, ui_->vwInfocus, ui_->vwEffects}) {
        ui_->settingsLayout->removeWidget(group);
        group->hide();
    }
}

void MainScreenViewController::btnNativeColorOrBackgroundTapped(QPushButton* button) {
    // Any button other than btnNativeColor selects the background side.
    const bool foreground = button == ui_->btnNativeColor;
    ui_->vwInfocus->setVisible(foreground);
    ui_->vwBlur->setVisible(!foreground);
    changeSegmentUiForButton(ui_->btnNativeColor, foreground, true);
    changeSegmentUiForButton(ui_->btnBackgroundColor, !foreground, true);
}

}  // namespace tintwell::ui
