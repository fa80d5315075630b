// The one entry for parsing JSON text, and the checked number conversions
// that every JSON (and script) number goes through.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Arrays and objects nested deeper than this are refused before they are built:
// every walk over a document (copies, dumps, our own readers) recurses.
inline constexpr int kJsonDepthLimit = 256;

// Parses a whole document. Text that is not valid JSON, or nested deeper
// than the limit, gives a discarded value (is_discarded()) and `why`.
nlohmann::json ParseJson(std::string_view text, std::string* why = nullptr);

// A number that fits an int: finite and within range (a fraction is cut
// towards zero); nothing for anything else, including non-numbers.
std::optional<int> CheckedInt(double value);
std::optional<int> CheckedInt(const nlohmann::json& value);
// A number that a float holds: finite and within the float range.
std::optional<float> CheckedFloat(const nlohmann::json& value);

}  // namespace eng
