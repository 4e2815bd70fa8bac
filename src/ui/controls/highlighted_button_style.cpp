/*
 * Holds a fixed table of button looks by tag and returns the pair for a tag by linear search.
 * Helpers build the looks: a plain look with image, fill, radius and caption colour; one that
 * leaves the caption untouched; and a solid fill with radius 4 and no image.
 */
#include "ui/controls/highlighted_button_style.h"

#include <array>

namespace tintwell::ui {

namespace {

using Image = HighlightLook::Image;

struct TaggedStyle {
    int tag;
    HighlightStyle style;
};

// Caption colour of the image style 105 and the light-filled style 106.
const QColor kDarkCaption{30, 30, 30};

HighlightLook look(Image image, std::optional<QColor> fill, qreal radius,
                   std::optional<QColor> caption = {}) {
    HighlightLook result;
    result.image = image;
    result.fill = fill;
    result.radius = radius;
    result.caption = caption;
    return result;
}

HighlightLook untouchedCaption(Image image) {
    HighlightLook result;
    result.image = image;
    result.captionUntouched = true;
    return result;
}

HighlightLook fill(QColor colour, std::optional<QColor> caption = {}) {
    return look(Image::None, colour, 4, caption);
}

// Tags run from 101 to 112 with no 110. Most filled styles brighten by 20 per channel when
// highlighted, for example 107 goes from (55, 49, 150) to (75, 69, 170), while 106 darkens from
// 205 to 180.
const std::array<TaggedStyle, 11> kStyles{{
    {101, {look(Image::Normal, {}, 1), look(Image::Selected, {}, 1)}},
    {102, {untouchedCaption(Image::Normal), untouchedCaption(Image::Selected)}},
    {103, {look(Image::Normal, {}, 1), look(Image::Selected, {}, 1)}},
    {104, {untouchedCaption(Image::Normal), untouchedCaption(Image::Selected)}},
    {105, {look(Image::Normal, {}, 1, kDarkCaption), look(Image::Selected, {}, 1, kDarkCaption)}},
    {106, {fill({205, 205, 205}, kDarkCaption), fill({180, 180, 180}, kDarkCaption)}},
    {107, {fill({55, 49, 150}), fill({75, 69, 170})}},
    {108, {fill({57, 57, 58}), fill({67, 67, 68})}},
    {109, {fill({79, 186, 155}), fill({99, 206, 175})}},
    {111,
     {look(Image::Normal, QColor(60, 60, 60), 4),
      look(Image::Selected, QColor(200, 200, 200), 4, QColor(60, 60, 60))}},
    {112, {look(Image::Normal, {}, 0, QColor(184, 188, 202)), look(Image::Selected, {}, 0)}},
}};

}  // namespace

std::optional<HighlightStyle> highlightedButtonStyle(int tag) {
    for (const TaggedStyle& entry : kStyles) {
        if (entry.tag == tag) return entry.style;
    }
    // Unknown tags give nothing, and the button then paints as a platform button.
    return std::nullopt;
}

}  // namespace tintwell::ui
