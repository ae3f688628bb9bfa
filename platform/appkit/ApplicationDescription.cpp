#include "platform/appkit/ApplicationDescription.h"

#include <algorithm>

#include "platform/foundation/Description.h"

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

DocumentTypeDescription documentType(const DescriptionRecord& record) {
    DocumentTypeDescription type;
    type.name = record.field("name");
    type.extensions = splitAtCommas(record.field("extensions"));
    const std::string& role = record.field("role");
    if (role != "editor" && role != "viewer") record.fail("a role is editor or viewer");
    type.role = role == "editor" ? DocumentTypeDescription::Role::editor
                                 : DocumentTypeDescription::Role::viewer;
    type.documentClass = record.field("class");
    return type;
}

MenuItemDescription menuItem(const DescriptionRecord& record) {
    MenuItemDescription item{record.field("label"), record.field("action"),
                             record.field("shortcut", "")};
    const auto& actions = ApplicationDescription::shellActions();
    if (std::find(actions.begin(), actions.end(), item.action) == actions.end()) {
        record.fail("the shell has no action \"" + item.action + "\"");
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
    static const std::vector<std::string> actions = {"new",     "open",  "save",
                                                     "save-as", "close", "quit"};
    return actions;
}

ApplicationDescription ApplicationDescription::parse(std::string_view text) {
    ApplicationDescription description;
    bool sawApplication = false;
    for (const DescriptionRecord& record : parseDescription(text)) {
        if (record.keyword == "application" && !sawApplication) {
            description.identifier = record.field("id");
            description.name = record.field("name");
            sawApplication = true;
        } else if (record.keyword == "document-type" && sawApplication) {
            description.documentTypes.push_back(documentType(record));
        } else if (record.keyword == "menu" && sawApplication) {
            description.menus.push_back({record.field("title"), {}});
        } else if (record.keyword == "item" && !description.menus.empty()) {
            description.menus.back().items.push_back(menuItem(record));
        } else {
            record.fail("\"" + record.keyword + "\" is not expected here");
        }
    }
    const bool hasEditor = std::any_of(
        description.documentTypes.begin(), description.documentTypes.end(),
        [](const auto& type) { return type.role == DocumentTypeDescription::Role::editor; });
    if (!hasEditor) throw DescriptionError("an application description needs an editor type");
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
