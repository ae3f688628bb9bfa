#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/ResultChecks.h"
#include "tools/closing-probe/HtmlReport.h"
#include "tools/closing-probe/Panel.h"

namespace kit::probe {
namespace {

using test::required;

TEST(Panel, TheDifferenceIsRedForInkOnlyWithTheHairBlueForInkOnlyWithoutAndGreyForBoth) {
    const struct {
        const char* what;
        std::uint32_t withHair, clean, difference;
    } cases[] = {
        {"no ink", 0x000000, 0x000000, 0x000000},
        {"ink in both", 0xFFFFFF, 0xFFFFFF, 0x3F3F3F},
        {"ink only with the hair", 0xFFFFFF, 0x000000, 0xFF0000},
        {"ink only without it", 0x000000, 0xFFFFFF, 0x0000FF},
        {"the least difference shows at half brightness", 0x010101, 0x000000, 0x800000},
        {"more ink with the hair, over what both have", 0xC0C0C0, 0x404040, 0xBF1010},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PixelImage withHair = required(PixelImage::make(1, 1));
        PixelImage clean = required(PixelImage::make(1, 1));
        withHair.row(0)[0] = c.withHair;
        clean.row(0)[0] = c.clean;
        EXPECT_EQ(differenceOf(withHair, clean).pixel(0, 0), c.difference);
    }
}

TEST(Panel, TextInTheReportIsEscapedForHtml) {
    EXPECT_EQ(htmlEscaped("closing-probe --output '<b>&\"x\"'.html"),
              "closing-probe --output '&lt;b&gt;&amp;&quot;x&quot;'.html");
}

}  // namespace
}  // namespace kit::probe
