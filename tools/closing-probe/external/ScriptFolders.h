#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kit::probe {

/// Where the probe's own scripts lie (render.js, BatikRender.java and the npm renderers'
/// package files): the build's copy when the probe runs from the build, and otherwise its
/// installation's (share/polygon-kit/closing-probe beside its bin folder), wherever that was
/// moved.
std::filesystem::path probeScriptFolder();

/// The folder a user installs the npm renderers into: $XDG_DATA_HOME/polygon-kit/closing-probe
/// (~/.local/share/... when XDG_DATA_HOME is unset or not absolute). An installation ships
/// none of those packages, which are others' binaries.
std::filesystem::path userNpmFolder();

/// The folder whose node_modules `npm ci` filled for the renderers: the scripts' own (the
/// build's, or an installation's where its owner ran npm there), then the user's. None when
/// neither holds them.
std::optional<std::filesystem::path> npmModuleFolder();

/// The command, for a shell, that installs the npm renderers where npmModuleFolder() finds
/// them: into the build's script folder when the probe runs from the build, and into the
/// user's folder, from the installation's package files, otherwise.
std::string npmInstallCommand();

}  // namespace kit::probe
