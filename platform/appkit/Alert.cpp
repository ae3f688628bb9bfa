#include "platform/appkit/Alert.h"

#include <cctype>

#include "platform/foundation/TerminalQuote.h"

namespace kit {

namespace {

// As windows and dialogs name a document: in typographic quotes.
std::string named(const std::string& shownName) {
    return "\u201c" + shownName + "\u201d";
}

}  // namespace

std::string sentence(std::string reason) {
    if (reason.empty()) return reason;
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    const char last = reason.back();
    if (last != '.' && last != '!' && last != '?') reason += '.';
    return reason;
}

Alert Alert::cannotOpen(const std::filesystem::path& file, const std::string& shownName,
                        const std::string& reason) {
    return {"The document " + named(shownName) + " could not be opened.", sentence(reason),
            "cannot open " + quoteForTerminal(file.string()) + ": " + reason};
}

Alert Alert::cannotSave(const std::filesystem::path& file, const std::string& shownName,
                        const std::string& reason) {
    return {"The document " + named(shownName) + " could not be saved.", sentence(reason),
            "cannot save " + quoteForTerminal(file.string()) + ": " + reason};
}

Alert Alert::cannotCreate(const std::string& reason) {
    return {"A new document could not be created.", sentence(reason),
            "cannot create a new document: " + reason};
}

}  // namespace kit
