#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/color.h"
#include "platform/filter/filter_image.h"

namespace tintwell::platform::filter {

// The input and output keys of the named filters.
namespace keys {
inline constexpr std::string_view inputImage = "inputImage";
inline constexpr std::string_view inputBackgroundImage = "inputBackgroundImage";
inline constexpr std::string_view inputMaskImage = "inputMaskImage";
inline constexpr std::string_view inputTargetImage = "inputTargetImage";
inline constexpr std::string_view inputRadius = "inputRadius";
inline constexpr std::string_view inputAngle = "inputAngle";
inline constexpr std::string_view inputEV = "inputEV";
inline constexpr std::string_view inputBrightness = "inputBrightness";
inline constexpr std::string_view inputContrast = "inputContrast";
inline constexpr std::string_view inputSaturation = "inputSaturation";
inline constexpr std::string_view inputIntensity = "inputIntensity";
inline constexpr std::string_view inputHighlightAmount = "inputHighlightAmount";
inline constexpr std::string_view inputShadowAmount = "inputShadowAmount";
inline constexpr std::string_view inputSharpness = "inputSharpness";
inline constexpr std::string_view inputAmount = "inputAmount";
inline constexpr std::string_view inputTransform = "inputTransform";
inline constexpr std::string_view outputImage = "outputImage";
}  // namespace keys

struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

using FilterValue = std::variant<std::monostate, double, FilterImage, AffineTransform, Color>;

struct FilterDefinition;

// A named filter configured by key-value pairs; its output image (key "outputImage") is a
// lazy FilterImage over the current inputs. A missing input image gives an empty output.
class Filter {
  public:
    // The filter with its default values, or nullptr for a name this service does not know.
    static std::unique_ptr<Filter> filterWithName(std::string_view name);
    // The same with the given inputs set over the defaults.
    static std::unique_ptr<Filter> filterWithName(
        std::string_view name,
        std::initializer_list<std::pair<std::string_view, FilterValue>> inputParameters);

    const std::string& name() const;
    // The input keys the filter declares, images first.
    std::vector<std::string> inputKeys() const;
    void setDefaults();
    // Unknown keys are ignored; an empty value (monostate) clears the key.
    void setValue(FilterValue value, std::string_view key);
    FilterValue valueForKey(std::string_view key) const;
    FilterImage outputImage() const;

    double number(std::string_view key) const;
    FilterImage image(std::string_view key) const;

  private:
    explicit Filter(const FilterDefinition& definition);
    const FilterDefinition& definition_;
    std::map<std::string, FilterValue, std::less<>> values_;
};

}  // namespace tintwell::platform::filter
