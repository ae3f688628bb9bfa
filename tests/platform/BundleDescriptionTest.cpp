#include <gtest/gtest.h>

#include <string>

#include "BundleDescription.h"

namespace {

TEST(BundleDescription, ReadsKeysAroundCommentsBlanksAndCarriageReturns) {
    const BundleDescription description = BundleDescription::parse(
        "# a saver\r\n"
        "\n"
        "  principal-class =  MirvaneView  \r\n"
        "library=mirvane.so\n"
        "identifier = polygon-kit.savers.mirvane\n"
        "name = Mirvane = the square\n"
        "version = 1.2",
        "saver.info");
    EXPECT_EQ(description.principalClass, "MirvaneView");
    EXPECT_EQ(description.library, "mirvane.so");
    EXPECT_EQ(description.identifier, "polygon-kit.savers.mirvane");
    EXPECT_EQ(description.name, "Mirvane = the square") << "only the first '=' separates";
    EXPECT_EQ(description.version, "1.2");
}

TEST(BundleDescription, OptionalEntriesMayBeLeftOut) {
    const BundleDescription description =
        BundleDescription::parse("principal-class = A\nlibrary = a.so\n", "saver.info");
    EXPECT_EQ(description.principalClass, "A");
    EXPECT_EQ(description.name, "");
}

struct Malformed {
    const char* name;
    const char* text;
    const char* message;
};

void PrintTo(const Malformed& c, std::ostream* out) {
    *out << c.name;
}

class MalformedDescription : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedDescription, IsOneLineNamingTheFileAndTheFault) {
    try {
        BundleDescription::parse(GetParam().text, "x.saver/saver.info");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const SaverBundleError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDescription,
    ::testing::Values(
        Malformed{"Empty", "", "x.saver/saver.info: no principal-class"},
        Malformed{"NoClass", "library = a.so\n", "x.saver/saver.info: no principal-class"},
        Malformed{"NoLibrary", "principal-class = A\n", "x.saver/saver.info: no library"},
        Malformed{"EmptyLibrary", "principal-class = A\nlibrary =\n",
                  "x.saver/saver.info: no library"},
        Malformed{"NoEquals", "principal-class = A\n\nlibrary a.so\n",
                  "x.saver/saver.info:3: expected \"key = value\""},
        Malformed{"UnknownKey", "principal_class = A\n",
                  "x.saver/saver.info:1: unknown key \"principal_class\""},
        Malformed{"KeyTwice", "principal-class = A\nprincipal-class = B\n",
                  "x.saver/saver.info:2: \"principal-class\" given twice"},
        Malformed{"ClassStartsWithDigit", "principal-class = 9Lives\nlibrary = a.so\n",
                  "x.saver/saver.info: principal-class \"9Lives\" is not a class name"},
        Malformed{"ClassWithColons", "principal-class = A::B\nlibrary = a.so\n",
                  "x.saver/saver.info: principal-class \"A::B\" is not a class name"},
        Malformed{"LibraryOutsideBundle", "principal-class = A\nlibrary = ../../elsewhere/a.so\n",
                  "x.saver/saver.info: library \"../../elsewhere/a.so\" is not a file name "
                  "inside the bundle"},
        Malformed{"LibraryAbsolute", "principal-class = A\nlibrary = /usr/lib/a.so\n",
                  "x.saver/saver.info: library \"/usr/lib/a.so\" is not a file name inside the "
                  "bundle"},
        Malformed{"LibraryDotDot", "principal-class = A\nlibrary = ..\n",
                  "x.saver/saver.info: library \"..\" is not a file name inside the bundle"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
