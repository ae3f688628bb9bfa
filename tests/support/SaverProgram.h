#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Subprocess.h"

namespace kit::test {

/// Starts `program` (the saver host, or a hack that becomes it) with `arguments`, behind
/// `runner` when one is given (a program that runs its arguments, such as prlimit). It finds
/// neither the test's own X display nor an XScreenSaver window unless `environment` sets
/// DISPLAY or XSCREENSAVER_WINDOW, so a saver that looks for a display where it should not
/// fails the test instead of drawing on one. It keeps `inheritedDescriptors` of ours, under
/// the same numbers.
std::unique_ptr<Subprocess> startSaverProgram(
    const std::filesystem::path& program, std::vector<std::string> arguments,
    const std::map<std::string, std::optional<std::string>>& environment = {},
    const std::vector<std::string>& runner = {}, const std::vector<int>& inheritedDescriptors = {});

}  // namespace kit::test
