/*
 * Puts the operating system's environment, files, processes and clocks behind one object.
 * Preference calls share an in-memory JSON object, read from disk on first use; each change writes
 * the whole store back, unless a damaged file could not be moved aside. Preferences and the lock
 * file both sit in the folder DataFolder() returns, so SetDataFolder belongs before the first use
 * of either. UTC and local time derive from one seconds value, and both RandomRange overloads draw
 * from one generator.
 */
#include "engine/core/Platform.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Handed to posix_spawnp so the browser inherits this process's environment.
extern char** environ;

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace eng {

void Platform::SetDataFolder(std::filesystem::path dir) {
    dataFolder_ = std::move(dir);
    // Makes the next preference call read prefs.json from the new folder.
    prefsLoaded_ = false;
}

std::filesystem::path Platform::DefaultDataFolder() {
    // A variable that is set but empty counts as unset. With only HOME=/home/u the result is
    // /home/u/.local/share/qmh.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "qmh";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local" / "share" / "qmh";
    return std::filesystem::temp_directory_path() / "qmh";
}

const std::filesystem::path& Platform::DataFolder() {
    if (dataFolder_.empty()) dataFolder_ = DefaultDataFolder();
    std::error_code ec;
    // Runs on every call, so a folder deleted meanwhile comes back. The error code keeps a failure
    // from throwing; the path is returned regardless.
    std::filesystem::create_directories(dataFolder_, ec);
    return dataFolder_;
}

std::string Platform::LanguageFromEnvironment() {
    // The first non-empty variable decides, even when its language is not supported: LC_ALL=de_DE
    // with LANG=ko_KR gives "en", not "ko".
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
    // Set before reading, so a missing or damaged file is not tried again on every call.
    prefsLoaded_ = true;
    prefs_ = nlohmann::json::object();
    auto path = DataFolder() / "prefs.json";
    auto read = files::Read(path, files::kSaveFileCap);
    // A missing file is the normal first run: no warning, and saving stays allowed.
    if (read.status == files::ReadResult::Status::Missing) return;
    std::string why = read.why;
    // A failed read becomes a discarded value, so it shares the branch below with a failed parse.
    // Valid JSON that is not an object, such as [1,2], lands there too, because lookups need keys.
    nlohmann::json j = read ? ParseJson(read.bytes, &why) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (j.is_discarded() || !j.is_object()) {
        log::Warn("preferences file {} is damaged ({}); starting empty", path.string(), read ? why : read.why);
        // What cannot be moved aside is never written over: the run goes on with defaults in memory.
        prefsWritable_ = !files::SetAside(path).empty();
        return;
    }
    prefs_ = std::move(j);
}

void Platform::SavePrefs() {
    auto path = DataFolder() / "prefs.json";
    if (!prefsWritable_) {
        log::Warn("preferences not written: {} is damaged and could not be moved aside", path.string());
        return;
    }
    // The flag drops only once a copy was made, so a failed copy is tried again at the next save.
    if (prefsKeepCopy_ && files::KeepCopy(path)) prefsKeepCopy_ = false;
    files::WriteAtomic(path, prefs_.dump(1));
}

// The odd value stays in memory and on disk until its key is set or deleted; the flag has the file
// copied before that can overwrite it.
void Platform::WrongPrefType(std::string_view key) {
    log::Warn("preference \"{}\" holds a value of the wrong type; default used", key);
    prefsKeepCopy_ = true;
}

bool Platform::HasKey(std::string_view key) {
    LoadPrefs();
    return prefs_.contains(std::string(key));
}

std::string Platform::GetString(std::string_view key, std::string_view fallback) {
    LoadPrefs();
    auto it = prefs_.find(std::string(key));
    if (it == prefs_.end()) return std::string(fallback);
    if (!it->is_string()) {
        WrongPrefType(key);
        return std::string(fallback);
    }
    return it->get<std::string>();
}

int Platform::GetInt(std::string_view key, int fallback) {
    LoadPrefs();
    auto it = prefs_.find(std::string(key));
    if (it == prefs_.end()) return fallback;
    auto v = CheckedInt(*it);
    // JSON 3.0 is held as a float, so it is turned away here and the fallback is used.
    if (!v || !it->is_number_integer()) {
        WrongPrefType(key);
        return fallback;
    }
    return *v;
}

void Platform::SetString(std::string_view key, std::string_view value) {
    // The save writes the whole store, so without loading first the other keys on disk would be
    // lost.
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
    // Recorded before the launch, so the list also holds an address whose browser failed to start.
    opened_.emplace_back(url);
    log::Info("open web page {}", url);
    if (!launchBrowser) return true;
    // The address came from the settings and is passed as one argument, never through a shell;
    // everything the child needs is built before it starts.
    std::string command = browserCommand, address(url);
    char* argv[] = {command.data(), address.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the command and returns the error number itself, which is why err and not
    // errno is reported. Success means the child started, not that a page was shown.
    int err = posix_spawnp(&pid, command.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        log::Error("cannot open the web page: {} did not start ({})", command, std::strerror(err));
        return false;
    }
    // Reaped in the background, so no page leaves a finished child behind.
    std::thread([pid] {
        // The thread captures only the pid, so it may outlive this object. A wait interrupted by a
        // signal is repeated; other errors end it.
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// ---- the data folder lock -------------------------------------------------------------

bool Platform::LockDataFolder() {
    // A second open would get its own file description, and its flock would clash with the one
    // already held here.
    if (lockFd_ >= 0) return true;
    auto path = DataFolder() / "qmh.lock";
    // O_CLOEXEC keeps the descriptor out of the browser, which could otherwise hold the lock after
    // this process ends. O_NOFOLLOW refuses a symbolic link under that name.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        log::Error("cannot open the lock file {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // LOCK_NB fails at once instead of waiting for the other holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

Platform::~Platform() {
    // Closing the descriptor releases the lock; the file itself stays.
    if (lockFd_ >= 0) ::close(lockFd_);
}

// ---- clocks and random numbers ----------------------------------------------------

double Platform::NowUnixSeconds() const {
    // The offset applies to a frozen clock too: 1000 frozen with offset 5 reads 1005. Zero means
    // running.
    if (frozenUnixSeconds != 0) return frozenUnixSeconds + clockOffsetSeconds;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() + clockOffsetSeconds;
}

DateTime Platform::UtcNow() const { return DateTime::FromUnixSeconds(NowUnixSeconds(), DateKind::Utc); }

DateTime Platform::LocalNow() const {
    double secs = NowUnixSeconds();
    // Floor, not truncation, picks the right second before 1970: -0.5 becomes -1. The fraction
    // survives in secs.
    std::time_t t = static_cast<std::time_t>(std::floor(secs));
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is the offset east of UTC at that moment, daylight saving included: UTC+9 adds
    // 32400 seconds.
    return DateTime::FromUnixSeconds(secs + local.tm_gmtoff, DateKind::Local);
}

int Platform::RandomRange(int minInclusive, int maxExclusive) {
    // An empty or reversed range draws nothing, so the generator's sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the -1: (0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng_);
}

float Platform::RandomRange(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(rng_);
}

}  // namespace eng
