#include <gtest/gtest.h>

#include "tools/closing-probe/Base64.h"

namespace kit::probe {
namespace {

TEST(Base64, EncodesTheStandardsTestVectorsWithPadding) {
    const struct {
        std::string_view bytes, text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string_view("\x00\xFF\xFE", 3), "AP/+"},
    };
    for (const auto& c : cases) EXPECT_EQ(base64(c.bytes), c.text) << c.text;
}

}  // namespace
}  // namespace kit::probe
