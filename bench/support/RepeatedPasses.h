#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string_view>

#include "drawing/NSGeometry.h"

namespace kit {

/// The body of a benchmark whose every iteration is one whole pass of the renderer named
/// `renderer` into an image of `size`, with `draw` run inside the pass's graphics context.
/// A renderer that cannot work here (x11 without a display) or an image that cannot be had
/// ends the benchmark with the reason instead of a time.
void paintPassesRepeatedly(benchmark::State& state, std::string_view renderer, NSSize size,
                           const std::function<void()>& draw);

}  // namespace kit
