#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/screensaver/LoadableLibraryCheck.h"
#include "tests/support/LoadableEnd.h"
#include "tests/support/ScratchDirectory.h"

namespace kit::test {

namespace fs = std::filesystem;

namespace {

const fs::path probeLibrary = fs::path(KIT_TEST_SAVER_DIR) / "probe.saver" / "probe.so";

// The probe library with its ELF header changed by `change`.
std::string withHeader(const std::function<void(ElfW(Ehdr) &)>& change) {
    std::string bytes = readFile(probeLibrary);
    ElfW(Ehdr) header;
    std::memcpy(&header, bytes.data(), sizeof header);
    change(header);
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

std::string firstBytes(std::size_t count) {
    return readFile(probeLibrary).substr(0, count);
}

struct Case {
    std::string name;
    std::string bytes;  // what the file holds
    std::string says;   // a part of the error; empty: the file passes
};

TEST(LoadableLibraryCheck, PassesWholeLibrariesOfThisBuildOnly) {
    const ScratchDirectory scratch;
    const std::size_t lastSegmentByte = loadableEnd(probeLibrary) - 1;
    ASSERT_GT(lastSegmentByte, 4096u);
    const std::vector<Case> cases = {
        {"the library as built", readFile(probeLibrary), ""},
        {"empty", "", "not an ELF file"},
        {"text", "saver principal-class=ProbeView\n", "not an ELF file"},
        {"half a header", firstBytes(40), "not an ELF file"},
        {"the header alone", firstBytes(sizeof(ElfW(Ehdr))),
         "truncated: its " + std::to_string(sizeof(ElfW(Ehdr))) +
             " bytes end before its program headers do"},
        {"1000 bytes", firstBytes(1000), "truncated: its 1000 bytes end before a loadable segment"},
        {"4096 bytes", firstBytes(4096), "truncated: its 4096 bytes end before a loadable segment"},
        {"all but the last byte of its segments", firstBytes(lastSegmentByte),
         "truncated: its " + std::to_string(lastSegmentByte) + " bytes end before a loadable"},
        // What the loader reads and no more: the section headers after it are not needed.
        {"its segments alone", firstBytes(lastSegmentByte + 1), ""},
        {"program headers far out", withHeader([](auto& h) {
             h.e_phoff = std::numeric_limits<decltype(h.e_phoff)>::max() - 8;
         }),
         "its program headers do"},
        {"another class", withHeader([](auto& h) { h.e_ident[EI_CLASS] ^= 3; }),
         "-bit ELF file; this host loads"},
        {"another byte order", withHeader([](auto& h) { h.e_ident[EI_DATA] ^= 3; }),
         "another byte order"},
        {"a program", withHeader([](auto& h) { h.e_type = ET_EXEC; }), "no shared library"},
        {"another machine", withHeader([](auto& h) { h.e_machine = h.e_machine + 1; }),
         "built for another machine"},
        {"odd program header size", withHeader([](auto& h) { h.e_phentsize = 12; }),
         "malformed ELF program headers"},
        {"no program headers", withHeader([](auto& h) { h.e_phnum = 0; }),
         "malformed ELF program headers"},
    };
    for (const Case& c : cases) {
        const fs::path file = scratch / "lib.so";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        const Result<void> checked = checkLoadableLibrary(file);
        if (c.says.empty()) {
            EXPECT_TRUE(checked) << c.name << ": " << checked.error().message;
            continue;
        }
        ASSERT_FALSE(checked) << c.name;
        const std::string& message = checked.error().message;
        EXPECT_TRUE(message.starts_with(file.string() + ": ")) << c.name << ": " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << c.name << ": " << message;
    }
}

TEST(LoadableLibraryCheck, RefusesWhatIsNoRegularFileWithoutWaitingForIt) {
    const ScratchDirectory scratch;
    // A FIFO with no writer: opening it to read would wait for one.
    ASSERT_EQ(mkfifo((scratch / "fifo.so").c_str(), 0600), 0);
    fs::create_directory(scratch / "folder.so");
    fs::create_symlink(scratch / "fifo.so", scratch / "link.so");
    struct Refused {
        std::string name;
        std::string says;
    };
    const std::vector<Refused> cases = {
        {"fifo.so", "not a regular file"},
        {"link.so", "not a regular file"},
        {"folder.so", "not a regular file"},
        {"missing.so", "cannot be opened: No such file or directory"},
    };
    for (const Refused& c : cases) {
        const Result<void> checked = checkLoadableLibrary(scratch / c.name);
        ASSERT_FALSE(checked) << c.name;
        EXPECT_EQ(checked.error().message, (scratch / c.name).string() + ": " + c.says);
    }
}

}  // namespace

}  // namespace kit::test
