/*
 * Converts between ticks and calendar dates by way of whole days and seconds counted from 1970.
 * Both day conversions work in 400-year eras of 146097 days with years that begin in March, and
 * instants before 1970 need division that rounds down.
 */
#include "engine/core/DateTime.h"

#include <cstdio>

namespace eng {
namespace {
// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count towards the previous year, which puts the leap day at the year's
    // end.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0; adding -3 wraps in unsigned arithmetic and still yields m - 3.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
}  // namespace

DateTime DateTime::FromUnixSeconds(double seconds, DateKind kind) {
    return {kUnixEpochTicks + static_cast<std::int64_t>(seconds * kTicksPerSecond), kind};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateKind kind) {
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Fields are not range-checked but simply add up, so hour 25 lands at 01:00 the next day.
    std::int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return {kUnixEpochTicks + secs * kTicksPerSecond, kind};
}

void DateTime::ToCivil(int& year, int& month, int& day) const {
    std::int64_t secs = (ticks - kUnixEpochTicks) / kTicksPerSecond;
    // Rounds down: second -1 gives day -1, 1969-12-31, where plain division would give day 0.
    std::int64_t days = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
    CivilFromDays(days, year, month, day);
}

std::string DateTime::ToString() const {
    int y, mo, d;
    ToCivil(y, mo, d);
    std::int64_t secs = (ticks - kUnixEpochTicks) / kTicksPerSecond;
    // Keeps the second of the day in 0..86399: -1 becomes 86399, printed as 23:59:59.
    std::int64_t sod = ((secs % 86400) + 86400) % 86400;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, int(sod / 3600), int(sod / 60 % 60),
                  int(sod % 60));
    return buf;
}

}  // namespace eng
