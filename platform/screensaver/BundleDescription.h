#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"

namespace kit {

/// What a saver bundle's description says (docs/saver-bundles.md), a key file whose group
/// [Saver] names the module, the principal class and the saver's name, and may give a
/// description and a version; the name and the description may be translated.
struct BundleDescription {
    /// The name of the description file inside a bundle directory.
    static constexpr const char* fileName = "saver.info";

    std::string module;          ///< the library's name, without its ".so"
    std::string principalClass;  ///< a C++ identifier
    std::string name;            ///< in the user's language where the description has it
    std::string description;     ///< what the saver shows, in the user's language; or empty
    std::string version;         ///< or empty

    /// The file name of the library in the bundle directory: the module's, with ".so".
    std::string library() const { return module + ".so"; }

    /// Reads a description from its text; `source` names it in error messages. An error, one
    /// line naming the file and, where there is one, the line, for text that is no key file,
    /// a group other than [Saver] or a key it does not know (but for "X-" extensions), a
    /// missing required key, a class name that is no identifier, or a module that is not a
    /// plain file name (no folder, so a description cannot load a library from elsewhere).
    static Result<BundleDescription> parse(std::string_view text, const std::string& source);
};

}  // namespace kit
