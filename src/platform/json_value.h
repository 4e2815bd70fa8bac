#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tintwell::platform {

// A parsed JSON document: the small subset of a DOM the command-line files need.
class JsonValue {
  public:
    using Array = std::vector<JsonValue>;
    using Object = std::map<std::string, JsonValue, std::less<>>;

    JsonValue() = default;
    explicit JsonValue(bool value) : value_(value) {}
    explicit JsonValue(double value) : value_(value) {}
    explicit JsonValue(std::string value) : value_(std::move(value)) {}
    explicit JsonValue(Array value) : value_(std::move(value)) {}
    explicit JsonValue(Object value) : value_(std::move(value)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    bool asBool() const { return std::get<bool>(value_); }
    double asNumber() const { return std::get<double>(value_); }
    const std::string& asString() const { return std::get<std::string>(value_); }
    const Array& asArray() const { return std::get<Array>(value_); }
    const Object& asObject() const { return std::get<Object>(value_); }

    // The member of an object, or nullptr when absent or when this is not an object.
    const JsonValue* find(std::string_view key) const;

  private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

struct JsonParseResult {
    JsonValue value;
    std::string error;  // empty on success; otherwise "line L, column C: what"
    bool ok() const { return error.empty(); }
};

// Strict RFC 8259 parsing (no comments, no trailing commas); nesting is limited so that a
// hostile file cannot exhaust the stack.
JsonParseResult parseJson(std::string_view text);

// The same for a file whose document must be an object; the error says "not valid JSON: ..."
// or that the document is not an object.
JsonParseResult parseJsonObject(std::string_view text);

}  // namespace tintwell::platform
