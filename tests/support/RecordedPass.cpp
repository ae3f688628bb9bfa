#include "tests/support/RecordedPass.h"

#include <sstream>

#include "drawing/GraphicsContext.h"
#include "drawing/RecordingBackend.h"

namespace kit::test {

std::string recordedPass(NSView& view, NSRect rect, double time) {
    std::ostringstream out;
    RecordingBackend recorder(out);
    recorder.beginPass(time, rect);
    {
        GraphicsContext context(recorder);
        view.display(rect);
    }
    recorder.endPass();
    return out.str();
}

std::size_t strokeCount(std::string_view pass) {
    // An operation starts with its name; no number or other name holds this text.
    constexpr std::string_view stroke = "[\"stroke\"";
    std::size_t count = 0;
    for (std::size_t at = pass.find(stroke); at != std::string_view::npos;
         at = pass.find(stroke, at + stroke.size())) {
        ++count;
    }
    return count;
}

}  // namespace kit::test
