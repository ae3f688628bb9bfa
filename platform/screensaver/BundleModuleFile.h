#pragma once

#include <filesystem>
#include <string>

#include "base/Result.h"

namespace kit {

/// The file to load as the module `library` of the bundle in `directory`, a name that its
/// description gives: the module's real path, every link followed, so that the loader opens
/// the very file that was checked. The host runs a module's code as its own, so the module
/// must be the bundle's own and no one but its owner may change it, as ssh will not take a
/// key file that others may read. An error, one line naming the file, for a module whose real
/// path lies outside the bundle's real folder (a link to a library elsewhere, whose
/// constructors would run on loading before anything could refuse it), and for a bundle
/// folder or a module that its group or others may write. A module that is missing is
/// returned as named, for the loader to say so.
Result<std::filesystem::path> bundleModuleFile(const std::filesystem::path& directory,
                                               const std::string& library);

}  // namespace kit
