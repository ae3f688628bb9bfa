#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

/// One line of a description (docs/descriptions.md): a keyword, then name=value fields.
struct DescriptionRecord {
    std::string keyword;
    std::map<std::string, std::string> fields;
    int line = 0;

    /// The field's value; throws DescriptionError naming the line when it is missing.
    const std::string& field(const std::string& name) const;
    /// The field's value, or `fallback` when it is missing.
    std::string field(const std::string& name, const std::string& fallback) const;
    /// The field as a whole number from 1 to 100000; throws DescriptionError otherwise.
    int dimension(const std::string& name) const;
    /// Throws DescriptionError with `message`, naming the record's line.
    [[noreturn]] void fail(const std::string& message) const;
};

/// A description that does not follow the format, with the line where it goes wrong.
class DescriptionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The records of a description, in order; blank lines and lines starting with '#' are left
/// out. A value holding blanks is written in double quotes. Throws DescriptionError.
std::vector<DescriptionRecord> parseDescription(std::string_view text);

}  // namespace kit
