#pragma once

#include <optional>
#include <string>

namespace kit {

/// One argument of a command line read as an option, the way the kit's programs take them:
/// one or two leading dashes, the option's name, and its value after '=' if it has one.
struct OptionArgument {
    std::string name;
    std::optional<std::string> value;
};

/// The option that `argument` gives; nothing for one that is no option (no leading dash, or
/// a lone "-", which names standard input or output).
std::optional<OptionArgument> optionArgument(const std::string& argument);

}  // namespace kit
