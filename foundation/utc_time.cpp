/*
 * Converts between seconds since 1970 and UTC text by way of the calendar types of std::chrono.
 * Parsing first checks the form, then takes digits from fixed positions and checks that they make
 * a real date and time. Formatting splits the seconds into a day and the time within it.
 */
#include "foundation/utc_time.h"

#include "foundation/text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

namespace zvr::launcher {
namespace {

namespace chrono = std::chrono;

// The lengths must match too, so a longer or shorter text fails.
bool has_time_form(std::string_view text) {
    constexpr std::string_view form = "####-##-##T##:##:##Z";
    return std::ranges::equal(
        text, form, [](char c, char wanted) { return wanted == '#' ? is_ascii_digit(c) : c == wanted; });
}

// Expects nothing but digits, which has_time_form has made sure of.
unsigned number_of(std::string_view digits) {
    unsigned value = 0;
    for (const char digit : digits)
        value = value * 10 + static_cast<unsigned>(digit - '0');
    return value;
}

} // namespace

std::int64_t seconds_since_1970() {
    return chrono::floor<chrono::seconds>(chrono::system_clock::now().time_since_epoch()).count();
}

std::optional<std::int64_t> parse_utc_time(std::string_view text) {
    if (!has_time_form(text)) return std::nullopt;
    const chrono::year_month_day date{chrono::year(static_cast<int>(number_of(text.substr(0, 4)))),
                                      chrono::month(number_of(text.substr(5, 2))),
                                      chrono::day(number_of(text.substr(8, 2)))};
    const chrono::hours hour(number_of(text.substr(11, 2)));
    const chrono::minutes minute(number_of(text.substr(14, 2)));
    const chrono::seconds second(number_of(text.substr(17, 2)));
    // ok() knows the leap years: 2023-02-29 is refused and 2024-02-29 accepted. A leap second,
    // written as :60, is refused.
    if (!date.ok() || hour.count() > 23 || minute.count() > 59 || second.count() > 59) return std::nullopt;
    // 1970-01-02T00:00:01Z gives 86400 + 1 = 86401.
    return (chrono::sys_days(date) + hour + minute + second).time_since_epoch().count();
}

std::string format_utc_time(std::int64_t seconds) {
    const chrono::sys_seconds time{chrono::seconds(seconds)};
    // Rounds down before 1970 as well: -1 falls on 1969-12-31 with 86399 seconds left, which is
    // 23:59:59.
    const auto midnight = chrono::floor<chrono::days>(time);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss clock(time - midnight);
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text.data();
}

} // namespace zvr::launcher
