#pragma once

#include "tools/saver-host/HostOptions.h"

namespace kit {

/// Seeds the process's random(), which the savers draw from, once before the view is
/// created: with --seed when given; otherwise, on a display, from a fresh value so that each
/// activation shows something new; headless not at all, so that the same command always
/// gives the same passes.
void seedRandom(const HostOptions& options);

}  // namespace kit
