#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/screensaver/BundleDescription.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

TEST(BundleDescription, ReadsTheSaverRecordAroundCommentsBlanksAndCarriageReturns) {
    const BundleDescription description = required(BundleDescription::parse(
        "# a saver\r\n"
        "\n"
        "  saver  principal-class=MirvaneView\tlibrary=mirvane.so "
        "identifier=polygon-kit.savers.mirvane name=\"Mirvane = the square\" version=1.2\r\n"
        "# the end",
        "saver.info"));
    EXPECT_EQ(description.principalClass, "MirvaneView");
    EXPECT_EQ(description.library, "mirvane.so");
    EXPECT_EQ(description.identifier, "polygon-kit.savers.mirvane");
    EXPECT_EQ(description.name, "Mirvane = the square") << "a quoted value keeps blanks and '='";
    EXPECT_EQ(description.version, "1.2");
}

TEST(BundleDescription, OptionalFieldsMayBeLeftOut) {
    const BundleDescription description =
        required(BundleDescription::parse("saver principal-class=A library=a.so\n", "saver.info"));
    EXPECT_EQ(description.principalClass, "A");
    EXPECT_EQ(description.name, "");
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
        Malformed{"Empty", "", "x.saver/saver.info: no saver record"},
        Malformed{"OnlyComments", "# saver principal-class=A library=a.so\n",
                  "x.saver/saver.info: no saver record"},
        Malformed{"NoClass", "saver library=a.so\n",
                  "x.saver/saver.info: line 1: \"saver\" needs a field \"principal-class\""},
        Malformed{"NoLibrary", "saver principal-class=A\n",
                  "x.saver/saver.info: line 1: \"saver\" needs a field \"library\""},
        Malformed{"EmptyClass", "saver principal-class= library=a.so\n",
                  "x.saver/saver.info: line 1: principal-class \"\" is not a class name"},
        Malformed{"EmptyLibrary", "saver principal-class=A library=\n",
                  "x.saver/saver.info: line 1: library \"\" is not a file name inside the "
                  "bundle"},
        Malformed{"NoNameValueField", "# a saver\n\nsaver principal-class=A library a.so\n",
                  "x.saver/saver.info: line 3: \"library\" is not a name=value field"},
        Malformed{"KeyEqualsValueLines", "principal-class = A\nlibrary = a.so\n",
                  "x.saver/saver.info: line 1: \"=\" is not a name=value field"},
        Malformed{"UnendedQuote", "saver principal-class=A library=a.so name=\"Mirvane\n",
                  "x.saver/saver.info: line 1: a quoted value does not end"},
        Malformed{"UnknownField", "saver principal_class=A library=a.so\n",
                  "x.saver/saver.info: line 1: unknown field \"principal_class\""},
        Malformed{"FieldTwice", "saver principal-class=A library=a.so principal-class=B\n",
                  "x.saver/saver.info: line 1: the field \"principal-class\" is given twice"},
        Malformed{"UnknownRecord", "saver principal-class=A library=a.so\nscreensaver name=B\n",
                  "x.saver/saver.info: line 2: unknown record \"screensaver\""},
        Malformed{"TwoSaverRecords",
                  "saver principal-class=A library=a.so\n\nsaver principal-class=B library=b.so\n",
                  "x.saver/saver.info: line 3: a second \"saver\" record"},
        Malformed{"ClassStartsWithDigit", "saver principal-class=9Lives library=a.so\n",
                  "x.saver/saver.info: line 1: principal-class \"9Lives\" is not a class name"},
        Malformed{"ClassWithColons", "saver principal-class=A::B library=a.so\n",
                  "x.saver/saver.info: line 1: principal-class \"A::B\" is not a class name"},
        Malformed{"LibraryOutsideBundle", "saver principal-class=A library=../../elsewhere/a.so\n",
                  "x.saver/saver.info: line 1: library \"../../elsewhere/a.so\" is not a file "
                  "name inside the bundle"},
        Malformed{"LibraryAbsolute", "saver principal-class=A library=/usr/lib/a.so\n",
                  "x.saver/saver.info: line 1: library \"/usr/lib/a.so\" is not a file name "
                  "inside the bundle"},
        Malformed{"LibraryDotDot", "saver principal-class=A library=..\n",
                  "x.saver/saver.info: line 1: library \"..\" is not a file name inside the "
                  "bundle"},
        // dlopen would stop at the NUL and load another file; the message shows it all.
        Malformed{"LibraryHoldingANul", "saver principal-class=A library=a.so\0.txt\n"sv,
                  "x.saver/saver.info: line 1: library \"a.so\\x00.txt\" is not a file name "
                  "inside the bundle"},
        // What the file says reaches a terminal escaped: no colour, no cursor movement.
        Malformed{"FieldWithAnEscapeSequence", "saver principal-class=A library=a.so \x1b[2J=1\n",
                  "x.saver/saver.info: line 1: unknown field \"\\x1b[2J\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace kit::test
