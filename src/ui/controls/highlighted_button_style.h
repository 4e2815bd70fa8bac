#pragma once

#include <QColor>
#include <optional>

namespace tintwell::ui {

// One look of a highlighted button: the layer behind it and how its caption is drawn.
struct HighlightLook {
    enum class Image { None, Normal, Selected };
    Image image = Image::None;
    std::optional<QColor> fill;
    qreal radius = 0;
    // The caption keeps the font and colour the layout gave it.
    bool captionUntouched = false;
    // Caption colour; white when not given.
    std::optional<QColor> caption;
};

struct HighlightStyle {
    HighlightLook normal;
    HighlightLook highlighted;
};

// The looks of the highlighted buttons by tag; nothing for a tag that keeps the platform look.
std::optional<HighlightStyle> highlightedButtonStyle(int tag);

}  // namespace tintwell::ui
