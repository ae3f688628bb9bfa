#include "tests/support/SaverProgram.h"

namespace kit::test {

std::unique_ptr<Subprocess> startSaverProgram(
    const std::filesystem::path& program, std::vector<std::string> arguments,
    const std::map<std::string, std::optional<std::string>>& environment,
    const std::vector<std::string>& runner, const std::vector<int>& inheritedDescriptors) {
    arguments.insert(arguments.begin(), program.string());
    arguments.insert(arguments.begin(), runner.begin(), runner.end());
    SubprocessOptions options;
    options.environment = {{"DISPLAY", std::nullopt}, {"XSCREENSAVER_WINDOW", std::nullopt}};
    for (const auto& [name, value] : environment) options.environment[name] = value;
    options.inheritedDescriptors = inheritedDescriptors;
    return std::make_unique<Subprocess>(arguments, options);
}

}  // namespace kit::test
