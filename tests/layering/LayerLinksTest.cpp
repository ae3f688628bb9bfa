// The layers of the kit's shared library are linked together, so the linker no longer tells
// when one calls into a layer it does not declare: their objects' symbols do.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/layering/LayerLinks.h"

namespace kit::test {

namespace {

TEST(LayerLinks, AUseIsDeclaredWhenTheLayerReachesItsOwner) {
    // The user declares foundation, which declares drawing; cairo, which the user does not
    // reach, defines "inlined" as drawing does.
    const LinkedLayer drawing{"drawing", {"base"}, {"path", "inlined"}, {"memcpy"}};
    const LinkedLayer foundation{"foundation", {"drawing"}, {"runLoop"}, {"path"}};
    const LinkedLayer cairo{"cairo", {"drawing"}, {"stroke", "inlined"}, {}};
    struct Case {
        const char* what;
        LinkedLayer user;
        std::vector<std::string> uses;
    };
    const Case cases[] = {
        {"its own symbol", {"appkit", {"foundation"}, {"view"}, {"view"}}, {}},
        {"a declared layer's", {"appkit", {"foundation"}, {}, {"runLoop"}}, {}},
        {"one a declared layer declares", {"appkit", {"foundation"}, {}, {"path"}}, {}},
        {"no layer's", {"appkit", {"foundation"}, {}, {"cairo_stroke", "memcpy"}}, {}},
        {"one that a declared layer defines too", {"appkit", {"foundation"}, {}, {"inlined"}}, {}},
        {"a layer above it", {"drawing", {"base"}, {}, {"runLoop"}},
         {"drawing uses foundation's runLoop"}},
        {"a sibling it does not declare", {"appkit", {"foundation"}, {}, {"stroke"}},
         {"appkit uses cairo's stroke"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LinkedLayer> layers = {foundation, cairo, c.user};
        if (c.user.name != "drawing") layers.push_back(drawing);
        EXPECT_EQ(undeclaredUses(layers), c.uses);
    }
}

TEST(LayerLinks, EveryLayerOfTheKitLibraryUsesOnlyTheLayersItDeclares) {
    const std::vector<LinkedLayer> layers = layersDescribedIn(KIT_LAYER_DESCRIPTIONS);
    // The check matters where the layers were read: a wrong folder would read none and pass.
    for (const char* name : {"drawing", "drawing_cairo", "foundation", "appkit", "screensaver"}) {
        const auto layer = std::find_if(layers.begin(), layers.end(),
                                        [name](const LinkedLayer& l) { return l.name == name; });
        ASSERT_NE(layer, layers.end()) << name;
        EXPECT_FALSE(layer->defined.empty()) << name;
    }
    std::string listed;
    for (const std::string& use : undeclaredUses(layers)) listed += use + "\n";
    EXPECT_EQ(listed, "");
}

}  // namespace

}  // namespace kit::test
