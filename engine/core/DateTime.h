// A calendar instant as 100-ns ticks since 0001-01-01, with its kind
// (unspecified, UTC or local), as the save files store dates.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

enum class DateKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    std::int64_t ticks = 0;
    DateKind kind = DateKind::Unspecified;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks at 1970-01-01.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static DateTime FromUnixSeconds(double seconds, DateKind kind);
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateKind kind = DateKind::Unspecified);
    double ToUnixSeconds() const { return double(ticks - kUnixEpochTicks) / kTicksPerSecond; }
    // Whole days since 0001-01-01.
    std::int64_t DayNumber() const { return ticks / kTicksPerDay; }
    void ToCivil(int& year, int& month, int& day) const;
    DateTime AddSeconds(double s) const { return {ticks + std::int64_t(s * kTicksPerSecond), kind}; }
    double SecondsSince(const DateTime& earlier) const { return double(ticks - earlier.ticks) / kTicksPerSecond; }
    std::string ToString() const;  // "YYYY-MM-DD hh:mm:ss"
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

}  // namespace eng
