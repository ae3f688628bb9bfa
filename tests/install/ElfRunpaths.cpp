#include "tests/install/ElfRunpaths.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/Subprocess.h"

namespace kit::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// An ELF file whose type is ET_EXEC or ET_DYN; objects and archives have no RUNPATH.
bool isLinkedElf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[18] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (header[0] != 0x7f || header[1] != 'E' || header[2] != 'L' || header[3] != 'F') {
        return false;
    }
    const bool littleEndian = header[5] == 1;
    const int type = littleEndian ? header[16] | header[17] << 8 : header[17] | header[16] << 8;
    return type == 2 || type == 3;
}

// The search path lists of the file's dynamic section, as readelf shows them:
// " 0x...1d (RUNPATH)  Library runpath: [a:b]".
std::vector<std::string> searchPathsOf(const fs::path& file) {
    Subprocess readelf({"readelf", "-d", "-W", file.string()});
    const std::optional<ExitStatus> status = readelf.waitFor(30s);
    if (status != ExitStatus::withCode(0)) {
        throw std::runtime_error("readelf -d " + file.string() + ": " + readelf.standardError());
    }
    std::vector<std::string> lists;
    std::istringstream lines(readelf.standardOutput());
    for (std::string line; std::getline(lines, line);) {
        if (line.find("(RUNPATH)") == std::string::npos &&
            line.find("(RPATH)") == std::string::npos) {
            continue;
        }
        const std::size_t open = line.find('['), close = line.rfind(']');
        if (open != std::string::npos && close != std::string::npos && close > open) {
            lists.push_back(line.substr(open + 1, close - open - 1));
        }
    }
    return lists;
}

bool isSafeEntry(const std::string& entry) {
    return entry.starts_with('/') || entry == "$ORIGIN" || entry.starts_with("$ORIGIN/") ||
           entry == "${ORIGIN}" || entry.starts_with("${ORIGIN}/");
}

}  // namespace

std::vector<fs::path> linkedFilesUnder(const fs::path& root) {
    std::vector<fs::path> files;
    std::error_code error;
    // Other tests may add and remove scratch files meanwhile: what vanishes is skipped.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && !it->is_symlink(error) && isLinkedElf(it->path())) {
            files.push_back(it->path());
        }
    }
    return files;
}

std::vector<std::string> unsafeRunpathEntries(const fs::path& root) {
    std::vector<std::string> unsafe;
    for (const fs::path& file : linkedFilesUnder(root)) {
        for (const std::string& list : searchPathsOf(file)) {
            std::size_t start = 0;
            for (;;) {
                const std::size_t end = list.find(':', start);
                const std::string entry = list.substr(start, end - start);
                if (!isSafeEntry(entry)) unsafe.push_back(file.string() + ": [" + entry + "]");
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
    }
    return unsafe;
}

}  // namespace kit::test
