#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/CommandLine.h"
#include "platform/foundation/OptionValues.h"
#include "platform/foundation/UsageError.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

using Arguments = std::vector<std::string>;

// A program's line with a valued option, a flag and a number, whose reading is written down
// as it happens: what each handler took, in order, or the error.
struct Transcript {
    std::string taken;

    void add(const std::string& entry) { taken += (taken.empty() ? "" : " ") + entry; }

    std::vector<CommandLineOption> options() {
        return {
            {"size", true,
             [this](const std::string& o, const std::string& v) { add(o + "=" + v); }},
            {"fps", false, [this](const std::string& o, const std::string&) { add(o); }},
            {"jobs", true,
             [this](const std::string& o, const std::string& v) {
                 add(o + "=" + std::to_string(wholeNumberValue(o, v, 1, 64)));
             }},
        };
    }

    std::string read(const Arguments& arguments, CommandLineSyntax syntax) {
        const Result<void> result = readCommandLine(arguments, syntax);
        return result ? taken : "error: " + result.error().message;
    }
};

struct Case {
    Arguments arguments;
    std::string outcome;
};

TEST(CommandLine, TakesOptionsWithOneOrTwoDashesAndTheRestAsOperands) {
    const std::vector<Case> cases = {
        {{}, ""},
        {{"--size", "8x6", "-size=9x7", "--size=", "-fps", "module"},
         "--size=8x6 --size=9x7 --size= --fps [module]"},
        {{"--jobs", "4"}, "--jobs=4"},
        // A value may look like an option: the option asked for it.
        {{"--size", "--fps"}, "--size=--fps"},
        {{"-", "--fps"}, "[-] --fps"},
        {{"--fps", "--", "--size", "-"}, "--fps [--size] [-]"},
        {{"--size"}, "error: --size: needs a value"},
        {{"--fps=yes"}, "error: --fps: takes no value"},
        {{"-fps", "--bogus"}, "error: unknown option \"--bogus\" (see --help)"},
        {{"-\x1b[2J"}, "error: unknown option \"-\\x1b[2J\" (see --help)"},
        {{"--jobs", "0"}, "error: --jobs: expected a whole number from 1 to 64, got \"0\""},
        {{"--jobs=\x1b[31m"},
         "error: --jobs: expected a whole number from 1 to 64, got \"\\x1b[31m\""},
    };
    for (const Case& c : cases) {
        Transcript transcript;
        const std::string outcome = transcript.read(
            c.arguments, {transcript.options(),
                          [&](const std::string& operand) { transcript.add("[" + operand + "]"); },
                          {}});
        EXPECT_EQ(outcome, c.outcome) << testing::PrintToString(c.arguments);
    }
}

TEST(CommandLine, WithoutAnOperandHandlerAnArgumentIsBadUsage) {
    for (const Arguments& arguments : {Arguments{"module"}, Arguments{"--", "-x"}}) {
        Transcript transcript;
        EXPECT_EQ(transcript.read(arguments, {transcript.options(), {}, {}}),
                  "error: unexpected argument \"" + arguments.back() + "\" (see --help)");
    }
}

TEST(CommandLine, HandsOnWhatItDoesNotTakeAsWritten) {
    const std::vector<Case> cases = {
        {{"-root", "--size", "8x6", "-delay", "100", "-fps", "x"},
         "[-root] --size=8x6 [-delay] [100] --fps [x]"},
        {{"--headless", "--", "-fps", "--size"}, "[--headless] [--] [-fps] [--size]"},
        {{"-delay=5", "-"}, "[-delay=5] [-]"},
        {{"-root", "-size"}, "error: --size: needs a value"},
    };
    for (const Case& c : cases) {
        Transcript transcript;
        const std::string outcome = transcript.read(
            c.arguments, {transcript.options(), {}, [&](const std::string& argument) {
                              transcript.add("[" + argument + "]");
                          }});
        EXPECT_EQ(outcome, c.outcome) << testing::PrintToString(c.arguments);
    }
}

TEST(OptionValues, WholeNumbersAreAllOfTheValueWithinTheirRange) {
    const struct {
        std::string value;
        std::optional<int> number;
    } cases[] = {
        {"0", 0},   {"100", 100}, {"007", 7}, {"-1", {}}, {"101", {}}, {"", {}},
        {"+5", {}}, {" 5", {}},   {"5 ", {}}, {"5x", {}}, {"1e2", {}}, {"99999999999999999999", {}},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(wholeNumberValue("--n", c.value, 0, 100), c.number) << c.value;
        } catch (const UsageError& error) {
            EXPECT_FALSE(c.number) << c.value;
            EXPECT_EQ(error.what(),
                      "--n: expected a whole number from 0 to 100, got \"" + c.value + "\"");
        }
    }
}

TEST(OptionValues, RealNumbersAndOtherBasesAreAllOfTheTextToo) {
    EXPECT_EQ(numberIn<double>("1.5"), 1.5);
    EXPECT_EQ(numberIn<double>("1.5s"), std::nullopt);
    EXPECT_EQ(numberIn<float>("nan1"), std::nullopt);
    EXPECT_EQ(numberIn<unsigned>("ff", 16), 255u);
    EXPECT_EQ(numberIn<unsigned>("0xff", 16), std::nullopt);
}

TEST(OptionValues, ListsAndFileNamesHoldNoEmptyItem) {
    EXPECT_EQ(listValue("--l", "a"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(listValue("--l", "a,b c,d"), (std::vector<std::string>{"a", "b c", "d"}));
    for (const std::string value : {"", ",", "a,", ",a", "a,,b"}) {
        try {
            (void)listValue("--l", value);
            ADD_FAILURE() << "took \"" << value << "\"";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), "--l: expected a comma-separated list, got \"" + value + "\"");
        }
    }
    EXPECT_EQ(fileValue("--f", "-"), "-");
    EXPECT_THROW((void)fileValue("--f", ""), UsageError);
}

}  // namespace

}  // namespace kit::test
