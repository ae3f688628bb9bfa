#include "platform/screensaver/SaverBundle.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/foundation/KeyFile.h"
#include "platform/foundation/TerminalQuote.h"
#include "platform/screensaver/BundleModuleFile.h"
#include "platform/screensaver/SaverModule.h"
#include "platform/screensaver/SharedLibrary.h"

namespace kit {

namespace fs = std::filesystem;

namespace {

Result<std::string> readDescription(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return Error{file.string() + ": no bundle description"};
    // Before reading: a sparse file of gigabytes would be read whole, for nothing.
    if (fs::file_size(file, error) > KeyFile::maximumSize) {
        return Error{file.string() + ": " + KeyFile::tooLarge};
    }
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        // A bundle that its user may not read is the bundle's fault; anything else (a limit
        // on open files, memory, an I/O error) is the system's, and says what it is.
        const int error = errno;
        if (error == 0 || error == EACCES || error == EPERM) {
            return Error{file.string() + ": cannot be read" +
                         (error ? std::string(": ") + std::strerror(error) : std::string())};
        }
        throw std::system_error(error, std::generic_category(), file.string());
    }
    return text.str();
}

// The entry of the library's class table named `name`, or nullptr.
const SaverClass* findClass(const SaverClass* table, std::size_t count, const std::string& name) {
    for (std::size_t i = 0; table && i < count; ++i) {
        if (table[i].name && table[i].make && std::strcmp(table[i].name, name.c_str()) == 0) {
            return &table[i];
        }
    }
    return nullptr;
}

}  // namespace

Result<fs::path> SaverBundle::locate(const std::string& module,
                                     const std::vector<fs::path>& folders) {
    std::error_code error;
    if (module.find('/') != std::string::npos || module.ends_with(".saver")) {
        if (!fs::is_directory(module, error)) {
            return Error{escapeForTerminal(module) + ": no such saver bundle"};
        }
        return fs::path(module);
    }
    if (module.empty()) return Error{"no saver module named"};
    for (const fs::path& folder : folders) {
        const fs::path candidate = folder / (module + ".saver");
        if (fs::is_directory(candidate, error)) return candidate;
    }
    std::string message = "no saver module " + quoteForTerminal(module) + " in";
    for (const fs::path& folder : folders) message += " " + folder.string();
    if (folders.empty()) message += " no folder";
    return Error{message};
}

Result<SaverBundle> SaverBundle::load(const fs::path& directory) {
    const fs::path descriptionFile = directory / BundleDescription::fileName;
    const Result<std::string> text = readDescription(descriptionFile);
    if (!text) return text.error();
    Result<BundleDescription> description =
        BundleDescription::parse(*text, descriptionFile.string());
    if (!description) return description.error();

    const fs::path libraryFile = directory / description->library();
    const Result<fs::path> moduleFile = bundleModuleFile(directory, description->library());
    if (!moduleFile) return moduleFile.error();
    Result<SharedLibrary> opened = SharedLibrary::open(*moduleFile);
    if (!opened) return opened.error();
    auto library = std::make_shared<const SharedLibrary>(*std::move(opened));

    const auto version =
        library->function<SaverInterfaceVersionFunction>(saverInterfaceVersionSymbol);
    const auto classes = library->function<SaverClassesFunction>(saverClassesSymbol);
    if (!version || !classes) return Error{libraryFile.string() + ": not a saver module"};
    // The version comes first: a module of another version may lay out its table otherwise.
    if (const int moduleVersion = version(); moduleVersion != saverInterfaceVersion) {
        return Error{libraryFile.string() + ": saver interface version " +
                     std::to_string(moduleVersion) + ", this host needs " +
                     std::to_string(saverInterfaceVersion)};
    }
    std::size_t count = 0;
    const SaverClass* table = classes(&count);
    const SaverClass* principalClass = findClass(table, count, description->principalClass);
    if (!principalClass) {
        return Error{libraryFile.string() + ": no class \"" + description->principalClass + "\""};
    }
    return SaverBundle(directory, *std::move(description), std::move(library), *principalClass);
}

SaverViewPointer SaverBundle::makeView(NSRect frame, bool isPreview) const {
    return SaverViewPointer(principalClass_->make(frame, isPreview).release(),
                            SaverViewDeleter(library_));
}

}  // namespace kit
