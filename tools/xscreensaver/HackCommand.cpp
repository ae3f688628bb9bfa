#include "tools/xscreensaver/HackCommand.h"

namespace kit {

namespace {

// The option's name without its dashes, or nothing for what is not an option.
std::optional<std::string> optionName(const std::string& argument) {
    if (argument.size() < 2 || argument[0] != '-') return {};
    return argument.substr(argument[1] == '-' ? 2 : 1);
}

}  // namespace

Result<HackCommand> hackCommand(const std::string& saver,
                                const std::vector<std::string>& arguments) {
    HackCommand command{{saver}, {}};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            command.hostArguments.insert(command.hostArguments.end(), arguments.begin() + i,
                                         arguments.end());
            break;
        }
        std::string name = optionName(argument).value_or("");
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (name == "install" || name == "mono") continue;
        if (name != "display" && name != "visual") {
            command.hostArguments.push_back(argument);
            continue;
        }
        if (!value) {
            if (i + 1 == arguments.size()) return Error{"--" + name + ": needs a value"};
            value = arguments[++i];
        }
        if (name == "display") {
            if (value->empty()) return Error{"--display: expected a display name"};
            command.display = value;
        }
    }
    return command;
}

}  // namespace kit
