#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/layering/IncludeRules.h"
#include "tests/support/ResultChecks.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

TEST(IncludeLine, IsFoundWithItsHeaderAndItsKind) {
    struct Case {
        std::string line;
        std::optional<std::string> header;
        bool angled;
    };
    const std::vector<Case> cases = {
        {"#include <vector>", "vector", true},
        {"  #  include \"drawing/NSColor.h\"  // the colour", "drawing/NSColor.h", false},
        {"#include \"Screen Savers/Mirvane/MirvaneView.h\"", "Screen Savers/Mirvane/MirvaneView.h",
         false},
        {"// #include <cairo.h>", std::nullopt, false},
        {"#define KIT_INCLUDE 1", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto include = includeOn(c.line);
        ASSERT_EQ(include.has_value(), c.header.has_value()) << c.line;
        if (!include) continue;
        EXPECT_EQ(include->header, *c.header) << c.line;
        EXPECT_EQ(include->angled, c.angled) << c.line;
    }
}

// Every rule, each with an include that keeps it and one that breaks it. An empty `error`
// means the include is allowed; otherwise the error must contain it.
TEST(IncludeRules, PointDownAndKeepComponentsOnTheKitsLayers) {
    struct Case {
        std::string file;
        std::string line;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"drawing/NSBezierPath.cpp", "#include \"drawing/ShortestDecimal.h\"", ""},
        {"drawing/PngEncoding.h", "#include \"base/Result.h\"", ""},
        {"drawing/cairo/CairoRenderer.cpp", "#include <cairo.h>", ""},
        {"drawing/GraphicsContext.cpp", "#include \"platform/foundation/RunLoop.h\"",
         "drawing/ may not include platform/foundation/"},
        {"drawing/RendererFactory.cpp", "#include \"tools/saver-host/HostError.h\"",
         "drawing/ may not include tools/saver-host/"},
        {"base/Result.h", "#include \"drawing/NSGeometry.h\"", "base/ may not include drawing/"},
        {"platform/foundation/NSTimer.cpp", "#include \"platform/appkit/NSView.h\"",
         "platform/foundation/ may not include platform/appkit/"},
        {"platform/appkit/NSView.cpp", "#include \"platform/screensaver/ScreenSaverView.h\"",
         "platform/appkit/ may not include platform/screensaver/"},
        {"platform/screensaver/ScreenSaverView.h", "#include \"platform/appkit/NSView.h\"", ""},
        {"platform/appkit/gtk/ViewArea.cpp", "#include \"drawing/cairo/CairoBackend.h\"", ""},
        {"polygons/ReferencePolygon.cpp", "#include \"platform/foundation/NSString.h\"",
         "polygons/ may not include platform/foundation/"},
        {"Lumivex/LumivexView.cpp", "#include \"polygons/ReferencePolygon.h\"", ""},
        {"Lumivex/main.cpp", "#include \"platform/appkit/gtk/NSApplicationMain.h\"", ""},
        {"Lumivex/LumivexView.cpp", "#include \"base/Result.h\"", "Lumivex/ may not include base/"},
        {"Lumivex/LumivexView.cpp", "#include \"tools/saver-host/HostError.h\"",
         "Lumivex/ may not include tools/saver-host/"},
        {"Screen Savers/Quenridge/QuenridgeView.cpp", "#include <new>", ""},
        {"Screen Savers/Quenridge/QuenridgeView.cpp", "#include <cairo.h>", "<cairo.h> is neither"},
        {"Screen Savers/Mirvane/MirvaneView.cpp", "#include <unistd.h>", "<unistd.h> is neither"},
        {"Screen Savers/Mirvane/MirvaneView.cpp",
         "#include \"Screen Savers/Quenridge/QuenridgeView.h\"",
         "Screen Savers/Mirvane/ may not include Screen Savers/Quenridge/"},
        {"tools/saver-host/HeadlessRun.cpp", "#include \"platform/screensaver/SaverBundle.h\"", ""},
        {"tools/saver-host/main.cpp", "#include \"Screen Savers/Mirvane/MirvaneView.h\"",
         "tools/saver-host/ may not include Screen Savers/Mirvane/"},
        {"tools/xscreensaver/main.cpp", "#include \"tools/saver-host/HostOptions.h\"",
         "tools/xscreensaver/ may not include tools/saver-host/"},
        {"tools/saver-host/main.cpp", "#include \"tests/support/Subprocess.h\"",
         "tools/saver-host/ may not include tests/"},
        {"tests/saver-host/HostOptionsTest.cpp", "#include \"tools/saver-host/HostOptions.h\"", ""},
        {"bench/SaverPassBench.cpp", "#include \"tests/support/Subprocess.h\"",
         "bench/ may not include tests/"},
        {"drawing/NSColor.h", "#include \"NSGeometry.h\"", "does not name its layer"},
        {"drawing/cairo/CairoBackend.h", "#include \"../DrawingBackend.h\"",
         "does not name its layer"},
        {"drawing/cairo/CairoBackend.h", "#include \"drawing/cairo/../DrawingBackend.h\"",
         "does not name its layer"},
        {"widgets/Button.cpp", "#include \"drawing/NSColor.h\"", "no layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.line);
        const auto include = includeOn(c.line);
        ASSERT_TRUE(include);
        const Result<void> checked = checkInclude(c.file, *include);
        if (c.error.empty()) {
            EXPECT_TRUE(checked) << errorMessage(checked);
        } else {
            EXPECT_NE(errorMessage(checked).find(c.error), std::string::npos)
                << errorMessage(checked);
        }
    }
}

bool isSource(const fs::path& file) {
    static const std::set<std::string> extensions = {".h", ".hpp", ".cpp", ".cc"};
    return extensions.contains(file.extension().string());
}

// Every include of the kit's sources, build trees and hidden folders left out. Nothing is
// reported until the whole tree has been read, so one run lists every fault.
TEST(Layering, EveryIncludeOfTheTreeKeepsTheRules) {
    const fs::path root = KIT_SOURCE_DIR;
    std::vector<std::string> faults;
    std::set<std::string> layersRead;
    for (auto entry = fs::recursive_directory_iterator(root);
         entry != fs::recursive_directory_iterator(); ++entry) {
        const fs::path& path = entry->path();
        if (entry->is_directory() &&
            (path.filename().string().starts_with(".") || fs::exists(path / "CMakeCache.txt"))) {
            entry.disable_recursion_pending();
            continue;
        }
        if (!entry->is_regular_file() || !isSource(path)) continue;
        const std::string file = fs::relative(path, root).generic_string();
        layersRead.insert(layerOf(file));
        std::ifstream in(path);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const auto include = includeOn(line);
            if (!include) continue;
            if (const Result<void> checked = checkInclude(file, *include); !checked) {
                faults.push_back(file + ":" + std::to_string(number) + ": " +
                                 checked.error().message);
            }
        }
    }
    std::string listed;
    for (const std::string& fault : faults) listed += fault + "\n";
    EXPECT_TRUE(faults.empty()) << listed;
    // The rules matter most where they were read: a wrong root would read nothing and pass.
    for (const char* layer : {"drawing", "platform/appkit", "polygons", "Lumivex",
                              "Screen Savers/Quenridge", "tools/saver-host"}) {
        EXPECT_TRUE(layersRead.contains(layer)) << layer << " was not read under " << root;
    }
}

}  // namespace

}  // namespace kit::test
