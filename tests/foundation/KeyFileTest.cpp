#include <gtest/gtest.h>

#include "platform/foundation/KeyFile.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScopedEnvironment.h"

namespace kit::test {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view sample =
    "# a comment\r\n"
    "[Saver]\r\n"
    "\n"
    "Name=Mirvane\r\n"
    "Name[de]=Mirvane auf Deutsch\n"
    "Module = mirvane\n"
    "List=a;b\\;c;\n"
    "[X-Other]\n"
    "Key=\\sleading blank\n";

TEST(KeyFileTest, SkipsAByteOrderMarkAtTheStart) {
    const KeyFile file = required(KeyFile::parse("\xEF\xBB\xBF[A]\nK=1\n"));
    EXPECT_EQ(file.groups(), (std::vector<std::string>{"A"}));
}

TEST(KeyFileTest, ReadsGroupsKeysListsAndEscapesAroundCommentsAndCarriageReturns) {
    const KeyFile file = required(KeyFile::parse(sample));
    EXPECT_EQ(file.groups(), (std::vector<std::string>{"Saver", "X-Other"}));
    EXPECT_EQ(file.keys("Saver"), (std::vector<std::string>{"Name", "Module", "List"}))
        << "a translation is its key's";
    EXPECT_EQ(required(file.string("Saver", "Module")), "mirvane");
    EXPECT_EQ(required(file.string("X-Other", "Key")), " leading blank");
    EXPECT_EQ(required(file.string("Saver", "Missing", "fallback")), "fallback");
    EXPECT_EQ(required(file.stringList("Saver", "List")), (std::vector<std::string>{"a", "b;c"}));
    EXPECT_FALSE(file.hasKey("Saver", "Other"));
}

TEST(KeyFileTest, ALocaleStringIsInTheFirstLanguageThatTheFileTranslatesTo) {
    const KeyFile file = required(KeyFile::parse(sample));
    const struct {
        const char* languages;
        const char* name;
    } cases[] = {{"de", "Mirvane auf Deutsch"},
                 {"de_AT", "Mirvane auf Deutsch"},
                 {"fr:de", "Mirvane auf Deutsch"},
                 {"fr", "Mirvane"},
                 {"C", "Mirvane"}};
    for (const auto& c : cases) {
        const ScopedEnvironmentVariable language("LANGUAGE", c.languages);
        EXPECT_EQ(required(file.localeString("Saver", "Name", "")), c.name) << c.languages;
    }
    EXPECT_EQ(required(file.localeString("Saver", "Description", "none")), "none");
}

TEST(KeyFileTest, WhatGLibRefusesNamesTheLine) {
    const struct {
        std::string_view text;
        const char* message;
    } cases[] = {
        {"[A]\nK=1\nbad line\n",
         "line 3: Key file contains line \u201cbad line\u201d which is not a key-value pair, "
         "group, or comment"},
        {"# first\nK=1\n", "line 2: Key file does not start with a group"},
        {"[A]\n[B\nK=1",
         "line 2: Key file contains line \u201c[B\u201d which is not a key-value "
         "pair, group, or comment"},
        {"[A]\nK[=v\n", "line 2: Invalid key name: K["},
        {"[A]\nK=1\n\n# again\nK=2\n",
         "line 5: key \u201cK\u201d is given twice in group \u201cA\u201d"},
        // The key named is the one that the line repeats.
        {"[A]\nZ=1\nZ=2\nB=1\nB=2\n",
         "line 3: key \u201cZ\u201d is given twice in group \u201cA\u201d"},
        {"[A]\nEncoding=latin1\n",
         "line 2: Key file contains unsupported encoding \u201clatin1\u201d"},
        // GLib minds the encoding in the first group only: the fault is further down.
        {"[A]\nK=1\n[B]\nEncoding=latin1\nbad line\n",
         "line 5: Key file contains line \u201cbad line\u201d which is not a key-value pair, "
         "group, or comment"},
        {"[A]\nName[de]=x\n[B]\n[A]\nName[de]=y",
         "line 5: key \u201cName[de]\u201d is given twice in group \u201cA\u201d"},
        {"[A]\nK=a\0.so\n"sv, "line 2: a NUL byte"},
        // What GLib quotes of the text reaches a terminal escaped.
        {"[A]\n\x1b[2J\n",
         "line 2: Key file contains line \u201c\\x1b[2J\u201d which is not a "
         "key-value pair, group, or comment"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorMessage(KeyFile::parse(c.text)), c.message) << c.text;
}

TEST(KeyFileTest, AFailureNamesTheLineThatOpensTheGroupOrFirstSetsTheKey) {
    const KeyFile file =
        required(KeyFile::parse("# head\n"
                                "[A]\n"
                                "  Name[de] = x\n"
                                "Name=y\n"
                                "[B]\n"
                                "\tK =1\n"
                                "[A]\n"
                                "Late=z\n"));
    const struct {
        const char* group;
        const char* key;  // nullptr: the group's header
        int line;
    } cases[] = {
        {"A", nullptr, 2}, {"A", "Name", 3}, {"B", nullptr, 5}, {"B", "K", 6}, {"A", "Late", 8}};
    for (const auto& c : cases) {
        const Error failure =
            c.key ? file.failure(c.group, c.key, "no") : file.failure(c.group, "no");
        EXPECT_EQ(failure.message, "line " + std::to_string(c.line) + ": no")
            << c.group << " " << (c.key ? c.key : "header");
    }
}

TEST(KeyFileTest, ReadsTextsUpToTheLimitAndRefusesLargerOnes) {
    std::string text = "[A]\nK=1\n";
    text.resize(KeyFile::maximumSize, '#');
    EXPECT_TRUE(KeyFile::parse(text)) << "a comment fills it up to the limit";
    text += '#';
    EXPECT_EQ(errorMessage(KeyFile::parse(text)), KeyFile::tooLarge);
}

TEST(KeyFileTest, AValueThatIsMissingOrNotTextIsAnError) {
    const KeyFile file = required(KeyFile::parse("[A]\n# a comment\nK=1\nBad=\xff\n"));
    EXPECT_EQ(errorMessage(file.string("A", "Missing")),
              "Key file does not have key \u201cMissing\u201d in group \u201cA\u201d");
    EXPECT_EQ(errorMessage(file.string("B", "K")), "Key file does not have group \u201cB\u201d");
    EXPECT_EQ(errorMessage(file.stringList("A", "Missing")),
              "Key file does not have key \u201cMissing\u201d in group \u201cA\u201d");
    EXPECT_TRUE(errorMessage(file.string("A", "Bad")).starts_with("line 4: "))
        << errorMessage(file.string("A", "Bad"));
    EXPECT_EQ(file.failure("A", "K", "not a number").message, "line 3: not a number");
}

}  // namespace

}  // namespace kit::test
