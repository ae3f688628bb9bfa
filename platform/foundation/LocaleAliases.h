#pragma once

#include <string>

namespace kit {

/// The locale that `name` stands for in the system's table of locale aliases
/// (/usr/share/locale/locale.alias: "german de_DE.ISO-8859-1"), followed from alias to alias,
/// or `name` itself when the table has none.
std::string unaliasedLocale(std::string name);

}  // namespace kit
