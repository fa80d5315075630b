// The debug log: levelled lines to stderr, kept in memory so tests and
// scripts can read what was said.
#pragma once
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Debug = 0, Info = 1, Warn = 2, Error = 3 };

void Write(Level level, std::string_view text);
template <class... A> void Debug(fmt::format_string<A...> f, A&&... a) { Write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Info(fmt::format_string<A...> f, A&&... a) { Write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Warn(fmt::format_string<A...> f, A&&... a) { Write(Level::Warn, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Error(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

// Replaces everything shaped like an e-mail address with "***@***"; every
// line goes through it, so no address reaches the log.
std::string MaskEmails(std::string_view text);

// Lines below this level are kept in memory but not printed.
void SetPrintLevel(Level level);
void SetEcho(bool on);
const std::vector<std::string>& Lines();
bool Contains(std::string_view text);
size_t Count(std::string_view text);
void Clear();

}  // namespace eng::log

// Logs a warning and returns from the calling function when `cond` holds.
#define ENG_QUIET_RETURN_IF(cond, value, ...) \
    do { if (cond) { ::eng::log::Warn(__VA_ARGS__); return value; } } while (0)
