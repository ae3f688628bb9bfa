#pragma once

#include <cstddef>
#include <span>
#include <vector>

/// Bytes that their holder owns, such as a document's content for saving.
using NSData = std::vector<std::byte>;

/// Bytes that somebody else owns, such as a mapped file; valid only during the call that
/// hands them over.
using NSDataView = std::span<const std::byte>;
