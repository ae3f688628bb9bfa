#pragma once

#include <memory>

#include "base/Result.h"
#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// Makes a renderer that strokes and fills in `style`, or says why it cannot work here.
using RendererMaker = Result<std::unique_ptr<Renderer>> (*)(const StrokeStyle& style);

/// The maker of a renderer that can always be made.
template <class Backend>
Result<std::unique_ptr<Renderer>> makeRenderer(const StrokeStyle& style) {
    return std::unique_ptr<Renderer>(std::make_unique<Backend>(style));
}

}  // namespace kit

/// What a renderer module (a shared library that the RendererFactory loads the first time its
/// renderer is asked for, so that a program that never asks links none of its library) gives
/// the factory: its renderer's maker. Each module defines it once, beside its renderer.
extern "C" kit::RendererMaker kitRendererMaker();
