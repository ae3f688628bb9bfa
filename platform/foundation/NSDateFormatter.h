#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/NSDate.h"

/// Formats dates in the process's local time zone by a format of its own, read here and not
/// handed to strftime (whose "%F" means a whole date). Conversions:
///   %Y year   %1m month 1-12   %1d day 1-31   %m %d the same with two digits
///   %H hour 00-23   %M minute 00-59   %S second 00-59   %F milliseconds 000-999 (truncated)
///   %z offset from GMT as +hhmm or -hhmm   %% a per cent sign
/// Every other character, and any unknown conversion, is copied as it stands.
class NSDateFormatter {
  public:
    /// A formatter for the format, or nullptr if none can be made. Only formatting is
    /// supported, so natural-language parsing makes no difference.
    static std::unique_ptr<NSDateFormatter> initWithDateFormat(std::string_view format,
                                                               bool allowNaturalLanguage);

    const std::string& dateFormat() const { return format_; }
    bool allowsNaturalLanguage() const { return allowsNaturalLanguage_; }

    /// The date as text by the format, in the local time zone that TZ names now.
    std::string stringFromDate(const NSDate& date) const;

  private:
    NSDateFormatter(std::string_view format, bool allowNaturalLanguage)
        : format_(format), allowsNaturalLanguage_(allowNaturalLanguage) {}

    std::string format_;
    bool allowsNaturalLanguage_;
};
