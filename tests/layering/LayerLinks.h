#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kit::test {

/// One of the layers that the kit's shared library holds, as its objects' symbols show it.
struct LinkedLayer {
    std::string name;
    std::set<std::string> declared;   ///< the kit layers it links, as its CMakeLists names them
    std::set<std::string> defined;    ///< what its objects define
    std::set<std::string> undefined;  ///< what its objects use without defining it
};

/// Every use of a symbol that one of `layers` defines by a layer that neither is it nor
/// reaches it through the layers it declares, and those declare: "user uses owner's symbol".
/// Symbols that no layer defines (the standard library's, Cairo's) are no layer's business.
std::vector<std::string> undeclaredUses(const std::vector<LinkedLayer>& layers);

/// The layers of the build, from the descriptions (NAME.layer: a "uses" line and an "object"
/// line for each object) in `folder`, with their objects' symbols read by nm. Throws
/// std::runtime_error when a description or an object cannot be read.
std::vector<LinkedLayer> layersDescribedIn(const std::filesystem::path& folder);

}  // namespace kit::test
