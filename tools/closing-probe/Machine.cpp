#include "tools/closing-probe/Machine.h"

#include <sys/utsname.h>

#include <fstream>

namespace kit::probe {

namespace {

// The value after `key` on the first line of the file that starts with it, unquoted; empty
// when there is none.
std::string valueIn(const char* file, const std::string& key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        const std::size_t start = value.find_first_not_of(" \t:=\"");
        if (start == std::string::npos) return {};
        value = value.substr(start);
        if (!value.empty() && value.back() == '"') value.pop_back();
        return value;
    }
    return {};
}

}  // namespace

std::string machineDescription(int cores) {
    std::string text = valueIn("/etc/os-release", "PRETTY_NAME");
    if (text.empty()) text = "an unknown system";
    utsname names{};
    if (uname(&names) == 0) {
        text += std::string(", ") + names.sysname + " " + names.release + " " + names.machine;
    }
    if (const std::string cpu = valueIn("/proc/cpuinfo", "model name"); !cpu.empty()) {
        text += ", " + cpu;
    }
    return text + ", " + std::to_string(cores) + (cores == 1 ? " core" : " cores") + " usable";
}

}  // namespace kit::probe
