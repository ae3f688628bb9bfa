#pragma once

#include <filesystem>
#include <string>

namespace kit {

/// What the shell tells the user when a command on a document fails: a heading that says
/// what failed, naming the document as its window would (`shownName`, which the toolkit's
/// layer makes readable), one plain sentence that says why, and the line for standard error,
/// which names the file in full, quoted so that no byte of the name can act on the terminal.
struct Alert {
    std::string heading;
    std::string detail;
    std::string line;

    /// The file could not be opened as a document, for the reason given ("Is a directory").
    static Alert cannotOpen(const std::filesystem::path& file, const std::string& shownName,
                            const std::string& reason);
    /// The document could not be saved as the file, for the reason given.
    static Alert cannotSave(const std::filesystem::path& file, const std::string& shownName,
                            const std::string& reason);
    /// A new document could not be made, for the reason given.
    static Alert cannotCreate(const std::string& reason);
};

/// The reason as a sentence: its first letter a capital, and a full stop at its end unless
/// it ends a sentence already.
std::string sentence(std::string reason);

}  // namespace kit
