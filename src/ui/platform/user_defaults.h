#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QSettings;

namespace tintwell::ui {

// The few persisted settings of the editor ("isFirstTime", "rateMeCounter", ...), stored as
// an INI file in the user's XDG config folder. Values written are visible at once to this
// object; synchronize() writes them to disk and reads changes made by other processes.
class UserDefaults {
  public:
    // $XDG_CONFIG_HOME/tintwell/defaults.conf (default ~/.config/tintwell/defaults.conf).
    UserDefaults();
    explicit UserDefaults(const std::filesystem::path& file);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    bool hasKey(std::string_view key) const;
    void removeObjectForKey(std::string_view key);

    std::optional<std::string> stringForKey(std::string_view key) const;
    void setString(std::string_view key, std::string_view value);

    // 0 when the key is absent or not a number, as callers count from nothing.
    std::int64_t integerForKey(std::string_view key) const;
    void setInteger(std::string_view key, std::int64_t value);

    std::optional<std::vector<std::uint8_t>> dataForKey(std::string_view key) const;
    void setData(std::string_view key, const std::vector<std::uint8_t>& bytes);

    // false when the file could not be written.
    bool synchronize();

    std::filesystem::path filePath() const;

  private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace tintwell::ui
