// Settings: "assets/settings.json", then "settings.json" in the data
// folder, then the command line. Every address, identifier, key and IV the
// game uses is a setting. Values of secret keys are never logged.
#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

class Settings {
public:
    // Merges a JSON object file over the current values; a missing file is fine.
    bool MergeFile(const std::filesystem::path& file);
    void Merge(const nlohmann::json& object);
    void Set(std::string_view key, nlohmann::json value);
    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    // True when some setting holds exactly this string (used to vet addresses).
    bool HoldsValue(std::string_view value) const;
    // Names that hold secrets: their values are shown as "***".
    static bool IsSecretKey(std::string_view key);
    // For logs: every setting with secrets masked.
    std::string DescribeForLog() const;
    const nlohmann::json& All() const { return values_; }

private:
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace eng
