// A saver module offers the host its registration and nothing else: whatever more it
// exports can bind to, or stand in for, the symbols of the host and of other modules.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "tests/install/ProgramOutcome.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

std::set<std::string> exportedSymbols(const fs::path& library) {
    const ProgramOutcome nm = runToEnd({"nm", "-D", "--defined-only", library.string()});
    EXPECT_EQ(nm.status, ExitStatus::withCode(0)) << nm.error;
    std::set<std::string> symbols;
    std::istringstream lines(nm.output);
    // "0000000000002220 T kit_saver_classes"
    for (std::string address, type, name; lines >> address >> type >> name;) {
        symbols.insert(name);
    }
    return symbols;
}

TEST(BundleExports, EveryBuiltSaverModuleExportsItsRegistrationAlone) {
    std::set<std::string> savers;
    for (const auto& entry : fs::directory_iterator(KIT_SAVER_BUILD_DIR)) {
        if (entry.path().extension() != ".saver") continue;
        const std::string name = entry.path().stem().string();
        savers.insert(name);
        EXPECT_EQ(exportedSymbols(entry.path() / (name + ".so")),
                  (std::set<std::string>{"kit_saver_classes", "kit_saver_interface_version"}))
            << name;
    }
    EXPECT_TRUE(savers.contains("mirvane") && savers.contains("quenridge")) << savers.size();
}

}  // namespace

}  // namespace kit::test
