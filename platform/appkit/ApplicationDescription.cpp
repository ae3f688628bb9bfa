#include "platform/appkit/ApplicationDescription.h"

#include <algorithm>

#include "platform/foundation/KeyFile.h"
#include "platform/foundation/TerminalQuote.h"

namespace kit {

namespace {

constexpr const char* applicationGroup = "Application";
constexpr std::string_view typeGroup = "Document Type ";

Result<DocumentTypeDescription> documentType(const KeyFile& file, const std::string& group) {
    if (const Result<void> known = file.onlyKeys(group, {"Name", "Extensions", "Role", "Class"});
        !known) {
        return known.error();
    }
    const Result<std::string> name = file.string(group, "Name");
    if (!name) return name.error();
    const Result<std::vector<std::string>> extensions = file.stringList(group, "Extensions");
    if (!extensions) return extensions.error();
    const Result<std::string> role = file.string(group, "Role");
    if (!role) return role.error();
    if (*role != "Editor" && *role != "Viewer") {
        return file.failure(group, "Role",
                            "a role is Editor or Viewer, not " + curlyQuoteForTerminal(*role));
    }
    const Result<std::string> documentClass = file.string(group, "Class");
    if (!documentClass) return documentClass.error();
    DocumentTypeDescription type;
    type.name = *name;
    type.extensions = *extensions;
    type.role = *role == "Editor" ? DocumentTypeDescription::Role::editor
                                  : DocumentTypeDescription::Role::viewer;
    type.documentClass = *documentClass;
    return type;
}

// The application's own keys; those but the identifier and the name are optional.
Result<void> readApplication(const KeyFile& file, ApplicationDescription& description) {
    const std::string group = applicationGroup;
    if (const Result<void> known = file.onlyKeys(
            group,
            {"Id", "Name", "Version", "Summary", "License", "Copyright", "Authors", "Menus"});
        !known) {
        return known.error();
    }
    const Result<std::string> values[] = {
        file.string(group, "Id"),           file.localeString(group, "Name"),
        file.string(group, "Version", ""),  file.localeString(group, "Summary", ""),
        file.string(group, "License", ""),  file.string(group, "Menus", ""),
        file.string(group, "Copyright", "")};
    for (const Result<std::string>& value : values) {
        if (!value) return value.error();
    }
    description.identifier = *values[0];
    description.name = *values[1];
    description.version = *values[2];
    description.summary = *values[3];
    description.license = *values[4];
    description.menus = *values[5];
    description.copyright = *values[6];
    if (file.hasKey(group, "Authors")) {
        const Result<std::vector<std::string>> authors = file.stringList(group, "Authors");
        if (!authors) return authors.error();
        description.authors = *authors;
    }
    return {};
}

}  // namespace

bool DocumentTypeDescription::matches(const std::filesystem::path& file) const {
    const std::string extension = file.extension().string();
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) {
        return e == "*" || (!extension.empty() && extension.substr(1) == e);
    });
}

Result<ApplicationDescription> ApplicationDescription::parse(std::string_view text) {
    const Result<KeyFile> file = KeyFile::parse(text);
    if (!file) return file.error();
    if (const Result<void> known = file->onlyGroups([](const std::string& group) {
            return group == applicationGroup || group.starts_with(typeGroup);
        });
        !known) {
        return known.error();
    }
    ApplicationDescription description;
    if (const Result<void> read = readApplication(*file, description); !read) return read.error();
    for (const std::string& group : file->groups()) {
        if (!group.starts_with(typeGroup)) continue;
        Result<DocumentTypeDescription> type = documentType(*file, group);
        if (!type) return type.error();
        description.documentTypes.push_back(*std::move(type));
    }
    const bool hasEditor = std::any_of(
        description.documentTypes.begin(), description.documentTypes.end(),
        [](const auto& type) { return type.role == DocumentTypeDescription::Role::editor; });
    if (!hasEditor) return Error{"an application description needs an editor type"};
    return description;
}

const DocumentTypeDescription& ApplicationDescription::typeForNewDocument() const {
    return *std::find_if(documentTypes.begin(), documentTypes.end(), [](const auto& type) {
        return type.role == DocumentTypeDescription::Role::editor;
    });
}

const DocumentTypeDescription* ApplicationDescription::typeForFile(
    const std::filesystem::path& file) const {
    for (const DocumentTypeDescription& type : documentTypes) {
        if (type.matches(file)) return &type;
    }
    return nullptr;
}

}  // namespace kit
