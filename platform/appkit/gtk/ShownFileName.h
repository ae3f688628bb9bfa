#pragma once

#include <filesystem>
#include <string>

#include "platform/appkit/NSDocument.h"

namespace kit {

/// A file's name as a person reads it, in titles, alerts and the recent files: its last
/// component in UTF-8, converted from the file system's encoding as GLib converts it
/// (G_FILENAME_ENCODING), with what cannot be converted replaced. The toolkit takes only
/// UTF-8, and a name that is not is a fault in every window and assistive tool that meets
/// it; the document itself keeps the name's real bytes.
std::string shownFileName(const std::filesystem::path& file);

/// The document's name as its window is titled: its file's shown name, or "Untitled N".
std::string shownDocumentName(const NSDocument& document);

}  // namespace kit
