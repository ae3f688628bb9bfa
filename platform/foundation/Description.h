#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace kit {

/// One line of a description (docs/descriptions.md): a keyword, then name=value fields.
struct DescriptionRecord {
    std::string keyword;
    std::map<std::string, std::string> fields;
    int line = 0;

    /// The field's value, or an error naming the line when it is missing.
    Result<std::string> field(const std::string& name) const;
    /// The field's value, or `fallback` when it is missing.
    std::string field(const std::string& name, const std::string& fallback) const;
    /// The field as a whole number from 1 to 100000, or an error naming the line.
    Result<int> dimension(const std::string& name) const;
    /// The error `message`, naming the record's line.
    Error failure(const std::string& message) const;
};

/// The records of a description, in order; blank lines and lines starting with '#' are left
/// out. A value holding blanks is written in double quotes. An error names the line.
Result<std::vector<DescriptionRecord>> parseDescription(std::string_view text);

}  // namespace kit
