#pragma once

#include <ostream>
#include <string>

#include "drawing/NSGeometry.h"
#include "drawing/RecordingBackend.h"
#include "platform/foundation/RunLoop.h"

namespace kit {

/// The recording of a host's passes: one line of JSON a pass, into a stream.
class PassRecorder {
  public:
    /// Records into `stream`, called `name` in messages ("the recording", a file's name).
    PassRecorder(std::ostream& stream, std::string name);

    /// Where the pass of `rect` at `time` ns on the host's clock draws.
    DrawingBackend& beginPass(Nanoseconds time, NSRect rect);
    /// Ends the pass's line. Throws HostError (failed) when the stream cannot take it.
    void endPass();

  private:
    std::ostream& stream_;
    std::string name_;
    RecordingBackend recorder_;
};

}  // namespace kit
