#pragma once

class QPushButton;

namespace tintwell::ui {

// The look of the editing screen's two-state choice buttons (stroke tools, grey modes, panel
// switch): a black 1-point border; selected: state on, fill (140, 140, 140) for the four
// stroke-tool buttons (known by their object names) and (200, 200, 200) for others, dark
// caption; not selected: state off, fill (60, 60, 60), white caption; rounded: radius 4.
// The caption takes the system font at the button's font size.
void changeSegmentUiForButton(QPushButton* button, bool IsSelected, bool isRounded);

}  // namespace tintwell::ui
