// The renderers other than Cairo's live in modules that are loaded the first time they are
// asked for: a program that paints with Cairo alone maps none of their libraries. A program
// of its own, since a module once loaded stays loaded.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "drawing/RendererFactory.h"

namespace kit::test {

namespace {

// Whether a file whose name holds `name` is mapped into this process.
bool mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos) return true;
    }
    return false;
}

struct Module {
    const char* renderer;
    const char* file;
    const char* library;  // a library it links, which a Cairo run need not
};

TEST(RendererModules, AreLoadedTheFirstTimeTheirRendererIsAskedFor) {
    const Module modules[] = {
        {"qt", KIT_QT_RENDERER_MODULE, "libQt6Gui"},
        {"agg", KIT_AGG_RENDERER_MODULE, nullptr},
        {"x11", KIT_X11_RENDERER_MODULE, nullptr},
    };
    ASSERT_TRUE(RendererFactory::make("cairo"));
    for (const Module& m : modules) {
        EXPECT_FALSE(mapped(m.file)) << m.renderer;
        if (m.library) {
            EXPECT_FALSE(mapped(m.library)) << m.renderer;
        }
    }
    for (const Module& m : modules) {
        // Without a display the X renderer says so, but only once its module has loaded.
        const auto made = RendererFactory::make(m.renderer);
        if (std::string(m.renderer) != "x11") {
            EXPECT_TRUE(made) << m.renderer;
        }
        EXPECT_TRUE(mapped(m.file)) << m.renderer;
        if (m.library) {
            EXPECT_TRUE(mapped(m.library)) << m.renderer;
        }
    }
}

}  // namespace

}  // namespace kit::test
