#pragma once

#include <filesystem>

namespace kit {

/// The saver host that a hack program runs: the build's when the hack runs from the build,
/// and otherwise the one in the bin folder of the installation the hack belongs to, found
/// relative to the hack itself, so that a moved or unpacked installation works as well.
std::filesystem::path saverHostProgram();

}  // namespace kit
