#include "platform/appkit/Alert.h"

#include <cctype>

namespace kit {

namespace {

std::string quoted(const std::filesystem::path& file) {
    return "\"" + file.string() + "\"";
}

// As windows and dialogs name a file: its name alone, in typographic quotes.
std::string named(const std::filesystem::path& file) {
    const std::string name = file.filename().empty() ? file.string() : file.filename().string();
    return "\u201c" + name + "\u201d";
}

}  // namespace

std::string sentence(std::string reason) {
    if (reason.empty()) return reason;
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    const char last = reason.back();
    if (last != '.' && last != '!' && last != '?') reason += '.';
    return reason;
}

Alert Alert::cannotOpen(const std::filesystem::path& file, const std::string& reason) {
    return {"The document " + named(file) + " could not be opened.", sentence(reason),
            "cannot open " + quoted(file) + ": " + reason};
}

Alert Alert::cannotSave(const std::filesystem::path& file, const std::string& reason) {
    return {"The document " + named(file) + " could not be saved.", sentence(reason),
            "cannot save " + quoted(file) + ": " + reason};
}

Alert Alert::cannotCreate(const std::string& reason) {
    return {"A new document could not be created.", sentence(reason),
            "cannot create a new document: " + reason};
}

}  // namespace kit
