// File helpers: one checked read that never throws, and writes that never
// leave a half-written file behind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

// Size caps: a save or preference file, and an authored asset (scene, table, picture, sound).
inline constexpr std::size_t kSaveFileCap = std::size_t(4) << 20;
inline constexpr std::size_t kAssetFileCap = std::size_t(64) << 20;

// The outcome of a read: the bytes, or why there are none. `Missing` is
// nothing at the path; `Damaged` is something there that cannot be used as
// a file (a folder, a device, unreadable, over the cap).
struct ReadResult {
    enum class Status { Ok, Missing, Damaged } status = Status::Missing;
    std::string bytes;
    std::string why;
    explicit operator bool() const { return status == Status::Ok; }
};

// Opens (never blocking on a pipe), checks with fstat that it is a regular
// file of at most `cap` bytes, then reads it whole. Never throws.
ReadResult Read(const std::filesystem::path& path, std::size_t cap);

// Shorthands over Read that give nothing when the file is missing or damaged.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::size_t cap = kAssetFileCap);
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path, std::size_t cap = kAssetFileCap);

// Writes to a temporary file of its own (a unique name in the same folder,
// created exclusively, never through a link), syncs it, renames it over
// `path` and syncs the folder, so a crash leaves either the old file or the
// new one. A file that already holds exactly `bytes` is left as it is.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
bool WriteAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
// Removes the temporaries that writes killed half-way left in `folder`.
int RemoveStaleTemporaries(const std::filesystem::path& folder);
// Moves a damaged file aside as "<name>.bad", replacing an older one, and
// returns the new path (empty on failure).
std::filesystem::path SetAside(const std::filesystem::path& path);
// Keeps a copy of a file that is read in part as "<name>.bad" before a write
// replaces it; false when nothing could be copied.
bool KeepCopy(const std::filesystem::path& path);

}  // namespace eng::files
