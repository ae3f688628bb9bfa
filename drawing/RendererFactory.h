#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "drawing/Renderer.h"
#include "drawing/StrokeStyle.h"

namespace kit {

/// Makes the renderers this build has, by name ("cairo", ...). Cairo's is built in; each of
/// the others is a module (RendererModule.h) loaded the first time its renderer is made. A
/// backend joins by adding its entry to the table in RendererFactory.cpp and its module to
/// the `renderers` target's; the saver host's --renderer and the conformance suite then pick
/// it up.
class RendererFactory {
  public:
    /// The name of the renderer used when none is chosen.
    static constexpr std::string_view defaultName = "cairo";

    /// Every renderer's name, the default first.
    static std::vector<std::string> names();

    /// Whether a renderer of that name is built in.
    static bool has(std::string_view name);

    /// What make() fails with for a name it does not know, naming the renderers it does:
    /// "no renderer "gl" in this build (it has cairo, qt, agg, x11)". `shownName` is the
    /// unknown name as the message shows it, in quotes: a program quotes it for a terminal.
    /// A program that offers renderers beside the factory's names them all in `known`.
    static Error unknownName(std::string_view shownName,
                             const std::vector<std::string>& known = names());

    /// A renderer that strokes and fills in `style`. Fails for an unknown name, for a module
    /// that cannot be loaded (its libraries missing), and for a renderer that cannot work here
    /// (one that needs a display where none is open, say). Safe on any thread.
    static Result<std::unique_ptr<Renderer>> make(std::string_view name,
                                                  const StrokeStyle& style = platformStrokeStyle);
};

}  // namespace kit
