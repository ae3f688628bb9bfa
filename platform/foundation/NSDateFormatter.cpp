#include "platform/foundation/NSDateFormatter.h"

#include <cstdio>
#include <ctime>
#include <new>

namespace {

using namespace std::chrono;

std::string padded(long value, int digits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", digits, value);
    return buffer;
}

std::string zoneOffset(long secondsEastOfGMT) {
    const char sign = secondsEastOfGMT < 0 ? '-' : '+';
    const long minutes = (secondsEastOfGMT < 0 ? -secondsEastOfGMT : secondsEastOfGMT) / 60;
    return sign + padded(minutes / 60, 2) + padded(minutes % 60, 2);
}

}  // namespace

std::unique_ptr<NSDateFormatter> NSDateFormatter::initWithDateFormat(std::string_view format,
                                                                     bool allowNaturalLanguage) {
    try {
        return std::unique_ptr<NSDateFormatter>(new NSDateFormatter(format, allowNaturalLanguage));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::string NSDateFormatter::stringFromDate(const NSDate& date) const {
    const auto sinceEpoch = date.moment().time_since_epoch();
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    const long milliseconds =
        static_cast<long>(floor<std::chrono::milliseconds>(sinceEpoch - wholeSeconds).count());
    const std::time_t time = static_cast<std::time_t>(wholeSeconds.count());

    tzset();  // pick up a TZ that changed since the last call
    std::tm local{};
    localtime_r(&time, &local);

    std::string text;
    for (std::size_t i = 0; i < format_.size(); ++i) {
        const char c = format_[i];
        if (c != '%' || i + 1 == format_.size()) {
            text += c;
            continue;
        }
        const std::string_view rest = std::string_view(format_).substr(i + 1);
        auto take = [&](std::string_view conversion, const std::string& value) {
            if (!rest.starts_with(conversion)) return false;
            text += value;
            i += conversion.size();
            return true;
        };
        const bool known =
            take("Y", std::to_string(local.tm_year + 1900)) ||
            take("1m", std::to_string(local.tm_mon + 1)) ||
            take("1d", std::to_string(local.tm_mday)) || take("m", padded(local.tm_mon + 1, 2)) ||
            take("d", padded(local.tm_mday, 2)) || take("H", padded(local.tm_hour, 2)) ||
            take("M", padded(local.tm_min, 2)) || take("S", padded(local.tm_sec, 2)) ||
            take("F", padded(milliseconds, 3)) || take("z", zoneOffset(local.tm_gmtoff)) ||
            take("%", "%");
        if (!known) text += c;
    }
    return text;
}
