// What the device offers: the data folder, its language, a preference
// store, web pages, clocks, random numbers, reachability, quality level.
#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"

namespace eng {

class Settings;

class Platform {
public:
    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    ~Platform();
    // The data folder is created on first use.
    void SetDataFolder(std::filesystem::path dir);
    const std::filesystem::path& DataFolder();
    static std::filesystem::path DefaultDataFolder();

    // "ko", "en", "ja" or "zh": set by --lang, else from the locale environment.
    std::string deviceLanguage = "en";
    static std::string LanguageFromEnvironment();

    // Preferences: a key-value store kept in "prefs.json" in the data folder.
    bool HasKey(std::string_view key);
    std::string GetString(std::string_view key, std::string_view fallback = {});
    int GetInt(std::string_view key, int fallback = 0);
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);

    // Opens only http(s) addresses that the settings hold; the rest is refused and logged.
    bool OpenURL(std::string_view url, const Settings& settings);
    const std::vector<std::string>& OpenedURLs() const { return opened_; }
    bool launchBrowser = false;  // off headless: the address is only recorded
    std::string browserCommand = "xdg-open";  // run with the address as its one argument

    // Locks the data folder for the whole run (a lock file in it); false,
    // with nothing else touched, when another run holds it.
    bool LockDataFolder();

    // Clocks; tests may shift them.
    DateTime UtcNow() const;
    DateTime LocalNow() const;
    double clockOffsetSeconds = 0;
    // Non-zero: the clocks stand still at this moment (seconds since 1970,
    // UTC) plus the offset, so a test can hit an exact boundary.
    double frozenUnixSeconds = 0;

    // Seedable random numbers.
    void Seed(std::uint32_t seed) { rng_.seed(seed); }
    int RandomRange(int minInclusive, int maxExclusive);
    float RandomRange(float minInclusive, float maxInclusive);
    float RandomValue() { return RandomRange(0.0f, 1.0f); }
    std::mt19937& Rng() { return rng_; }

    bool internetReachable = true;
    int qualityLevel = 3;

private:
    double NowUnixSeconds() const;
    void LoadPrefs();
    void SavePrefs();
    std::filesystem::path dataFolder_;
    bool prefsLoaded_ = false;
    bool prefsWritable_ = true;   // false while a damaged file that cannot be moved sits there
    bool prefsKeepCopy_ = false;  // a value of the wrong type was read: copy the file before rewriting it
    void WrongPrefType(std::string_view key);
    int lockFd_ = -1;
    nlohmann::json prefs_ = nlohmann::json::object();
    std::vector<std::string> opened_;
    std::mt19937 rng_{12345u};
};

}  // namespace eng
