#include "platform/appkit/gtk/ShownFileName.h"

#include <glib.h>

#include <memory>

namespace kit {

std::string shownFileName(const std::filesystem::path& file) {
    const std::unique_ptr<char, decltype(&g_free)> shown(g_filename_display_basename(file.c_str()),
                                                         &g_free);
    return shown.get();
}

std::string shownDocumentName(const NSDocument& document) {
    return document.fileName().empty() ? document.displayName()
                                       : shownFileName(document.fileName());
}

}  // namespace kit
