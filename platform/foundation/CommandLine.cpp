#include "platform/foundation/CommandLine.h"

#include <algorithm>
#include <optional>

#include "platform/foundation/OptionArgument.h"
#include "platform/foundation/TerminalQuote.h"
#include "platform/foundation/UsageError.h"

namespace kit {

namespace {

[[noreturn]] void bad(const std::string& message) {
    throw UsageError(message);
}

void takeOperand(const CommandLineSyntax& syntax, const std::string& argument) {
    if (syntax.passOn) {
        syntax.passOn(argument);
    } else if (syntax.operand) {
        syntax.operand(argument);
    } else {
        bad("unexpected argument " + quoteForTerminal(argument) + " (see --help)");
    }
}

void read(const std::vector<std::string>& arguments, const CommandLineSyntax& syntax) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            if (syntax.passOn) syntax.passOn(argument);
            for (++i; i < arguments.size(); ++i) takeOperand(syntax, arguments[i]);
            return;
        }
        const std::optional<OptionArgument> parsed = optionArgument(argument);
        if (!parsed) {
            takeOperand(syntax, argument);
            continue;
        }
        const auto option = std::find_if(
            syntax.options.begin(), syntax.options.end(),
            [&](const CommandLineOption& known) { return known.name == parsed->name; });
        if (option == syntax.options.end()) {
            if (!syntax.passOn)
                bad("unknown option " + quoteForTerminal(argument) + " (see --help)");
            syntax.passOn(argument);
            continue;
        }
        const std::string name = "--" + option->name;
        std::optional<std::string> value = parsed->value;
        if (option->takesValue && !value) {
            if (i + 1 == arguments.size()) bad(name + ": needs a value");
            value = arguments[++i];
        }
        if (!option->takesValue && value) bad(name + ": takes no value");
        option->take(name, value.value_or(""));
    }
}

}  // namespace

Result<void> readCommandLine(const std::vector<std::string>& arguments,
                             const CommandLineSyntax& syntax) {
    try {
        read(arguments, syntax);
    } catch (const UsageError& usage) {
        return Error{usage.what()};
    }
    return {};
}

}  // namespace kit
