/*
 * Parses the JSON text of a stroke file into a canvas size and a list of strokes, validating each
 * part in order. The canvas is checked first, then each stroke's mode, its slider values, the
 * colour of a recolour stroke and its points. Every check returns an error string that is empty on
 * success. The first non-empty string stops parsing and becomes the result's error, prefixed with
 * the stroke index when a stroke caused it. The running point total across strokes is capped as
 * each stroke is added.
 */
#include "paint/stroke_file.h"

#include <array>
#include <cmath>
#include <sstream>

#include "paint/brush_sliders.h"
#include "platform/json_value.h"

namespace tintwell::paint {
namespace {

using platform::JsonValue;

struct ModeName {
    std::string_view name;
    int mode;
};
// These entries map names to StrokeRecord's mode numbers. Matching is exact string_view equality,
// so case matters.
constexpr std::array<ModeName, 3> kModes = {{{"native", 0}, {"grayscale", 1}, {"recolor", 2}}};

bool isFiniteNumber(const JsonValue* value) {
    // Absent, non-numeric, infinite and NaN values all fail.
    return value && value->isNumber() && std::isfinite(value->asNumber());
}

std::string parseCanvas(const JsonValue& document, platform::Size& canvas) {
    const JsonValue* node = document.find("canvas");
    if (!node) return "no \"canvas\" object";
    if (!node->isObject()) return "\"canvas\" must be an object";
    const JsonValue* width = node->find("width");
    const JsonValue* height = node->find("height");
    if (!isFiniteNumber(width) || !isFiniteNumber(height)) {
        return "\"canvas\" needs numbers \"width\" and \"height\"";
    }
    // The range is inclusive: 1 and 16384 pass, while 0.5 fails.
    const auto fits = [](double side) { return side >= 1 && side <= kLargestCanvasSide; };
    if (!fits(width->asNumber()) || !fits(height->asNumber())) {
        return "\"canvas\" width and height must be from 1 to " +
               std::to_string(int(kLargestCanvasSide));
    }
    // Fractional sides are kept as they are, e.g. 800.5.
    canvas = {width->asNumber(), height->asNumber()};
    return {};
}

// An optional number within a slider's range; value keeps its default when it is absent.
std::string readSlider(const JsonValue& node, const std::string& name, const SliderRange& range,
                       double& value) {
    const JsonValue* number = node.find(name);
    // An absent key is no error and leaves value at its default. A present but invalid value is an
    // error.
    if (!number) return {};
    if (isFiniteNumber(number) && range.contains(number->asNumber())) {
        value = number->asNumber();
        return {};
    }
    std::ostringstream problem;
    problem << '"' << name << "\" must be a number from " << range.minimum << " to "
            << range.maximum;
    return problem.str();
}

std::string parseStroke(const JsonValue& node, StrokeRecord& stroke) {
    if (!node.isObject()) return "must be an object";
    const JsonValue* mode = node.find("mode");
    if (!mode || !mode->isString()) return "needs a string \"mode\"";
    bool known = false;
    // The loop does not break early, but the names are distinct, so at most one entry matches.
    for (const auto& entry : kModes) {
        if (entry.name == mode->asString()) {
            stroke.mode = entry.mode;
            known = true;
        }
    }
    if (!known) return "unknown mode \"" + mode->asString() + "\" (native, grayscale or recolor)";

    // Diameter is checked before hardness, so a stroke bad in both reports the diameter.
    if (std::string problem = readSlider(node, "diameter", kBrushDiameterSlider, stroke.diameter);
        !problem.empty()) {
        return problem;
    }
    if (std::string problem = readSlider(node, "hardness", kBrushHardnessSlider, stroke.hardness);
        !problem.empty()) {
        return problem;
    }
    // Colour is read only for mode 2. Other modes keep the black default and never look at
    // "color".
    if (stroke.mode == 2) {
        const JsonValue* color = node.find("color");
        if (!color) return "a recolor stroke needs \"color\": [r, g, b]";
        if (!color->isArray() || color->asArray().size() != 3) {
            return "\"color\" must be three numbers [r, g, b]";
        }
        std::array<double, 3> rgb{};
        for (size_t i = 0; i < 3; ++i) {
            const JsonValue& component = color->asArray()[i];
            if (!isFiniteNumber(&component) || component.asNumber() < 0 ||
                component.asNumber() > 1) {
                return "\"color\" components must be numbers from 0 to 1";
            }
            rgb[i] = component.asNumber();
        }
        // Alpha is fixed at 1; only r, g and b come from the file.
        stroke.color = {rgb[0], rgb[1], rgb[2], 1.0};
    }

    const JsonValue* points = node.find("points");
    // Because an empty points array is an error, every parsed stroke has at least one point.
    if (!points || !points->isArray() || points->asArray().empty()) {
        return "needs a non-empty \"points\" array";
    }
    for (size_t i = 0; i < points->asArray().size(); ++i) {
        const JsonValue& point = points->asArray()[i];
        if (!point.isArray() || point.asArray().size() != 2 ||
            !isFiniteNumber(&point.asArray()[0]) || !isFiniteNumber(&point.asArray()[1])) {
            return "point " + std::to_string(i) + " is not two numbers [x, y]";
        }
        // Points are stored as given; nothing checks them against the canvas size.
        stroke.points.push_back({point.asArray()[0].asNumber(), point.asArray()[1].asNumber()});
    }
    return {};
}

}  // namespace

StrokeFileResult parseStrokeFile(std::string_view text) {
    StrokeFileResult result;
    const platform::JsonParseResult parsed = platform::parseJsonObject(text);
    if (!parsed.ok()) {
        result.error = parsed.error;
        return result;
    }
    // Canvas errors carry no stroke prefix, and strokes are not looked at until the canvas passes.
    if (result.error = parseCanvas(parsed.value, result.file.canvas); !result.ok()) return result;

    const JsonValue* strokes = parsed.value.find("strokes");
    if (!strokes || !strokes->isArray()) {
        result.error = "no \"strokes\" array";
        return result;
    }
    std::size_t points = 0;
    // An empty "strokes" array is valid and yields a file with no strokes.
    for (size_t i = 0; i < strokes->asArray().size(); ++i) {
        StrokeRecord stroke;
        if (std::string problem = parseStroke(strokes->asArray()[i], stroke); !problem.empty()) {
            result.error = "stroke " + std::to_string(i) + ": " + problem;
            return result;
        }
        points += stroke.points.size();
        // The total is checked after each stroke: with 60,000 points and then 50,000, parsing
        // fails at stroke 1, where the total reaches 110,000.
        if (points > kMostStrokePoints) {
            result.error = "more than " + std::to_string(kMostStrokePoints) + " points in all";
            return result;
        }
        result.file.strokes.push_back(std::move(stroke));
    }
    return result;
}

}  // namespace tintwell::paint
