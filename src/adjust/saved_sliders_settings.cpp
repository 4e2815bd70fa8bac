/*
 * Builds one settings record per tool-menu row from the reset values, with an automatic brush
 * diameter of 20 and a vignette amount of 0 in place of the record's initial 1.
 */
#include "adjust/saved_sliders_settings.h"

#include "adjust/settings_fields.h"

namespace tintwell::adjust {

std::vector<CoreFilterObject> savedSlidersSettingsObjects() {
    CoreFilterObject start = resetAdjustmentSettings();
    start.brushDiameterAuto = 20;
    start.edgeblurAmount = 50;
    start.vignetteAmount = 0;
    std::vector<CoreFilterObject> records(kToolMenuRowCount, start);
    records[kPaintingToolType].edgeblurAmount = 0;
    return records;
}

}  // namespace tintwell::adjust
