#pragma once

#include <cstddef>
#include <functional>

#include "base/Result.h"

namespace kit::probe {

/// Runs `work` for each of `count` items, on `jobs` threads, and `progress` on the calling
/// thread now and then with the items done and their total, and once more at the end. The
/// first error stops the items not yet begun, and is returned.
Result<void> inParallel(std::size_t count, int jobs,
                        const std::function<Result<void>(std::size_t)>& work,
                        const std::function<void(std::size_t done, std::size_t total)>& progress);

}  // namespace kit::probe
