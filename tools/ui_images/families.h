#pragma once

#include <QImage>
#include <QSize>

#include "style.h"

// The families of interface images; each appends its named images to the list.
namespace tintwell::tools {

void addWindowButtons(ImageList& out);
void addHeader(ImageList& out);
void addPillButtons(ImageList& out);
void addZoomButtons(ImageList& out);
void addStrokeToolIcons(ImageList& out);
void addActionIcons(ImageList& out);
void addEffectTiles(ImageList& out);
void addSmallParts(ImageList& out);
void addLoaderFrames(ImageList& out);
void addPhotos(ImageList& out);

// A photo-like scene: sky, sun, mountains, a lake with a red boat, a meadow with flowers.
// The same seed gives the same picture at every size.
QImage landscape(QSize size);

}  // namespace tintwell::tools
