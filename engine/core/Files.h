// File helpers that never leave a half-written file behind.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::files {

// Writes to a temporary file in the same folder, syncs it, renames it over
// `path` and syncs the folder, so a crash leaves either the old file or the new one.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
bool WriteAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::optional<std::string> ReadText(const std::filesystem::path& path);
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
// Moves a damaged file aside as "<name>.bad", replacing an older one, and
// returns the new path (empty on failure).
std::filesystem::path SetAside(const std::filesystem::path& path);

}  // namespace eng::files
