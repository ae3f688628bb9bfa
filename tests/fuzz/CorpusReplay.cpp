// Runs every file of a fuzz target's corpus (FUZZ_CORPUS) through the target's entry point,
// as libFuzzer would, so that every input the fuzzer kept, and every finding once fixed, stays
// a test case of the normal build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace kit::test {

namespace fs = std::filesystem;

// FUZZ_SUITE names the target's suite, so that each target's replay has a name of its own.
TEST(FUZZ_SUITE, EveryKeptInputRunsThroughTheTarget) {
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(FUZZ_CORPUS)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << "no inputs in " << FUZZ_CORPUS;
    for (const fs::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        ASSERT_TRUE(file.good() || file.eof()) << input;
        // Named first: a fault in the target ends the process before any assertion could.
        std::cerr << "replaying " << input.filename().string() << '\n';
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  0)
            << input;
    }
}

}  // namespace kit::test
