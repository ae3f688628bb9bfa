#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace kit {

/// A kind of file that the application opens, and the document class that serves it.
struct DocumentTypeDescription {
    enum class Role { editor, viewer };

    std::string name;                     ///< also the type name that documents are given
    std::vector<std::string> extensions;  ///< without the dot; "*" takes any file
    Role role = Role::editor;             ///< new documents are of the first editor type
    std::string documentClass;

    /// Whether a file of this name is of this type.
    bool matches(const std::filesystem::path& file) const;
};

/// The application description (docs/descriptions.md), a key file: the application's
/// identity, the document types it serves and the resource that holds its menu bar.
struct ApplicationDescription {
    std::string identifier;            ///< reverse-DNS, as desktops name applications
    std::string name;                  ///< in the user's language where the description has it
    std::string version;               ///< empty when the description gives none
    std::string summary;               ///< what the application is for, in a sentence
    std::string license;               ///< an SPDX licence identifier ("MIT"), or empty
    std::string copyright;             ///< "© 2026 the makers", or empty
    std::vector<std::string> authors;  ///< whom the credits name, in their order
    std::string menus;                 ///< the resource with the menu bar, or empty for none
    std::vector<DocumentTypeDescription> documentTypes;

    /// Reads a description, or says where it does not follow the format or that it serves
    /// no editor type.
    static Result<ApplicationDescription> parse(std::string_view text);

    /// The type of new documents: the first editor type.
    const DocumentTypeDescription& typeForNewDocument() const;
    /// The first type that takes the file, or nullptr when none does.
    const DocumentTypeDescription* typeForFile(const std::filesystem::path& file) const;
};

}  // namespace kit
