#include "platform/appkit/ApplicationDescription.h"

#include <algorithm>

#include "platform/foundation/Description.h"
#include "platform/foundation/TerminalQuote.h"

namespace kit {

namespace {

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

Result<DocumentTypeDescription> documentType(const DescriptionRecord& record) {
    const Result<std::string> name = record.field("name");
    if (!name) return name.error();
    const Result<std::string> extensions = record.field("extensions");
    if (!extensions) return extensions.error();
    const Result<std::string> role = record.field("role");
    if (!role) return role.error();
    if (*role != "editor" && *role != "viewer") return record.failure("a role is editor or viewer");
    const Result<std::string> documentClass = record.field("class");
    if (!documentClass) return documentClass.error();
    DocumentTypeDescription type;
    type.name = *name;
    type.extensions = splitAtCommas(*extensions);
    type.role = *role == "editor" ? DocumentTypeDescription::Role::editor
                                  : DocumentTypeDescription::Role::viewer;
    type.documentClass = *documentClass;
    return type;
}

Result<MenuItemDescription> menuItem(const DescriptionRecord& record) {
    const Result<std::string> label = record.field("label");
    if (!label) return label.error();
    const Result<std::string> action = record.field("action");
    if (!action) return action.error();
    MenuItemDescription item{*label, *action, record.field("shortcut", "")};
    const auto& actions = ApplicationDescription::shellActions();
    if (std::find(actions.begin(), actions.end(), item.action) == actions.end()) {
        return record.failure("the shell has no action " + quoteForTerminal(item.action));
    }
    return item;
}

}  // namespace

bool DocumentTypeDescription::matches(const std::filesystem::path& file) const {
    const std::string extension = file.extension().string();
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) {
        return e == "*" || (!extension.empty() && extension.substr(1) == e);
    });
}

const std::vector<std::string>& ApplicationDescription::shellActions() {
    static const std::vector<std::string> actions = {"new",   "open", "save",      "save-as",
                                                     "close", "quit", "shortcuts", "about"};
    return actions;
}

Result<ApplicationDescription> ApplicationDescription::parse(std::string_view text) {
    const Result<std::vector<DescriptionRecord>> records = parseDescription(text);
    if (!records) return records.error();
    ApplicationDescription description;
    bool sawApplication = false;
    for (const DescriptionRecord& record : *records) {
        if (record.keyword == "application" && !sawApplication) {
            const Result<std::string> identifier = record.field("id");
            if (!identifier) return identifier.error();
            const Result<std::string> name = record.field("name");
            if (!name) return name.error();
            description.identifier = *identifier;
            description.name = *name;
            description.version = record.field("version", "");
            description.summary = record.field("summary", "");
            description.license = record.field("license", "");
            sawApplication = true;
        } else if (record.keyword == "document-type" && sawApplication) {
            Result<DocumentTypeDescription> type = documentType(record);
            if (!type) return type.error();
            description.documentTypes.push_back(*std::move(type));
        } else if (record.keyword == "menu" && sawApplication) {
            const Result<std::string> title = record.field("title");
            if (!title) return title.error();
            description.menus.push_back({*title, {}});
        } else if (record.keyword == "item" && !description.menus.empty()) {
            Result<MenuItemDescription> item = menuItem(record);
            if (!item) return item.error();
            description.menus.back().items.push_back(*std::move(item));
        } else {
            return record.failure(quoteForTerminal(record.keyword) + " is not expected here");
        }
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
