/*
 * Creates the undo, redo and brush-size shortcuts as actions with localized titles. Each action is
 * owned by the screen's view and added both to the view and, when one exists, to the Edit menu.
 */
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <functional>

#include "ui/screen/main_screen_view_controller.h"
#include "ui/shell/app_delegate.h"

namespace tintwell::ui {

void MainScreenViewController::setupEditingKeys() {
    struct Key {
        const char* titleKey;
        const char* shortcut;
        std::function<void()> action;
    };
    const Key keys[] = {
        {"UNDO", "Ctrl+Z", [this] { btnUndoTapped(); }},
        {"REDO", "Ctrl+Shift+Z", [this] { btnRedoTapped(); }},
        {"BRUSH_SMALLER", "[", [this] { stepBrushDiameter(-1); }},
        {"BRUSH_LARGER", "]", [this] { stepBrushDiameter(1); }},
    };
    QMenu* menu = app_.menus().menuEdit;
    for (const Key& key : keys) {
        // The actions are parented to view_, which deletes them along with itself.
        auto* action = new QAction(
            QString::fromStdString(app_.getLocalizedStringForKey(key.titleKey)), view_.get());
        action->setShortcut(QKeySequence(QString::fromLatin1(key.shortcut)));
        connect(action, &QAction::triggered, this, key.action);
        // On the screen as well: its keys work in a window whose menu bar is elsewhere.
        view_->addAction(action);
        // With no Edit menu, the shortcuts still work through the view.
        if (menu) menu->addAction(action);
    }
}

}  // namespace tintwell::ui
