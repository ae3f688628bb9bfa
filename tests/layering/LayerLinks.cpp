#include "tests/layering/LayerLinks.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tests/support/Subprocess.h"

namespace kit::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The layers `layer` reaches: itself and, in turn, what each declares.
std::set<std::string> reachedFrom(const std::string& layer,
                                  const std::map<std::string, const LinkedLayer*>& byName) {
    std::set<std::string> reached;
    std::vector<std::string> pending = {layer};
    while (!pending.empty()) {
        const std::string next = pending.back();
        pending.pop_back();
        if (!reached.insert(next).second) continue;
        const auto found = byName.find(next);
        if (found == byName.end()) continue;
        pending.insert(pending.end(), found->second->declared.begin(),
                       found->second->declared.end());
    }
    return reached;
}

// nm's lines for one object: "name type [value size]".
void readSymbols(const fs::path& object, LinkedLayer& layer) {
    Subprocess nm({"nm", "--format=posix", object.string()});
    if (nm.waitFor(60s) != ExitStatus::withCode(0)) {
        throw std::runtime_error("nm " + object.string() + ": " + nm.standardError());
    }
    std::istringstream lines(nm.standardOutput());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name, type;
        if (!(fields >> name >> type) || type.size() != 1) continue;
        if (type == "U") {
            layer.undefined.insert(name);
        } else if (std::string_view("TtWwDdBbRrVvu").find(type[0]) != std::string_view::npos) {
            layer.defined.insert(name);
        }
    }
}

}  // namespace

std::vector<std::string> undeclaredUses(const std::vector<LinkedLayer>& layers) {
    std::map<std::string, const LinkedLayer*> byName;
    // An inline function or a template's instance is defined by every layer that uses it.
    std::map<std::string, std::vector<std::string>> ownersOf;
    for (const LinkedLayer& layer : layers) {
        byName[layer.name] = &layer;
        for (const std::string& symbol : layer.defined) ownersOf[symbol].push_back(layer.name);
    }
    std::vector<std::string> uses;
    for (const LinkedLayer& layer : layers) {
        const std::set<std::string> reached = reachedFrom(layer.name, byName);
        for (const std::string& symbol : layer.undefined) {
            const auto owners = ownersOf.find(symbol);
            if (owners == ownersOf.end() ||
                std::any_of(owners->second.begin(), owners->second.end(),
                            [&](const std::string& owner) { return reached.contains(owner); })) {
                continue;
            }
            uses.push_back(layer.name + " uses " + owners->second.front() + "'s " + symbol);
        }
    }
    return uses;
}

std::vector<LinkedLayer> layersDescribedIn(const fs::path& folder) {
    std::vector<LinkedLayer> layers;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".layer") continue;
        LinkedLayer layer{entry.path().stem().string(), {}, {}, {}};
        std::ifstream in(entry.path());
        if (!in) throw std::runtime_error("cannot read " + entry.path().string());
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string kind, value;
            fields >> kind;
            if (kind == "uses") {
                while (fields >> value) layer.declared.insert(value);
            } else if (kind == "object" && std::getline(fields >> std::ws, value)) {
                readSymbols(value, layer);
            }
        }
        layers.push_back(std::move(layer));
    }
    return layers;
}

}  // namespace kit::test
