// Reading the saved strings of a resumable stage: an interaction key, a
// mini-game clear ("MiniGameClear,<key>") or a back step ("ChangePrevScene").
#pragma once
#include <optional>
#include <string>

namespace SavedReplay {
inline constexpr const char* kMiniGameClear = "MiniGameClear,";
inline constexpr const char* kChangePrevScene = "ChangePrevScene";
// The mini-game key of a clear string: the second comma-separated field.
std::optional<std::string> MiniGameKeyOf(const std::string& saved);
}  // namespace SavedReplay
