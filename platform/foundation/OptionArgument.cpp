#include "platform/foundation/OptionArgument.h"

namespace kit {

std::optional<OptionArgument> optionArgument(const std::string& argument) {
    if (argument.size() < 2 || argument[0] != '-') return std::nullopt;
    OptionArgument option{argument.substr(argument[1] == '-' ? 2 : 1), std::nullopt};
    if (const std::size_t equals = option.name.find('='); equals != std::string::npos) {
        option.value = option.name.substr(equals + 1);
        option.name.resize(equals);
    }
    return option;
}

}  // namespace kit
