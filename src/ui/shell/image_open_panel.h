#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;
class QObject;
class QWidget;

namespace tintwell::ui {

// The open panel for one existing photo, window-modal on window, offering the types the image
// layer reads under filterTitle. completion receives whether the user confirmed and the
// chosen files, unless receiver is gone by then; the panel deletes itself afterwards.
QFileDialog* beginImageOpenPanel(
    QWidget* window, QObject* receiver, const QString& filterTitle,
    std::function<void(bool accepted, const QStringList& files)> completion);

}  // namespace tintwell::ui
