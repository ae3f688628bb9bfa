#pragma once

#include <string>
#include <string_view>

namespace kit::probe {

/// The bytes in base64 (RFC 4648, with padding), as a data: address takes them.
std::string base64(std::string_view bytes);

}  // namespace kit::probe
