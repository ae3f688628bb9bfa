// The kit's key-file reader against GLib's GKeyFile, which it stands in for: the same
// verdicts, messages, lines, groups, keys and values over every kept fuzz input, a table of
// texts for each rule, and every short text made of a few kinds of line.
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/foundation/LanguageNames.h"
#include "platform/foundation/UnicodeAlphanumeric.h"
#include "tests/foundation/GLibKeyFileComparison.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

TEST(KeyFileAgainstGLibTest, EveryKeptFuzzInputReadsTheSame) {
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(KIT_FUZZ_CORPORA)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << "no inputs in " << KIT_FUZZ_CORPORA;
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        const std::optional<std::string> difference = keyFileDifference(text);
        EXPECT_FALSE(difference) << input << "\n" << *difference;
    }
}

struct Crafted {
    const char* rule;
    std::string_view text;
};

void PrintTo(const Crafted& crafted, std::ostream* out) {
    *out << crafted.rule;
}

class CraftedKeyFileTest : public testing::TestWithParam<Crafted> {};

TEST_P(CraftedKeyFileTest, ReadsTheSame) {
    const std::optional<std::string> difference = keyFileDifference(GetParam().text);
    EXPECT_FALSE(difference) << *difference;
}

const Crafted crafted[] = {
    {"empty", ""},
    {"comments and blanks", "# a\n\n \t\n[A]\n# b\n  # c\nK=v\n"},
    {"carriage returns", "[A]\r\nK=v\r\nL=w\r"},
    {"a header's trailing blanks and tabs", "[A] \t\nK=v\n"},
    {"a header with text after it", "[A] x\nK=v\n"},
    {"a header with continuation bytes after it", "[A]\x80 \x80\nK=v\n"},
    {"a header that is not closed", "[A\nK=v\n"},
    {"an empty group name", "[]\nK=v\n"},
    {"a bracket in a group name", "[A[B]\n"},
    {"a control character in a group name", "[A\x01]\n"},
    {"a group name that is not UTF-8", "[\xff]\nK=v\n"},
    {"a group given twice", "[A]\nK=1\n[B]\nK=2\n[A]\nL=3\n"},
    {"a key before any group", "K=v\n[A]\n"},
    {"blanks around the equals sign", "[A]\n  K \t=  v \t\n"},
    {"vertical tabs and form feeds around the equals sign", "[A]\nL\v=x\n\vM=\vy\nN\f=\fz\n"},
    {"vertical tabs that make a key twice", "[A]\nL\v=x\nL=y\n"},
    {"an empty key", "[A]\n=v\n"},
    {"a blank key", "[A]\n  =v\n"},
    {"a line without an equals sign", "[A]\nnot a pair\n"},
    {"a key with a blank inside", "[A]\nK L=v\n"},
    {"a blank before a locale", "[A]\nK [de]=v\n"},
    {"a tab before a locale", "[A]\nK\t[de]=v\n"},
    {"locales", "[A]\nK=v\nK[de]=d\nK[de_DE]=dd\nK[de_DE.UTF-8@euro]=e\nK[sr@latin]=s\n"},
    {"an empty locale", "[A]\nK[]=e\nK=v\n"},
    {"a blank in a locale", "[A]\nK[d e]=v\n"},
    {"text after a locale", "[A]\nK[de]x=v\n"},
    {"a closing bracket alone", "[A]\nK]=v\n"},
    {"a non-ASCII letter in a locale", "[A]\nK[\xc3\xa9]=v\n"},
    {"a non-ASCII symbol in a locale", "[A]\nK[\xc2\xa7]=v\n"},
    {"a locale that is not UTF-8", "[A]\nK[\xff]=v\n"},
    {"a continuation byte after a locale's character", "[A]\nK[-\x80]=v\n"},
    {"escapes", "[A]\nK=\\sa\\nb\\tc\\rd\\\\e\\s\n"},
    {"an unknown escape", "[A]\nK=a\\xb\n"},
    {"a backslash at the end", "[A]\nK=ab\\\n"},
    {"lists", "[A]\nL=a;b\\;c;\nM=;;\nN=\nO=a;;b\nP=\\;\n"},
    {"an unknown escape in a list", "[A]\nL=a;\\x;b\n"},
    {"a value that is not UTF-8", "[A]\nK=\xff\nL=a;\xc3;\n"},
    {"a translation that is not UTF-8", "[A]\nK=v\nK[de]=\xff\n"},
    {"an untranslated value that is not UTF-8", "[A]\nK=\xc0\xaf\nK[fr]=f\n"},
    {"a line that is not UTF-8", "[A]\n\xe2\x82 x\n"},
    {"Encoding in the first group", "[A]\nEncoding=UTF-8\n[B]\nEncoding=latin1\n"},
    {"Encoding in any case", "[A]\nEncoding=utf-8\n"},
    {"another Encoding", "[A]\nEncoding=latin1\n"},
    {"Encoding with a trailing blank", "[A]\nEncoding=UTF-8 \n"},
    {"Encoding when the first group comes back", "[A]\n[B]\n[A]\nEncoding=x\xff\n"},
    {"a key given twice", "[A]\nK=1\nK[de]=2\n\nK=3\n"},
    {"a key given twice after a refused line", "[A]\nK=1\nK=2\nbad\n"},
    {"a byte-order mark", "\xEF\xBB\xBF[A]\nK=v\n"},
    {"a NUL byte", "[A]\nK=a\0b\n"sv},
    {"terminal controls", "[A]\n\x1b[2J\n"},
    {"a key of control characters", "[A]\n\x1b\x7f=v\n"},
};

std::string ruleName(const testing::TestParamInfo<Crafted>& info) {
    std::string name;
    for (const char c : std::string_view(info.param.rule)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        if (c == ' ' && !name.empty()) name += '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Rules, CraftedKeyFileTest, testing::ValuesIn(crafted), ruleName);

// Kinds of line, the texts made of which cover the rules' meeting points: what an earlier
// line makes of a later one (a header before a key, the first group's Encoding, a repeat).
constexpr std::string_view shapes[] = {
    "[A]",    "[B] ",       "[A",         "[a]b",  "K=v",      " K = v ",        "K",
    "=v",     "K[de]=d",    "K[de_AT]=t", "K[]=e", "K[d e]=x", "E=a\\sb",        "E=\\x",
    "E=e\\",  "L=a;b\\;c;", "L=a;\\q",    "# c",   "",         "Encoding=UTF-8", "Encoding=x",
    "K=\xff", "K[de]=\xc3", "K=v\r",
};

TEST(KeyFileAgainstGLibTest, EveryTextOfUpToThreeKindsOfLineReadsTheSame) {
    constexpr std::size_t count = std::size(shapes);
    int differences = 0;
    for (std::size_t combination = 0; combination < count * count * count; ++combination) {
        std::string text;
        for (std::size_t i = 0, rest = combination; i < 3; ++i, rest /= count) {
            text += shapes[rest % count];
            text += '\n';
        }
        for (const std::string& variant : {text, text.substr(0, text.size() - 1)}) {
            const std::optional<std::string> difference = keyFileDifference(variant);
            if (difference && ++differences <= 5) ADD_FAILURE() << *difference;
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(KeyFileAgainstGLibTest, EveryTextOfFourLinesOfHeadersKeysAndRepeatsReadsTheSame) {
    constexpr std::string_view few[] = {"[A]", "[B]", "K=v", "K[de]=d", "Encoding=x", "# c", "x"};
    constexpr std::size_t count = std::size(few);
    int differences = 0;
    for (std::size_t combination = 0; combination < count * count * count * count; ++combination) {
        std::string text;
        for (std::size_t i = 0, rest = combination; i < 4; ++i, rest /= count) {
            text += few[rest % count];
            text += '\n';
        }
        const std::optional<std::string> difference = keyFileDifference(text);
        if (difference && ++differences <= 5) ADD_FAILURE() << *difference;
    }
    EXPECT_EQ(differences, 0);
}

TEST(KeyFileAgainstGLibTest, TheLanguagesAreGLibs) {
    const LanguageSetting settings[] = {
        {"de_DE.UTF-8@euro", nullptr, nullptr, nullptr},
        {"de:fr_FR::", nullptr, nullptr, nullptr},
        {"german", nullptr, nullptr, nullptr},
        {"de@euro.UTF-8", nullptr, nullptr, nullptr},
        {"de.UTF-8_DE", nullptr, nullptr, nullptr},
        {nullptr, "C.UTF-8", nullptr, nullptr},
        {"", "", "pt_BR", "fr"},
        {nullptr, nullptr, "", "en_GB.ISO-8859-1"},
    };
    std::vector<LanguageSetting> all(std::begin(settings), std::end(settings));
    all.insert(all.end(), std::begin(languageSettings), std::end(languageSettings));
    for (const LanguageSetting& setting : all) {
        const ScopedLanguageSetting languages(setting);
        std::vector<std::string> glib;
        for (const gchar* const* name = g_get_language_names(); *name; ++name)
            glib.emplace_back(*name);
        EXPECT_EQ(userLanguageNames(), glib)
            << "LANGUAGE=" << (setting.language ? setting.language : "(unset)")
            << " LC_ALL=" << (setting.all ? setting.all : "(unset)")
            << " LC_MESSAGES=" << (setting.messages ? setting.messages : "(unset)")
            << " LANG=" << (setting.lang ? setting.lang : "(unset)");
    }
}

TEST(KeyFileAgainstGLibTest, LettersAndDigitsAreGLibsAtEveryCodePoint) {
    int differences = 0;
    for (char32_t point = 0; point < 0x110000; ++point) {
        if (isUnicodeAlphanumeric(point) != static_cast<bool>(g_unichar_isalnum(point)) &&
            ++differences <= 5) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(point);
        }
    }
    EXPECT_EQ(differences, 0) << "scripts/unicode-alphanumeric makes the table again";
}

}  // namespace

}  // namespace kit::test
