// Writes the interface images of the editor (buttons, tiles, icons, loader frames, the test
// photo and the tour pictures) as PNG files into a folder. docs/IMAGES.md lists them.
//   tintwell_ui_images OUTPUT_FOLDER
#include <QImageWriter>
#include <cstdio>
#include <filesystem>

#include "../output_folder.h"
#include "families.h"

int main(int argc, char** argv) {
    using namespace tintwell::tools;
    const auto folder = outputFolderFromArguments(argc, argv);
    if (!folder) return 1;
    ImageList images;
    for (auto add :
         {addWindowButtons, addHeader, addPillButtons, addZoomButtons, addStrokeToolIcons,
          addActionIcons, addEffectTiles, addSmallParts, addLoaderFrames, addPhotos}) {
        add(images);
    }
    for (const NamedImage& named : images) {
        std::string file = named.name;
        if (!file.ends_with(".png")) file += ".png";
        const auto path = *folder / file;
        QImageWriter writer(QString::fromStdString(path.string()), "png");
        if (!writer.write(named.image)) {
            std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(),
                         writer.errorString().toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
