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

/// One command of a menu: its label, the shell action it runs, and its keyboard shortcut
/// ("Ctrl+N", "Shift+Ctrl+S"; empty for none).
struct MenuItemDescription {
    std::string label;
    std::string action;
    std::string shortcut;
};

/// A menu of the menu bar.
struct MenuDescription {
    std::string title;
    std::vector<MenuItemDescription> items;
};

/// The application description (docs/descriptions.md): the application's identity, the
/// document types it serves and its menu bar.
struct ApplicationDescription {
    /// The actions that the shell provides for menu items.
    static const std::vector<std::string>& shellActions();

    std::string identifier;  ///< reverse-DNS, as desktops name applications
    std::string name;
    std::string version;  ///< empty when the description gives none
    std::string summary;  ///< what the application is for, in a sentence
    std::string license;  ///< an SPDX licence identifier ("MIT"), or empty
    std::vector<DocumentTypeDescription> documentTypes;
    std::vector<MenuDescription> menus;

    /// Reads a description, or says where it does not follow the format, or that it serves
    /// no editor type.
    static Result<ApplicationDescription> parse(std::string_view text);

    /// The type of new documents: the first editor type.
    const DocumentTypeDescription& typeForNewDocument() const;
    /// The first type that takes the file, or nullptr when none does.
    const DocumentTypeDescription* typeForFile(const std::filesystem::path& file) const;
};

}  // namespace kit
