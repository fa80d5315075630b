/*
 * Keeps settings as one JSON object, filled from files, merged objects and single Set calls, with
 * the latest value for a key winning. The typed getters convert what is stored where they can and
 * otherwise return the caller's fallback. DescribeForLog gives a printable form in which values
 * under secret-looking keys are masked.
 */
#include "engine/core/Settings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace eng {

bool Settings::MergeFile(const std::filesystem::path& file) {
    auto read = files::Read(file, files::kAssetFileCap);
    if (read.status == files::ReadResult::Status::Missing) return false;
    if (!read) {
        log::Warn("settings file {} cannot be read ({}); ignored", file.string(), read.why);
        return false;
    }
    // Preset for a file that parses but holds something else, such as an array.
    std::string why = "not an object";
    auto j = ParseJson(read.bytes, &why);
    if (j.is_discarded() || !j.is_object()) {
        log::Warn("settings file {} is not a JSON object ({}); ignored", file.string(), why);
        return false;
    }
    Merge(j);
    return true;
}

// Works on top-level keys only: a nested object replaces the earlier one whole, so inner keys
// missing from the new one are lost.
void Settings::Merge(const nlohmann::json& object) {
    for (auto it = object.begin(); it != object.end(); ++it) values_[it.key()] = it.value();
}

void Settings::Set(std::string_view key, nlohmann::json value) { values_[std::string(key)] = std::move(value); }

bool Settings::Has(std::string_view key) const { return values_.contains(std::string(key)); }

// A value that is not a string comes back as its JSON text, so 5 gives "5" and true gives "true".
std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return std::string(fallback);
    if (it->is_string()) return it->get<std::string>();
    return it->dump();
}

int Settings::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    // Strings are parsed as JSON first, so "42" reads as 42. A bool is not converted: it ends in
    // the warning and the fallback.
    std::optional<int> v;
    if (it->is_number()) v = CheckedInt(*it);
    else if (it->is_string()) v = CheckedInt(ParseJson(it->get<std::string>()));
    if (!v) log::Warn("setting \"{}\" is not a whole number in range; default {} kept", key, fallback);
    return v.value_or(fallback);
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    auto f = CheckedFloat(it->is_string() ? ParseJson(it->get<std::string>()) : *it);
    if (!f) log::Warn("setting \"{}\" is not a number in range; default {} kept", key, fallback);
    return f.value_or(fallback);
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    // The match is exact, so "True" or "yes" reads as false, not as the fallback.
    if (it->is_string()) return it->get<std::string>() == "true" || it->get<std::string>() == "1";
    if (it->is_number()) return it->get<double>() != 0;
    return fallback;
}

bool Settings::HoldsValue(std::string_view value) const {
    // A std::function because the lambda calls itself for nested values. Only strings are
    // compared, and object keys are not looked at.
    std::function<bool(const nlohmann::json&)> holds = [&](const nlohmann::json& j) {
        if (j.is_string()) return j.get<std::string>() == value;
        if (j.is_array() || j.is_object())
            for (auto& e : j)
                if (holds(e)) return true;
        return false;
    };
    return holds(values_);
}

bool Settings::IsSecretKey(std::string_view key) {
    std::string k(key);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
    // Matched anywhere in the lowercased key, so "ApiToken" is caught, and so is "drive", which
    // contains "iv".
    for (const char* word : {"key", "iv", "secret", "password", "token", "apikey"})
        if (k.find(word) != std::string::npos) return true;
    return false;
}

std::string Settings::DescribeForLog() const {
    nlohmann::json masked = nlohmann::json::object();
    for (auto it = values_.begin(); it != values_.end(); ++it)
        masked[it.key()] = IsSecretKey(it.key()) ? nlohmann::json("***") : it.value();
    return log::MaskEmails(masked.dump());
}

}  // namespace eng
