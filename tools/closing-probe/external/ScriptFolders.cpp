#include "tools/closing-probe/external/ScriptFolders.h"

#include <cstdlib>

namespace kit::probe {

namespace {

namespace fs = std::filesystem;

// Whether this program lies in the build: the probe, or a test of its parts.
bool runsFromTheBuild() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const fs::path build = fs::weakly_canonical(KIT_BUILD_DIR, error);
    if (error) return false;
    const fs::path inside = program.lexically_relative(build);
    return !inside.empty() && *inside.begin() != "..";
}

// What `npm ci` writes last, once every package is in place: a half-done install has none.
bool holdsNpmModules(const fs::path& folder) {
    std::error_code error;
    return fs::exists(folder / "node_modules/.package-lock.json", error);
}

// A path as one word for a shell, quoted where it holds anything but the plainest characters.
std::string shellWord(const fs::path& path) {
    const std::string text = path.string();
    if (text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "/._-+=:,@%") == std::string::npos) {
        return text;
    }
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

fs::path probeScriptFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error || runsFromTheBuild()) return KIT_PROBE_SCRIPT_DIR;
    return (program.parent_path() / KIT_PROBE_SCRIPT_INSTALL_RELATIVE_DIR).lexically_normal();
}

fs::path userNpmFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (data && fs::path(data).is_absolute()) {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home ? home : "") / ".local/share";
    }
    return base / "polygon-kit/closing-probe";
}

std::optional<fs::path> npmModuleFolder() {
    for (const fs::path& folder : {probeScriptFolder(), userNpmFolder()}) {
        if (holdsNpmModules(folder)) return folder;
    }
    return std::nullopt;
}

std::string npmInstallCommand() {
    const std::string debianNpm = "apt-get install nodejs npm, then ";
    const fs::path scripts = probeScriptFolder();
    if (runsFromTheBuild()) return debianNpm + "npm ci --prefix " + shellWord(scripts);
    const std::string user = shellWord(userNpmFolder());
    return debianNpm + "mkdir -p " + user + " && cp " + shellWord(scripts / "package.json") +
           ' ' + shellWord(scripts / "package-lock.json") + ' ' + user + " && npm ci --prefix " +
           user;
}

}  // namespace kit::probe
