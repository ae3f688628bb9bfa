#pragma once

#include <string>
#include <vector>

namespace kit {

/// The user's languages, most wanted first, as GLib's g_get_language_names gives them: the
/// first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty (else "C"),
/// split at each `:`, each name taken through the system's locale aliases and followed by
/// its shorter variants (de_DE.UTF-8@euro: de_DE@euro, de.UTF-8@euro, de@euro, de_DE.UTF-8,
/// de_DE, de.UTF-8, de), and "C" last.
std::vector<std::string> userLanguageNames();

}  // namespace kit
