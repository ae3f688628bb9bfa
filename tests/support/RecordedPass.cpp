#include "RecordedPass.h"

#include <sstream>

#include "GraphicsContext.h"
#include "RecordingBackend.h"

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
