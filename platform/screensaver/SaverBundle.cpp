#include "platform/screensaver/SaverBundle.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/screensaver/SaverModule.h"
#include "platform/screensaver/SharedLibrary.h"

namespace kit {

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string readDescription(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        throw SaverBundleError(file.string() + ": no bundle description");
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) throw SaverBundleError(file.string() + ": cannot be read");
    return text.str();
}

}  // namespace

fs::path SaverBundle::locate(const std::string& module, const std::vector<fs::path>& folders) {
    std::error_code error;
    if (module.find('/') != std::string::npos || endsWith(module, ".saver")) {
        if (!fs::is_directory(module, error)) {
            throw SaverBundleError(module + ": no such saver bundle");
        }
        return module;
    }
    if (module.empty()) throw SaverBundleError("no saver module named");
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / (module + ".saver");
        if (fs::is_directory(candidate, error)) return candidate;
    }
    std::string message = "no saver module \"" + module + "\" in";
    for (const fs::path& folder : folders) message += " " + folder.string();
    if (folders.empty()) message += " no folder";
    throw SaverBundleError(message);
}

SaverBundle::SaverBundle(const fs::path& directory) : directory_(directory) {
    const fs::path descriptionFile = directory / BundleDescription::fileName;
    description_ =
        BundleDescription::parse(readDescription(descriptionFile), descriptionFile.string());

    const fs::path libraryFile = directory / description_.library;
    library_ = std::make_shared<const SharedLibrary>(libraryFile);

    const auto version =
        library_->function<SaverInterfaceVersionFunction>(saverInterfaceVersionSymbol);
    const auto classes = library_->function<SaverClassesFunction>(saverClassesSymbol);
    if (!version || !classes) {
        throw SaverBundleError(libraryFile.string() + ": not a saver module");
    }
    // The version comes first: a module of another version may lay out its table otherwise.
    if (const int moduleVersion = version(); moduleVersion != saverInterfaceVersion) {
        throw SaverBundleError(libraryFile.string() + ": saver interface version " +
                               std::to_string(moduleVersion) + ", this host needs " +
                               std::to_string(saverInterfaceVersion));
    }
    std::size_t count = 0;
    const SaverClass* table = classes(&count);
    for (std::size_t i = 0; table && i < count; ++i) {
        if (table[i].name && table[i].make &&
            std::strcmp(table[i].name, description_.principalClass.c_str()) == 0) {
            principalClass_ = &table[i];
            break;
        }
    }
    if (!principalClass_) {
        throw SaverBundleError(libraryFile.string() + ": no class \"" +
                               description_.principalClass + "\"");
    }
}

SaverViewPointer SaverBundle::makeView(NSRect frame, bool isPreview) const {
    return SaverViewPointer(principalClass_->make(frame, isPreview).release(),
                            SaverViewDeleter(library_));
}

}  // namespace kit
