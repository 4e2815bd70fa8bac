#include "paint/stroke_file.h"

#include <array>
#include <cmath>

#include "platform/json_value.h"

namespace tintwell::paint {
namespace {

using platform::JsonValue;

struct ModeName {
    std::string_view name;
    int mode;
};
constexpr std::array<ModeName, 3> kModes = {{{"native", 0}, {"grayscale", 1}, {"recolor", 2}}};

bool isFiniteNumber(const JsonValue* value) {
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
    if (width->asNumber() < 1 || height->asNumber() < 1) {
        return "\"canvas\" width and height must be at least 1";
    }
    canvas = {width->asNumber(), height->asNumber()};
    return {};
}

std::string parseStroke(const JsonValue& node, StrokeRecord& stroke) {
    if (!node.isObject()) return "must be an object";
    const JsonValue* mode = node.find("mode");
    if (!mode || !mode->isString()) return "needs a string \"mode\"";
    bool known = false;
    for (const auto& entry : kModes) {
        if (entry.name == mode->asString()) {
            stroke.mode = entry.mode;
            known = true;
        }
    }
    if (!known) return "unknown mode \"" + mode->asString() + "\" (native, grayscale or recolor)";

    if (const JsonValue* diameter = node.find("diameter")) {
        if (!isFiniteNumber(diameter) || diameter->asNumber() <= 0) {
            return "\"diameter\" must be a positive number";
        }
        stroke.diameter = diameter->asNumber();
    }
    if (const JsonValue* hardness = node.find("hardness")) {
        if (!isFiniteNumber(hardness) || hardness->asNumber() < 0) {
            return "\"hardness\" must be a number of at least 0";
        }
        stroke.hardness = hardness->asNumber();
    }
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
        stroke.color = {rgb[0], rgb[1], rgb[2], 1.0};
    }

    const JsonValue* points = node.find("points");
    if (!points || !points->isArray() || points->asArray().empty()) {
        return "needs a non-empty \"points\" array";
    }
    for (size_t i = 0; i < points->asArray().size(); ++i) {
        const JsonValue& point = points->asArray()[i];
        if (!point.isArray() || point.asArray().size() != 2 ||
            !isFiniteNumber(&point.asArray()[0]) || !isFiniteNumber(&point.asArray()[1])) {
            return "point " + std::to_string(i) + " is not two numbers [x, y]";
        }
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
    if (result.error = parseCanvas(parsed.value, result.file.canvas); !result.ok()) return result;

    const JsonValue* strokes = parsed.value.find("strokes");
    if (!strokes || !strokes->isArray()) {
        result.error = "no \"strokes\" array";
        return result;
    }
    for (size_t i = 0; i < strokes->asArray().size(); ++i) {
        StrokeRecord stroke;
        if (std::string problem = parseStroke(strokes->asArray()[i], stroke); !problem.empty()) {
            result.error = "stroke " + std::to_string(i) + ": " + problem;
            return result;
        }
        result.file.strokes.push_back(std::move(stroke));
    }
    return result;
}

}  // namespace tintwell::paint
