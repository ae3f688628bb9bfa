#include "tests/install/LayerCopies.h"

#include <chrono>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tests/install/ElfRunpaths.h"
#include "tests/support/Subprocess.h"

namespace kit::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The symbols that `file` defines itself, in code or data, from its symbol table (or, with
// `exportedOnly`, from the dynamic one): not the weak definitions of inline functions and
// templates, which every object that uses them carries, nor the linker's markers of the
// file's own sections (_edata, _end, __bss_start).
std::set<std::string> ownDefinitionsOf(const fs::path& file, bool exportedOnly) {
    std::vector<std::string> argv = {"nm", "--defined-only", "--format=posix"};
    if (exportedOnly) argv.push_back("--dynamic");
    argv.push_back(file.string());
    Subprocess nm(argv);
    const std::optional<ExitStatus> status = nm.waitFor(60s);
    if (status != ExitStatus::withCode(0)) {
        throw std::runtime_error("nm " + file.string() + ": " + nm.standardError());
    }
    std::set<std::string> names;
    std::istringstream lines(nm.standardOutput());
    for (std::string name, type, rest; lines >> name >> type && std::getline(lines, rest);) {
        const bool own = type.size() == 1 && std::string_view("TtDdBbRr").find(type[0]) !=
                                                 std::string_view::npos;
        const bool marker = name.starts_with('_') && !name.starts_with("_Z");
        if (own && !marker) names.insert(name);
    }
    return names;
}

}  // namespace

std::vector<std::string> layerCopiesUnder(const fs::path& root, const fs::path& kitLibrary) {
    const std::set<std::string> exported = ownDefinitionsOf(kitLibrary, true);
    std::vector<std::string> copies;
    for (const fs::path& file : linkedFilesUnder(root)) {
        if (fs::equivalent(file, kitLibrary)) continue;
        for (const std::string& name : ownDefinitionsOf(file, false)) {
            if (exported.contains(name)) {
                copies.push_back(file.string() + ": " + name);
                break;
            }
        }
    }
    return copies;
}

}  // namespace kit::test
