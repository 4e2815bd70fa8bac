#include "adjust/saved_sliders_settings.h"

#include "adjust/settings_file.h"

namespace tintwell::adjust {

std::vector<CoreFilterObject> savedSlidersSettingsObjects() {
    CoreFilterObject start = resetAdjustmentSettings();
    start.brushDiameter = 40;
    start.brushHardness = 0;
    start.brushDiameterAuto = 20;
    start.edgeblurAmount = 50;
    start.vignetteAmount = 0;
    std::vector<CoreFilterObject> records(kToolMenuRowCount, start);
    records[kPaintingToolType].edgeblurAmount = 0;
    return records;
}

}  // namespace tintwell::adjust
