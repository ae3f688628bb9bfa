#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"

namespace kit {

/// What a saver bundle's description file says (docs/saver-bundles.md), one `saver` record
/// of the description format (Description.h): the principal class and the library that holds
/// it, which are required, and the optional identifier, displayed name and version.
struct BundleDescription {
    /// The name of the description file inside a bundle directory.
    static constexpr const char* fileName = "saver.info";

    std::string principalClass;
    std::string library;
    std::string identifier;
    std::string name;
    std::string version;

    /// Reads a description from its text; `source` names it in error messages. An error, one
    /// line, for text that breaks the description format, a record other than the one
    /// `saver` record, an unknown field, a missing required field, a class name that is no
    /// identifier, or a library that is not a plain file name in the bundle (no folder, so a
    /// description cannot load a library from elsewhere).
    static Result<BundleDescription> parse(std::string_view text, const std::string& source);
};

}  // namespace kit
