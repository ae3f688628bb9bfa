// The kit's core layers live in one shared library. A program, test or module that carried
// a layer's objects itself (by linking the layer's objects rather than kit::LAYER) would hold
// a second drawing context, run loop and screen list beside the library's.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/install/LayerCopies.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace {

namespace fs = std::filesystem;

const fs::path kitLibrary = fs::path(KIT_BINARY_DIR) / "lib/polygon-kit" / KIT_CORE_LIBRARY;

TEST(LayerCopies, TheCheckNamesAFileThatCarriesTheKitLibrarysCode) {
    ScratchDirectory scratch;
    fs::copy_file(kitLibrary, scratch / "libcopy.so");
    fs::copy_file(fs::read_symlink("/proc/self/exe"), scratch / "tests");
    const std::vector<std::string> copies = layerCopiesUnder(scratch.path(), kitLibrary);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].starts_with((scratch / "libcopy.so").string() + ": ")) << copies[0];
}

TEST(LayerCopies, NoProgramTestOrModuleOfTheBuildCarriesALayerOfTheKitLibrary) {
    EXPECT_EQ(layerCopiesUnder(KIT_BINARY_DIR, kitLibrary), std::vector<std::string>{});
}

}  // namespace

}  // namespace kit::test
