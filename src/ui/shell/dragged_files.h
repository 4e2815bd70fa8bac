#pragma once

#include <functional>
#include <string>
#include <vector>

class QMimeData;
class QObject;

namespace tintwell::ui {

// What a drop target makes of dragged files: a drag is acceptable only when it carries files
// and every one of them is a local image file, so a folder or a text file among photos
// refuses the whole drag.
bool dragCarriesOnlyImages(const QMimeData* data);

// The local image files of a drop, in drag order.
std::vector<std::string> droppedImagePaths(const QMimeData* data);

// Hands each path to deliver, in order, once the event loop runs again (unless context is
// gone by then). The receiver may run a modal alert; running it inside the drop would keep
// the drag source (the file manager) waiting for the end of the drop until it is answered.
void handOverAfterDrop(QObject* context, std::vector<std::string> paths,
                       std::function<void(const std::string&)> deliver);

}  // namespace tintwell::ui
