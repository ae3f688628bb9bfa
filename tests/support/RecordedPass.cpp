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

}  // namespace kit::test
