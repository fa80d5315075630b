#include "engine/core/Platform.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace eng {

void Platform::SetDataFolder(std::filesystem::path dir) {
    dataFolder_ = std::move(dir);
    prefsLoaded_ = false;
}

std::filesystem::path Platform::DefaultDataFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "qmh";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local" / "share" / "qmh";
    return std::filesystem::temp_directory_path() / "qmh";
}

const std::filesystem::path& Platform::DataFolder() {
    if (dataFolder_.empty()) dataFolder_ = DefaultDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(dataFolder_, ec);
    return dataFolder_;
}

std::string Platform::LanguageFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        if (s.rfind("ko", 0) == 0) return "ko";
        if (s.rfind("ja", 0) == 0) return "ja";
        if (s.rfind("zh", 0) == 0) return "zh";
        return "en";
    }
    return "en";
}

// ---- preferences -------------------------------------------------------------------

void Platform::LoadPrefs() {
    if (prefsLoaded_) return;
    prefsLoaded_ = true;
    prefs_ = nlohmann::json::object();
    auto path = DataFolder() / "prefs.json";
    auto text = files::ReadText(path);
    if (!text) return;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::Warn("preferences file {} is damaged; starting empty", path.string());
        files::SetAside(path);
        return;
    }
    prefs_ = std::move(j);
}

void Platform::SavePrefs() { files::WriteAtomic(DataFolder() / "prefs.json", prefs_.dump(1)); }

bool Platform::HasKey(std::string_view key) {
    LoadPrefs();
    return prefs_.contains(std::string(key));
}

std::string Platform::GetString(std::string_view key, std::string_view fallback) {
    LoadPrefs();
    auto it = prefs_.find(std::string(key));
    return it != prefs_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

int Platform::GetInt(std::string_view key, int fallback) {
    LoadPrefs();
    auto it = prefs_.find(std::string(key));
    return it != prefs_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

void Platform::SetString(std::string_view key, std::string_view value) {
    LoadPrefs();
    prefs_[std::string(key)] = std::string(value);
    SavePrefs();
}

void Platform::SetInt(std::string_view key, int value) {
    LoadPrefs();
    prefs_[std::string(key)] = value;
    SavePrefs();
}

void Platform::DeleteKey(std::string_view key) {
    LoadPrefs();
    prefs_.erase(std::string(key));
    SavePrefs();
}

// ---- web pages ----------------------------------------------------------------------

bool Platform::OpenURL(std::string_view url, const Settings& settings) {
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        log::Warn("web page refused: only http and https addresses open");
        return false;
    }
    if (!settings.HoldsValue(url)) {
        log::Warn("web page refused: \"{}\" is not an address from the settings", url);
        return false;
    }
    opened_.emplace_back(url);
    log::Info("open web page {}", url);
    if (launchBrowser) {
        // The address came from the settings and is passed as one argument, never through a shell.
        if (fork() == 0) {
            std::string u(url);
            execlp("xdg-open", "xdg-open", u.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
    }
    return true;
}

// ---- clocks and random numbers ----------------------------------------------------

DateTime Platform::UtcNow() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    double secs = std::chrono::duration<double>(now).count() + clockOffsetSeconds;
    return DateTime::FromUnixSeconds(secs, DateKind::Utc);
}

DateTime Platform::LocalNow() const {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double secs = std::chrono::duration<double>(now.time_since_epoch()).count() + clockOffsetSeconds + local.tm_gmtoff;
    return DateTime::FromUnixSeconds(secs, DateKind::Local);
}

int Platform::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
}

float Platform::RandomRange(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(rng_);
}

}  // namespace eng
