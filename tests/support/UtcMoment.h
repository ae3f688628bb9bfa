#pragma once

#include <chrono>
#include <ctime>

namespace kit::test {

/// The moment whose UTC calendar reading is given, plus a number of microseconds: a fixed
/// clock's time for tests that show it in one zone or another.
inline std::chrono::system_clock::time_point utcMoment(int year, int month, int day, int hour,
                                                       int minute, int second, long microseconds) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return std::chrono::system_clock::from_time_t(timegm(&t)) +
           std::chrono::microseconds(microseconds);
}

}  // namespace kit::test
