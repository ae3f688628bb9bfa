#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/screensaver/BundleDescription.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/ScopedEnvironment.h"

namespace kit::test {

namespace {

TEST(BundleDescription, ReadsTheSaverGroupAroundCommentsBlanksAndCarriageReturns) {
    const ScopedEnvironmentVariable language("LANGUAGE", "de");
    const BundleDescription description =
        required(BundleDescription::parse("# a saver\r\n"
                                          "\n"
                                          "[Saver]\r\n"
                                          "Module=mirvane\r\n"
                                          "PrincipalClass = MirvaneView\n"
                                          "Name=Mirvane = the square\n"
                                          "Name[de]=Mirvane, das Quadrat\n"
                                          "Description=A square.\n"
                                          "Version=1.2\n"
                                          "X-Kit-Extra=an extension\n"
                                          "# the end",
                                          "saver.info"));
    EXPECT_EQ(description.module, "mirvane");
    EXPECT_EQ(description.library(), "mirvane.so");
    EXPECT_EQ(description.principalClass, "MirvaneView");
    EXPECT_EQ(description.name, "Mirvane, das Quadrat") << "in the user's language";
    EXPECT_EQ(description.description, "A square.");
    EXPECT_EQ(description.version, "1.2");
}

TEST(BundleDescription, OptionalKeysMayBeLeftOut) {
    const BundleDescription description = required(BundleDescription::parse(
        "[Saver]\nModule=a\nPrincipalClass=A\nName=A saver\n", "saver.info"));
    EXPECT_EQ(description.name, "A saver");
    EXPECT_EQ(description.description, "");
    EXPECT_EQ(description.version, "");
}

struct Malformed {
    const char* name;
    std::string_view text;
    const char* message;
};

void PrintTo(const Malformed& c, std::ostream* out) {
    *out << c.name;
}

class MalformedDescription : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedDescription, IsOneLineNamingTheFileAndTheFault) {
    EXPECT_EQ(errorMessage(BundleDescription::parse(GetParam().text, "x.saver/saver.info")),
              GetParam().message);
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDescription,
    ::testing::Values(
        Malformed{"Empty", "",
                  "x.saver/saver.info: Key file does not have group \u201cSaver\u201d"},
        Malformed{"OnlyComments", "# [Saver]\n",
                  "x.saver/saver.info: Key file does not have group \u201cSaver\u201d"},
        Malformed{"NoClass", "[Saver]\nModule=a\nName=A\n",
                  "x.saver/saver.info: Key file does not have key \u201cPrincipalClass\u201d in "
                  "group \u201cSaver\u201d"},
        Malformed{"NoModule", "[Saver]\nPrincipalClass=A\nName=A\n",
                  "x.saver/saver.info: Key file does not have key \u201cModule\u201d in group "
                  "\u201cSaver\u201d"},
        Malformed{"NoName", "[Saver]\nModule=a\nPrincipalClass=A\nName[de]=A\n",
                  "x.saver/saver.info: Key file does not have key \u201cName\u201d in group "
                  "\u201cSaver\u201d"},
        Malformed{"EmptyClass", "[Saver]\nModule=a\nPrincipalClass=\nName=A\n",
                  "x.saver/saver.info: line 3: PrincipalClass \u201c\u201d is not a class name"},
        Malformed{"EmptyModule", "[Saver]\nModule=\nPrincipalClass=A\nName=A\n",
                  "x.saver/saver.info: line 2: Module \u201c\u201d is not a file name inside the "
                  "bundle"},
        Malformed{"NotAKeyValueLine", "# a saver\n\n[Saver]\nModule a\n",
                  "x.saver/saver.info: line 4: Key file contains line \u201cModule a\u201d which "
                  "is not a key-value pair, group, or comment"},
        Malformed{"KeysBeforeAGroup", "Module=a\n[Saver]\n",
                  "x.saver/saver.info: line 1: Key file does not start with a group"},
        Malformed{"TheFormerFormat", "saver principal-class=A library=a.so\n",
                  "x.saver/saver.info: line 1: Key file does not start with a group"},
        Malformed{"UnknownKey", "[Saver]\nModule=a\nPrincipal_Class=A\nName=A\n",
                  "x.saver/saver.info: line 3: unknown key \u201cPrincipal_Class\u201d in group "
                  "\u201cSaver\u201d"},
        Malformed{"KeyTwice", "[Saver]\nModule=a\nPrincipalClass=A\nName=A\nPrincipalClass=B\n",
                  "x.saver/saver.info: line 5: key \u201cPrincipalClass\u201d is given twice in "
                  "group \u201cSaver\u201d"},
        Malformed{"UnknownGroup", "[Saver]\nModule=a\nPrincipalClass=A\nName=A\n[Screensaver]\n",
                  "x.saver/saver.info: line 5: unknown group \u201cScreensaver\u201d"},
        Malformed{"SaverGroupTwice",
                  "[Saver]\nModule=a\nPrincipalClass=A\nName=A\n\n[Saver]\nModule=b\n",
                  "x.saver/saver.info: line 7: key \u201cModule\u201d is given twice in group "
                  "\u201cSaver\u201d"},
        Malformed{"ClassStartsWithDigit", "[Saver]\nModule=a\nPrincipalClass=9Lives\nName=A\n",
                  "x.saver/saver.info: line 3: PrincipalClass \u201c9Lives\u201d is not a class "
                  "name"},
        Malformed{"ClassWithColons", "[Saver]\nModule=a\nPrincipalClass=A::B\nName=A\n",
                  "x.saver/saver.info: line 3: PrincipalClass \u201cA::B\u201d is not a class "
                  "name"},
        Malformed{"ModuleOutsideBundle",
                  "[Saver]\nModule=../../elsewhere/a\nPrincipalClass=A\nName=A\n",
                  "x.saver/saver.info: line 2: Module \u201c../../elsewhere/a\u201d is not a file "
                  "name inside the bundle"},
        Malformed{"ModuleAbsolute", "[Saver]\nName=A\nModule=/usr/lib/a\nPrincipalClass=A\n",
                  "x.saver/saver.info: line 3: Module \u201c/usr/lib/a\u201d is not a file name "
                  "inside the bundle"},
        Malformed{"ModuleDotDot", "[Saver]\nModule=..\nPrincipalClass=A\nName=A\n",
                  "x.saver/saver.info: line 2: Module \u201c..\u201d is not a file name inside "
                  "the bundle"},
        // dlopen would stop at the NUL and load another file, and so would the value.
        // What the file says reaches a terminal escaped: no colour, no cursor movement.
        Malformed{"KeyWithAnEscapeSequence",
                  "[Saver]\nModule=a\nPrincipalClass=A\nName=A\n\x1bX=1\n",
                  "x.saver/saver.info: line 5: unknown key \u201c\\x1bX\u201d in group "
                  "\u201cSaver\u201d"},
        Malformed{"ModuleWithAnEscapeSequence",
                  "[Saver]\nModule=\x1b[2J/a\nPrincipalClass=A\nName=A\n",
                  "x.saver/saver.info: line 2: Module \u201c\\x1b[2J/a\u201d is not a file name "
                  "inside the bundle"},
        Malformed{"ModuleHoldingANul", "[Saver]\nPrincipalClass=A\nModule=a\0.txt\n"sv,
                  "x.saver/saver.info: line 3: a NUL byte"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace kit::test
